// One open, one status of the open file and, for a regular file, one read of its size and a byte
// more into the buffer kept, so that a file that grew is noticed and read on.

#include "ReportFileRead.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sched.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

#include "FileStamp.h"

namespace {

// The open file, closed when the reading ends.
class TOpenFile {
public:
    explicit TOpenFile(const std::string& name)
        : fd_(::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)) {}
    ~TOpenFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    TOpenFile(const TOpenFile&) = delete;
    TOpenFile& operator=(const TOpenFile&) = delete;
    int Fd() const { return fd_; }

private:
    int fd_;
};

std::error_code LastError() {
    return std::error_code(errno, std::generic_category());
}

// Reads the open regular file of Size bytes into Text. A file that tells its size gives less
// than asked only at its end; the size-less ones under /proc are read until nothing comes.
std::error_code ReadOpenFile(int fd, std::uintmax_t size, std::string& text) {
    constexpr std::size_t kSizeLessRoom = 64 * 1024;
    std::size_t length = 0;
    std::size_t room = size == 0 ? kSizeLessRoom : static_cast<std::size_t>(size) + 1;
    for (;;) {
        if (text.size() < room) text.resize(room);
        const ssize_t count = ::read(fd, text.data() + length, room - length);
        if (count < 0) {
            if (errno == EINTR) continue;
            return LastError();
        }
        if (count == 0) break;
        length += static_cast<std::size_t>(count);
        if (length > kMaxReportBytes) return std::make_error_code(std::errc::file_too_large);
        if (size != 0 && length < room) break;
        if (length == room) room = std::min<std::size_t>(room * 2, kMaxReportBytes + 1);
    }
    text.resize(length);
    return {};
}

}  // namespace

namespace {

// Reads as ReadFileTextInto does; Stamp, when given, gets the open file's stamp, and Stamped
// whether it was found.
void ReadFileText(const std::string& name, TFileText& file, TFileStamp* stamp, bool& stamped) {
    stamped = false;
    file.Name = name;
    file.Error.clear();
    file.Text.clear();
    try {
        TOpenFile open(name);
        if (open.Fd() < 0) {
            file.Error = FileReadError(LastError());
            return;
        }
        struct stat status {};
        if (::fstat(open.Fd(), &status) != 0) {
            file.Error = FileReadError(LastError());
            return;
        }
        if (stamp) {
            stamp->Size = static_cast<int64_t>(status.st_size);
            stamp->ModifiedNs = static_cast<int64_t>(status.st_mtim.tv_sec) * 1000000000 +
                                status.st_mtim.tv_nsec;
            stamped = true;
        }
        if (S_ISDIR(status.st_mode)) {
            file.Error = FileReadError(std::make_error_code(std::errc::is_a_directory));
            return;
        }
        if (!S_ISREG(status.st_mode)) {
            file.Error = FileReadError(std::make_error_code(std::errc::invalid_argument));
            return;
        }
        const auto size = static_cast<std::uintmax_t>(status.st_size);
        if (size > kMaxReportBytes) {
            file.Error = FileReadError(std::make_error_code(std::errc::file_too_large));
            return;
        }
        if (const std::error_code error = ReadOpenFile(open.Fd(), size, file.Text)) {
            file.Text.clear();
            file.Error = FileReadError(error);
        }
    } catch (const std::bad_alloc&) {
        file.Text = std::string();
        file.Error = FileReadError(std::make_error_code(std::errc::not_enough_memory));
    }
}

}  // namespace

void ReadFileTextInto(const std::string& name, TFileText& file) {
    bool stamped = false;
    ReadFileText(name, file, nullptr, stamped);
}

bool ReadStampedFileTextInto(const std::string& name, TFileText& file, TFileStamp& stamp) {
    bool stamped = false;
    ReadFileText(name, file, &stamp, stamped);
    return stamped;
}

unsigned UsableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : cores;
}
