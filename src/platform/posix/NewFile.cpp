#include "NewFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

std::error_code LastError() {
    return {errno ? errno : EIO, std::generic_category()};
}

// A descriptor closed on every path; Close() tells the error of closing.
class TFile {
public:
    explicit TFile(int fd) : fd_(fd) {}
    ~TFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    TFile(const TFile&) = delete;
    TFile& operator=(const TFile&) = delete;
    int Get() const { return fd_; }
    std::error_code Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? std::error_code() : LastError();
    }

private:
    int fd_;
};

std::error_code WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? LastError() : std::make_error_code(std::errc::io_error);
        done += static_cast<std::size_t>(n);
    }
    return {};
}

}  // namespace

std::error_code WriteNewFile(const std::string& path, const std::string& text,
                             const std::string& model) {
    TFile file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (file.Get() < 0) return LastError();
    struct stat kept {};
    if (::stat(model.c_str(), &kept) == 0 && S_ISREG(kept.st_mode)) {
        // The owner first: changing it may clear the set-user and set-group bits.
        if (kept.st_uid != ::geteuid() || kept.st_gid != ::getegid()) {
            if (::fchown(file.Get(), kept.st_uid, kept.st_gid) != 0)
                static_cast<void>(::fchown(file.Get(), static_cast<uid_t>(-1), kept.st_gid));
        }
        if (::fchmod(file.Get(), kept.st_mode & 07777) != 0) return LastError();
    }
    if (const std::error_code error = WriteAll(file.Get(), text)) return error;
    if (::fsync(file.Get()) != 0) return LastError();
    return file.Close();
}

std::error_code WriteExistingFile(const std::string& path, const std::string& text) {
    TFile file(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
    if (file.Get() < 0) return LastError();
    if (const std::error_code error = WriteAll(file.Get(), text)) return error;
    return file.Close();
}
