#include "FolderListing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string_view>

namespace fs = std::filesystem;

namespace {

// The kind the listing tells (its entry's type, else one status of the link itself).
TEntryKind KindOf(const fs::file_status& status) {
    if (fs::is_symlink(status)) return TEntryKind::Link;
    if (fs::is_directory(status)) return TEntryKind::Folder;
    if (fs::is_regular_file(status)) return TEntryKind::File;
    return TEntryKind::Other;
}

// An open folder listing.
class TFolderStream {
public:
    explicit TFolderStream(const std::string& folder) : dir_(::opendir(folder.c_str())) {}
    ~TFolderStream() {
        if (dir_) ::closedir(dir_);
    }
    TFolderStream(const TFolderStream&) = delete;
    TFolderStream& operator=(const TFolderStream&) = delete;

    DIR* Handle() const { return dir_; }

private:
    DIR* dir_;
};

std::error_code LastError() {
    return {errno, std::generic_category()};
}

// The kind of the entry Name of the open folder Dir as the entry's type tells it, looked at
// (the link itself, not followed) only where the file system tells no type.
TEntryKind KindOfEntry(DIR* dir, const dirent& entry) {
    switch (entry.d_type) {
        case DT_REG: return TEntryKind::File;
        case DT_DIR: return TEntryKind::Folder;
        case DT_LNK: return TEntryKind::Link;
        case DT_UNKNOWN: break;
        default: return TEntryKind::Other;
    }
    struct stat status {};
    if (::fstatat(::dirfd(dir), entry.d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
        return TEntryKind::Link;
    if (S_ISLNK(status.st_mode)) return TEntryKind::Link;
    if (S_ISDIR(status.st_mode)) return TEntryKind::Folder;
    if (S_ISREG(status.st_mode)) return TEntryKind::File;
    return TEntryKind::Other;
}

}  // namespace

// Through the entries' types, as "find" lists: no look at each entry.
std::error_code ListFolder(const std::string& folder, std::vector<TFolderEntry>& entries) {
    const TFolderStream stream(folder);
    if (!stream.Handle()) return LastError();
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(stream.Handle());
        if (!entry) return errno ? LastError() : std::error_code();
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        entries.push_back({std::string(name), KindOfEntry(stream.Handle(), *entry)});
    }
}

std::error_code OpenFolder(const std::string& folder) {
    const TFolderStream stream(folder);
    return stream.Handle() ? std::error_code() : LastError();
}

TEntryKind KindOfPath(const std::string& path, std::error_code& error) {
    const fs::file_status status = fs::status(fs::path(path), error);
    if (!error && !fs::exists(status))
        error = std::make_error_code(std::errc::no_such_file_or_directory);
    return KindOf(status);
}

std::string PathInFolder(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder.back() == '/') return folder + name;
    return folder + '/' + name;
}
