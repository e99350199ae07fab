// File sizes by name, looked up the way Windows' find-first-file call does: wildcards in the last
// part of the name, letters compared without case, the first entry in name order answering.

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

#include "HostFiles.h"
#include "Processes.h"
#include "WinePaths.h"

namespace {

char Fold(char ch) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
}

bool EqualNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Fold(x) == Fold(y); });
}

bool HasWildcards(const std::string& pattern) {
    return pattern.find_first_of("*?") != std::string::npos;
}

// The rest of a pattern matches an exhausted name when it is only '*', or ".*" as in "name.*",
// which also finds names without an extension.
bool MatchesEmpty(std::string_view rest) {
    if (!rest.empty() && rest.front() == '.' && rest.size() > 1) rest.remove_prefix(1);
    return std::all_of(rest.begin(), rest.end(), [](char ch) { return ch == '*'; });
}

// '*' stands for any run of characters, '?' for any one character.
bool WildcardMatch(std::string_view pattern, std::string_view name) {
    std::size_t p = 0, n = 0;
    std::size_t starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || Fold(pattern[p]) == Fold(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    return MatchesEmpty(pattern.substr(p));
}

bool IsWindowsPath(const std::string& name) {
    const bool driveLetter =
        name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':';
    return driveLetter || name.find('\\') != std::string::npos;
}

// The folder's entries, "." and ".." included, ordered by name without case.
std::vector<std::string> SortedEntries(const std::string& folder) {
    auto names = hostinfo::FolderEntries(folder).value_or(std::vector<std::string>{});
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [](char x, char y) { return Fold(x) < Fold(y); }) ||
               (EqualNoCase(a, b) && a < b);
    });
    return names;
}

std::optional<std::string> FirstMatch(const std::string& folder, const std::string& pattern) {
    const bool wildcards = HasWildcards(pattern);
    for (const auto& name : SortedEntries(folder))
        if (wildcards ? WildcardMatch(pattern, name) : EqualNoCase(pattern, name)) return name;
    return std::nullopt;
}

int64_t SizeOf(const std::string& path) {
    const auto info = hostinfo::FileStatus(path);
    if (!info || S_ISDIR(info->st_mode)) return -1;
    return static_cast<int64_t>(info->st_size);
}

}  // namespace

int64_t FindFileSize(const std::string& name, const THostRoots& roots) {
    const std::string path = IsWindowsPath(name) ? HostPathOf(name, roots) : name;
    const auto slash = path.rfind('/');
    const std::string folder =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const std::string pattern = slash == std::string::npos ? path : path.substr(slash + 1);
    if (pattern.empty()) return -1;

    if (!HasWildcards(pattern) && hostinfo::FileStatus(path)) return SizeOf(path);
    const auto match = FirstMatch(folder, pattern);
    return match ? SizeOf(folder + "/" + *match) : -1;
}
