#include "NewFile.h"

#include <windows.h>

#include <filesystem>

#include "HostPath.h"

namespace {

std::error_code LastError() {
    const DWORD code = GetLastError();
    return {static_cast<int>(code ? code : ERROR_WRITE_FAULT), std::system_category()};
}

// A file handle closed on every path; Close() tells the error of closing.
class TFile {
public:
    explicit TFile(HANDLE handle) : handle_(handle) {}
    ~TFile() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    TFile(const TFile&) = delete;
    TFile& operator=(const TFile&) = delete;
    HANDLE Get() const { return handle_; }
    std::error_code Close() {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return CloseHandle(handle) ? std::error_code() : LastError();
    }

private:
    HANDLE handle_;
};

std::error_code WriteAll(HANDLE file, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const std::size_t left = text.size() - done;
        const DWORD chunk = left > 0x40000000u ? 0x40000000u : static_cast<DWORD>(left);
        DWORD written = 0;
        if (!WriteFile(file, text.data() + done, chunk, &written, nullptr)) return LastError();
        if (written == 0) return std::make_error_code(std::errc::io_error);
        done += written;
    }
    return {};
}

std::wstring WidePath(const std::string& path) {
    return SystemPath(path).native();
}

}  // namespace

std::error_code WriteNewFile(const std::string& path, const std::string& text,
                             const std::string& model) {
    DWORD attributes = 0;
    const DWORD kept = GetFileAttributesW(WidePath(model).c_str());
    if (kept != INVALID_FILE_ATTRIBUTES && !(kept & FILE_ATTRIBUTE_DIRECTORY))
        attributes = kept & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                             FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
    // Read-only only after the writing; a new file is made read-only at once otherwise.
    DWORD created = attributes & ~FILE_ATTRIBUTE_READONLY;
    if (created == 0) created = FILE_ATTRIBUTE_NORMAL;
    TFile file(CreateFileW(WidePath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, created,
                           nullptr));
    if (file.Get() == INVALID_HANDLE_VALUE) {
        if (GetLastError() == ERROR_FILE_EXISTS) return std::make_error_code(std::errc::file_exists);
        return LastError();
    }
    if (const std::error_code error = WriteAll(file.Get(), text)) return error;
    if (!FlushFileBuffers(file.Get())) return LastError();
    if (const std::error_code error = file.Close()) return error;
    if ((attributes & FILE_ATTRIBUTE_READONLY) &&
        !SetFileAttributesW(WidePath(path).c_str(), attributes))
        return LastError();
    return {};
}

std::error_code WriteExistingFile(const std::string& path, const std::string& text) {
    TFile file(CreateFileW(WidePath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                           nullptr));
    if (file.Get() == INVALID_HANDLE_VALUE) return LastError();
    if (const std::error_code error = WriteAll(file.Get(), text)) return error;
    return file.Close();
}

std::error_code ReplaceFileWith(const std::string& temporary, const std::string& target) {
    const std::wstring to = WidePath(target);
    const DWORD attributes = GetFileAttributesW(to.c_str());
    const bool readOnly = attributes != INVALID_FILE_ATTRIBUTES &&
                          (attributes & FILE_ATTRIBUTE_READONLY) &&
                          !(attributes & FILE_ATTRIBUTE_DIRECTORY);
    if (readOnly) SetFileAttributesW(to.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    if (MoveFileExW(WidePath(temporary).c_str(), to.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return {};
    const std::error_code error = LastError();
    if (readOnly) SetFileAttributesW(to.c_str(), attributes);
    return error;
}
