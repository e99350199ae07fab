/*
 * Reads a file's size and modification time in nanoseconds. StampOf keeps the folder of the last
 * name open, so that a run of names in one folder is looked up relative to its handle instead of
 * through the whole path.
 */
#include "FileStamp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void Take(const struct stat& status, TFileStamp& stamp) {
    stamp.Size = static_cast<int64_t>(status.st_size);
    stamp.ModifiedNs =
        static_cast<int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
}

}  // namespace

bool FileStampOf(const std::string& name, TFileStamp& stamp) {
    struct stat status {};
    if (::stat(name.c_str(), &status) != 0) return false;
    Take(status, stamp);
    return true;
}

TFolderStamps::~TFolderStamps() {
    if (folderHandle_ >= 0) ::close(folderHandle_);
}

bool TFolderStamps::StampOf(const std::string& name, TFileStamp& stamp) {
    const std::size_t slash = name.rfind('/');
    // No folder part ("a"), the root ("/a") or no last name ("a/"): the full path is used.
    if (slash == std::string::npos || slash == 0 || slash + 1 == name.size())
        return FileStampOf(name, stamp);
    if (name.compare(0, slash, folder_) != 0 || folder_.size() != slash) {
        if (folderHandle_ >= 0) ::close(folderHandle_);
        folder_.assign(name, 0, slash);
        folderHandle_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    // The failed handle stays with folder_, so the next names there don't retry the open.
    if (folderHandle_ < 0) return FileStampOf(name, stamp);
    struct stat status {};
    if (::fstatat(folderHandle_, name.c_str() + slash + 1, &status, 0) != 0) return false;
    Take(status, stamp);
    return true;
}
