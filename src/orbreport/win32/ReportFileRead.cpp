// One open through the long-path form of the UTF-16 name, one query of the open file and, for a
// regular file, one read of its size and a byte more into the buffer kept, so that a file that
// grew is noticed and read on: the system looks the name up once.

#include "ReportFileRead.h"

#include <windows.h>

#include <algorithm>
#include <new>
#include <system_error>
#include <thread>

#include "HostPath.h"

namespace {

std::error_code LastError() {
    const DWORD code = GetLastError();
    switch (code) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return std::make_error_code(std::errc::no_such_file_or_directory);
        case ERROR_ACCESS_DENIED:
            return std::make_error_code(std::errc::permission_denied);
        default:
            return {static_cast<int>(code), std::system_category()};
    }
}

// The open file, closed when the reading ends.
class TOpenFile {
public:
    explicit TOpenFile(const std::string& name)
        : handle_(CreateFileW(SystemPath(name).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_SEQUENTIAL_SCAN,
                              nullptr)) {}
    ~TOpenFile() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    TOpenFile(const TOpenFile&) = delete;
    TOpenFile& operator=(const TOpenFile&) = delete;
    HANDLE Get() const { return handle_; }

private:
    HANDLE handle_;
};

// Reads the open regular file of Size bytes into Text, on past Size while it grows.
std::error_code ReadOpenFile(HANDLE file, std::uintmax_t size, std::string& text) {
    std::size_t length = 0;
    std::size_t room = static_cast<std::size_t>(size) + 1;
    for (;;) {
        if (text.size() < room) text.resize(room);
        const std::size_t left = std::min<std::size_t>(room - length, 0x40000000u);
        DWORD count = 0;
        if (!ReadFile(file, text.data() + length, static_cast<DWORD>(left), &count, nullptr))
            return LastError();
        if (count == 0) break;
        length += count;
        if (length > kMaxReportBytes) return std::make_error_code(std::errc::file_too_large);
        // Less than asked of a file that told its size: its end, without one more call.
        if (length < room) break;
        if (length == room) room = std::min<std::size_t>(room * 2, kMaxReportBytes + 1);
    }
    text.resize(length);
    return {};
}

}  // namespace

void ReadFileTextInto(const std::string& name, TFileText& file) {
    file.Name = name;
    file.Error.clear();
    file.Text.clear();
    try {
        TOpenFile open(name);
        if (open.Get() == INVALID_HANDLE_VALUE) {
            file.Error = FileReadError(LastError());
            return;
        }
        // The open file's own size and kind only: GetFileInformationByHandle would also ask for
        // the volume's serial number, which under Wine is a call into another process per file.
        FILE_STANDARD_INFO info{};
        if (GetFileType(open.Get()) != FILE_TYPE_DISK ||
            !GetFileInformationByHandleEx(open.Get(), FileStandardInfo, &info, sizeof info)) {
            // A device or a pipe: no file to read as a report.
            file.Error = FileReadError(std::make_error_code(std::errc::invalid_argument));
            return;
        }
        if (info.Directory) {
            file.Error = FileReadError(std::make_error_code(std::errc::is_a_directory));
            return;
        }
        const auto size = static_cast<std::uintmax_t>(info.EndOfFile.QuadPart);
        if (size > kMaxReportBytes) {
            file.Error = FileReadError(std::make_error_code(std::errc::file_too_large));
            return;
        }
        if (const std::error_code error = ReadOpenFile(open.Get(), size, file.Text)) {
            file.Text.clear();
            file.Error = FileReadError(error);
        }
    } catch (const std::bad_alloc&) {
        file.Text = std::string();
        file.Error = FileReadError(std::make_error_code(std::errc::not_enough_memory));
    }
}

unsigned UsableCores() {
    DWORD_PTR process = 0, system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0) {
        unsigned count = 0;
        for (; process != 0; process &= process - 1) ++count;
        return count;
    }
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : cores;
}
