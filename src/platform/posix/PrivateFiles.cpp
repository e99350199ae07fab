// Private files through mode bits set after creation, so that no file-creation mask widens or
// narrows them, and an exclusive create through a hard link of a fully written temporary file.

#include "PrivateFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

namespace {

constexpr mode_t kPrivateFolderMode = S_IRWXU;
constexpr mode_t kPrivateFileMode = S_IRUSR | S_IWUSR;

std::error_code LastError() {
    return {errno, std::generic_category()};
}

// Makes Folder (parents first) with the owner's rights only; an existing folder is kept.
std::error_code MakeFolders(const std::string& folder) {
    struct stat status {};
    if (::stat(folder.c_str(), &status) == 0)
        return S_ISDIR(status.st_mode) ? std::error_code()
                                       : std::make_error_code(std::errc::not_a_directory);
    if (errno != ENOENT) return LastError();
    const std::size_t slash = folder.find_last_of('/');
    if (slash != std::string::npos && slash > 0)
        if (const std::error_code error = MakeFolders(folder.substr(0, slash))) return error;
    if (::mkdir(folder.c_str(), kPrivateFolderMode) != 0 && errno != EEXIST) return LastError();
    return {};
}

// A name beside FileName that no other writer picks.
std::string TemporaryNameFor(const std::string& fileName) {
    std::random_device entropy;
    return fileName + "." + std::to_string(::getpid()) + "-" + std::to_string(entropy()) + ".tmp";
}

std::error_code WriteAll(int descriptor, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(descriptor, text.data() + done, text.size() - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            return LastError();
        }
        done += static_cast<std::size_t>(written);
    }
    return {};
}

}  // namespace

std::error_code CreatePrivateFolder(const std::string& folder) {
    if (folder.empty()) return std::make_error_code(std::errc::no_such_file_or_directory);
    if (const std::error_code error = MakeFolders(folder)) return error;
    return RestrictToOwner(folder);
}

std::error_code CreatePrivateFile(const std::string& fileName, const std::string& text) {
    const std::string temporary = TemporaryNameFor(fileName);
    const int descriptor =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kPrivateFileMode);
    if (descriptor < 0) return LastError();
    std::error_code error;
    if (::fchmod(descriptor, kPrivateFileMode) != 0) error = LastError();
    if (!error) error = WriteAll(descriptor, text);
    if (::close(descriptor) != 0 && !error) error = LastError();
    // The link fails when the name exists: the one writer whose link is made wins.
    if (!error && ::link(temporary.c_str(), fileName.c_str()) != 0) error = LastError();
    ::unlink(temporary.c_str());
    return error;
}

std::error_code RestrictToOwner(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return LastError();
    const mode_t mode = S_ISDIR(status.st_mode) ? kPrivateFolderMode : kPrivateFileMode;
    if ((status.st_mode & 07777) != mode && ::chmod(path.c_str(), mode) != 0) return LastError();
    return {};
}
