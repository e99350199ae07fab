// The user's profile folders: the environment first, the shell's known folders when it lacks them.

#include "UserFolders.h"

#include <windows.h>

#include <shlobj.h>

#include <vector>

namespace {

std::string WithoutTrailingBackslash(std::string folder) {
    while (folder.size() > 3 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    return folder;
}

// The environment variable Name; empty when it is not set.
std::string EnvironmentText(const char* name) {
    std::vector<char> buffer(MAX_PATH + 1);
    for (;;) {
        const DWORD length =
            GetEnvironmentVariableA(name, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size()) return std::string(buffer.data(), length);
        buffer.resize(length);
    }
}

// The variable Name, else the shell's folder CSIDL.
std::string ProfileFolder(const char* name, int csidl) {
    std::string folder = EnvironmentText(name);
    if (folder.empty()) {
        char path[MAX_PATH] = {};
        if (SUCCEEDED(SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path)))
            folder = path;
    }
    return WithoutTrailingBackslash(folder);
}

}  // namespace

std::string UserHomeFolder() {
    return ProfileFolder("USERPROFILE", CSIDL_PROFILE);
}

std::string UserHomeFolderToken() {
    return "%USERPROFILE%";
}

std::string UserSettingsFolder() {
    return ProfileFolder("APPDATA", CSIDL_APPDATA);
}

std::string UserDataFolder() {
    return ProfileFolder("LOCALAPPDATA", CSIDL_LOCAL_APPDATA);
}
