/*
 * Lists folders and tells the kinds of entries through the Windows file API. ListFolder and
 * OpenFolder share TSearch, whose constructor already fetches the first entry; a listing reports
 * links as links, while KindOfPath follows them to their target. Names are converted between the
 * host form and the system's UTF-16 on the way in and out.
 */
#include "FolderListing.h"

#include <windows.h>

#include "HostPath.h"

namespace {

// Must run before another system call replaces the thread's last error.
std::error_code LastError() {
    return {static_cast<int>(GetLastError()), std::system_category()};
}

// The order matters: a link to a folder carries the directory attribute too and must come out as
// Link, so that test is first.
TEntryKind KindOf(DWORD attributes) {
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return TEntryKind::Link;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return TEntryKind::Folder;
    if (attributes & FILE_ATTRIBUTE_DEVICE) return TEntryKind::Other;
    return TEntryKind::File;
}

// A listing's search handle, closed when the listing ends.
class TSearch {
public:
    // The basic level leaves out the short 8.3 names, which nobody here reads, and the large fetch
    // takes more entries per query.
    TSearch(const std::string& folder, WIN32_FIND_DATAW& data)
        : handle_(FindFirstFileExW((SystemPath(folder).native() + L"\\*").c_str(),
                                   FindExInfoBasic, &data, FindExSearchNameMatch, nullptr,
                                   FIND_FIRST_EX_LARGE_FETCH)) {}
    ~TSearch() {
        if (handle_ != INVALID_HANDLE_VALUE) FindClose(handle_);
    }
    TSearch(const TSearch&) = delete;
    TSearch& operator=(const TSearch&) = delete;
    HANDLE Get() const { return handle_; }

private:
    HANDLE handle_;
};

bool IsDotEntry(const wchar_t* name) {
    return name[0] == L'.' && (name[1] == 0 || (name[1] == L'.' && name[2] == 0));
}

}  // namespace

std::error_code ListFolder(const std::string& folder, std::vector<TFolderEntry>& entries) {
    WIN32_FIND_DATAW data{};
    TSearch search(folder, data);
    if (search.Get() == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_NOT_FOUND ? std::error_code() : LastError();
    // The first entry is already in data, hence the test at the end.
    do {
        if (IsDotEntry(data.cFileName)) continue;
        entries.push_back({HostPathFromSystem(std::filesystem::path(data.cFileName)),
                           KindOf(data.dwFileAttributes)});
    } while (FindNextFileW(search.Get(), &data));
    // FindNextFileW returns false at the end and on failure alike; only the error code tells them
    // apart. Entries gathered before a failure stay in the list.
    return GetLastError() == ERROR_NO_MORE_FILES ? std::error_code() : LastError();
}

std::error_code OpenFolder(const std::string& folder) {
    WIN32_FIND_DATAW data{};
    TSearch search(folder, data);
    if (search.Get() == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_NOT_FOUND)
        return LastError();
    return {};
}

TEntryKind KindOfPath(const std::string& path, std::error_code& error) {
    error.clear();
    const std::filesystem::path system = SystemPath(path);
    const DWORD attributes = GetFileAttributesW(system.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        error = LastError();
        return TEntryKind::Other;
    }
    // These attributes describe the path itself, so they suffice unless it is a link.
    if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return KindOf(attributes);
    // A link: what it leads to, through one open of its target.
    const HANDLE file = CreateFileW(system.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE |
                                    FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = LastError();
        return TEntryKind::Other;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const BOOL known = GetFileInformationByHandle(file, &info);
    // The error is taken before CloseHandle, which could overwrite it.
    if (!known) error = LastError();
    CloseHandle(file);
    // The target may carry the reparse attribute itself; with it masked out, KindOf tells folder
    // or file and not Link again.
    return known ? KindOf(info.dwFileAttributes & ~FILE_ATTRIBUTE_REPARSE_POINT)
                 : TEntryKind::Other;
}

std::string PathInFolder(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    const char last = folder.back();
    // "C:" gets no separator: "C:x" is relative to the drive's current folder, whereas "C:\x"
    // would name the root.
    if (last == '\\' || last == '/' || (folder.size() == 2 && last == ':')) return folder + name;
    return folder + '\\' + name;
}
