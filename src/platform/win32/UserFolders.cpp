// The user's profile folders: the environment first, the shell's known folders when it lacks them.
// Host paths, so UTF-8 of the system's UTF-16 names (a user named "Łukasz" keeps his letters).

#include "UserFolders.h"

#include <windows.h>

#include <shlobj.h>

#include <vector>

#include "HostPath.h"

namespace {

std::string WithoutTrailingBackslash(std::string folder) {
    while (folder.size() > 3 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    return folder;
}

// The environment variable Name; empty when it is not set.
std::wstring EnvironmentText(const wchar_t* name) {
    std::vector<wchar_t> buffer(MAX_PATH + 1);
    for (;;) {
        const DWORD length =
            GetEnvironmentVariableW(name, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size()) return std::wstring(buffer.data(), length);
        buffer.resize(length);
    }
}

// The variable Name, else the shell's folder CSIDL.
std::string ProfileFolder(const wchar_t* name, int csidl) {
    std::wstring folder = EnvironmentText(name);
    if (folder.empty()) {
        wchar_t path[MAX_PATH] = {};
        if (SUCCEEDED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path)))
            folder = path;
    }
    return WithoutTrailingBackslash(HostPathFromSystem(std::filesystem::path(folder)));
}

}  // namespace

std::string UserHomeFolder() {
    return ProfileFolder(L"USERPROFILE", CSIDL_PROFILE);
}

std::string UserHomeFolderToken() {
    return "%USERPROFILE%";
}

std::string UserSettingsFolder() {
    return ProfileFolder(L"APPDATA", CSIDL_APPDATA);
}

std::string UserDataFolder() {
    return ProfileFolder(L"LOCALAPPDATA", CSIDL_LOCAL_APPDATA);
}
