#include "FolderListing.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The kind the listing tells (its entry's type, else one status of the link itself).
TEntryKind KindOf(const fs::file_status& status) {
    if (fs::is_symlink(status)) return TEntryKind::Link;
    if (fs::is_directory(status)) return TEntryKind::Folder;
    if (fs::is_regular_file(status)) return TEntryKind::File;
    return TEntryKind::Other;
}

}  // namespace

std::error_code ListFolder(const std::string& folder, std::vector<TFolderEntry>& entries) {
    std::error_code ec;
    fs::directory_iterator it(fs::path(folder), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code typeError;
        const fs::file_status status = it->symlink_status(typeError);
        entries.push_back({it->path().filename().native(),
                           typeError ? TEntryKind::Link : KindOf(status)});
    }
    return ec;
}

std::error_code OpenFolder(const std::string& folder) {
    std::error_code ec;
    fs::directory_iterator it(fs::path(folder), ec);
    return ec;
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
