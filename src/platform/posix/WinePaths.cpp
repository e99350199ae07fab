/*
 * Turns Windows paths into host paths inside a Wine prefix. HostPathOf resolves the components as
 * text first, then walks down from the prefix's dosdevices folder and corrects the letter case of
 * each name against what is on disk. Without a drive letter or a prefix folder it only turns
 * backslashes into slashes. A returned path is therefore no proof that the file exists; callers
 * check that themselves.
 */
#include "WinePaths.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

#include "HostFiles.h"
#include "WineText.h"

namespace {

std::string HomeFolder() {
    // An empty HOME counts as unset, so the user database is asked next.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return {};
}

using hostinfo::IsFolder;

// Whether Path names anything, a dangling link included.
bool Exists(const std::string& path) {
    return hostinfo::FileStatus(path, false).has_value();
}

std::string Slashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// The entry of Folder whose name equals Name without case; empty when none does.
std::string MatchNoCase(const std::string& folder, const std::string& name) {
    const std::u16string wanted = WineText::Utf16FromUtf8(name);
    std::vector<std::string> matches;
    auto entries = hostinfo::FolderEntries(folder).value_or(std::vector<std::string>{});
    for (std::string& entry : entries) {
        if (entry != "." && entry != ".." &&
            WineText::SameTextNoCase(WineText::Utf16FromUtf8(entry), wanted))
            matches.push_back(std::move(entry));
    }
    if (matches.empty()) return {};
    // Several entries can differ only in case, and a folder lists them in no fixed order. Taking
    // the smallest by byte value makes the choice repeatable: of "Readme" and "README" it is
    // "README".
    return *std::min_element(matches.begin(), matches.end());
}

}  // namespace

std::optional<std::string> WinePrefix(const THostRoots& roots) {
    std::string prefix = roots.WinePrefix.value_or("");
    // A prefix given in the roots is used as it stands; the environment and the home folder count
    // only when none is given.
    if (!roots.WinePrefix) {
        if (const char* env = std::getenv("WINEPREFIX"); env && *env) {
            prefix = env;
        } else {
            const std::string home = HomeFolder();
            if (home.empty()) return std::nullopt;
            prefix = home + "/.wine";
        }
    }
    while (prefix.size() > 1 && prefix.back() == '/') prefix.pop_back();
    if (!IsFolder(prefix)) return std::nullopt;
    return prefix;
}

std::string HostPathOf(const std::string& windowsPath, const THostRoots& roots) {
    const bool hasDrive = windowsPath.size() >= 2 && windowsPath[1] == ':' &&
                          std::isalpha(static_cast<unsigned char>(windowsPath[0]));
    if (!hasDrive) return Slashes(windowsPath);
    const std::optional<std::string> prefix = WinePrefix(roots);
    if (!prefix) return Slashes(windowsPath);

    // The components after the drive, "." and ".." resolved; ".." stops at the drive's root.
    const std::string rest = windowsPath.substr(2);
    std::vector<std::string> parts;
    std::size_t start = 0;
    // For "C:\Windows\..\Temp\" the parts become Windows, then nothing, then Temp, and the result
    // ends in "/dosdevices/c:/Temp/".
    while (start <= rest.size()) {
        std::size_t end = rest.find_first_of("\\/", start);
        if (end == std::string::npos) end = rest.size();
        const std::string part = rest.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(WineText::Utf8FromAnsi(part));
        }
        start = end + 1;
    }
    const bool trailingSeparator =
        !rest.empty() && (rest.back() == '\\' || rest.back() == '/') && !parts.empty();

    const char drive = static_cast<char>(std::tolower(static_cast<unsigned char>(windowsPath[0])));
    std::string host = *prefix + "/dosdevices/" + drive + ":";
    bool matching = IsFolder(host);  // while the folders on the way exist, names are looked up
    for (const std::string& part : parts) {
        std::string name = part;
        // The exact name is tried first, which spares a folder scan and lets it win over names in
        // another case.
        if (matching && !Exists(host + "/" + part)) {
            const std::string found = MatchNoCase(host, part);
            if (found.empty())
                matching = false;
            else
                name = found;
        }
        host += "/";
        host += name;
        // Below a file or a missing name nothing can be looked up, so the remaining parts are
        // appended as written.
        if (matching && !IsFolder(host)) matching = false;
    }
    if (trailingSeparator || parts.empty()) host += "/";
    return host;
}

std::string HostPathInFolder(const std::string& folder, const std::string& name) {
    const std::string hostName = WineText::Utf8FromAnsi(name);
    // The folder is joined without a separator, so it must end in a slash or be empty for the
    // current folder.
    if (Exists(folder + hostName)) return folder + hostName;
    const std::string found = MatchNoCase(folder.empty() ? "." : folder, hostName);
    return folder + (found.empty() ? hostName : found);
}
