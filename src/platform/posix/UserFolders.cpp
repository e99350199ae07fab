// The user's folders after the XDG base-directory rules.

#include "UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace {

// The folder without its trailing slashes; the root stays "/".
std::string WithoutTrailingSlash(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

// The home folder of the account this process runs as.
std::string AccountHome() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir)
        return {};
    return found->pw_dir;
}

// The base folder named by Variable; a relative one is ignored, as the XDG rules say, and
// $HOME/Fallback is taken instead. A missing or relative $HOME gives none.
std::string BaseFolder(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    if (value && value[0] == '/') return WithoutTrailingSlash(value);
    const char* homeVariable = std::getenv("HOME");
    if (!homeVariable || homeVariable[0] != '/') return {};
    const std::string home = WithoutTrailingSlash(homeVariable);
    return (home == "/" ? std::string() : home) + "/" + fallback;
}

}  // namespace

std::string UserHomeFolder() {
    const char* home = std::getenv("HOME");
    return WithoutTrailingSlash(home && *home ? home : AccountHome());
}

std::string UserHomeFolderToken() {
    return "~";
}

std::string UserSettingsFolder() {
    return BaseFolder("XDG_CONFIG_HOME", ".config");
}

std::string UserDataFolder() {
    return BaseFolder("XDG_DATA_HOME", ".local/share");
}
