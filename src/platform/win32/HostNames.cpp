// Computer and user names.

#include <windows.h>

#include "SystemInfo.h"

namespace {

constexpr const char* kUnknown = "(Unknown)";
constexpr std::size_t kLongestUserName = 62;

}  // namespace

std::string ComputerName() {
    char name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD size = sizeof name;
    if (!GetComputerNameA(name, &size)) return kUnknown;
    // On success the size holds the length without the terminating NUL.
    return std::string(name, size);
}

std::string CurrentUserName() {
    char name[257] = {};
    DWORD size = sizeof name;
    if (!GetUserNameA(name, &size)) return kUnknown;
    // Here the returned size would count the NUL, so the text is read up to it instead.
    std::string text(name);
    if (text.size() > kLongestUserName) text.resize(kLongestUserName);
    return text;
}
