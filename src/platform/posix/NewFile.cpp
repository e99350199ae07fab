#include "NewFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "Descriptor.h"

namespace {

std::error_code LastError() {
    return {errno ? errno : EIO, std::generic_category()};
}

// Closes File, which the caller gives up, and tells the error of closing: a file system may
// report a failed write only then.
std::error_code CloseChecked(hostinfo::TDescriptor& file) {
    return ::close(file.release()) == 0 ? std::error_code() : LastError();
}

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
    hostinfo::TDescriptor file(
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!file) return LastError();
    struct stat kept {};
    if (::stat(model.c_str(), &kept) == 0 && S_ISREG(kept.st_mode)) {
        // The owner first: changing it may clear the set-user and set-group bits.
        if (kept.st_uid != ::geteuid() || kept.st_gid != ::getegid()) {
            if (::fchown(file.get(), kept.st_uid, kept.st_gid) != 0)
                static_cast<void>(::fchown(file.get(), static_cast<uid_t>(-1), kept.st_gid));
        }
        if (::fchmod(file.get(), kept.st_mode & 07777) != 0) return LastError();
    }
    if (const std::error_code error = WriteAll(file.get(), text)) return error;
    if (::fsync(file.get()) != 0) return LastError();
    return CloseChecked(file);
}

std::error_code WriteExistingFile(const std::string& path, const std::string& text) {
    hostinfo::TDescriptor file(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
    if (!file) return LastError();
    if (const std::error_code error = WriteAll(file.get(), text)) return error;
    return CloseChecked(file);
}

std::error_code ReplaceFileWith(const std::string& temporary, const std::string& target) {
    return ::rename(temporary.c_str(), target.c_str()) == 0 ? std::error_code() : LastError();
}
