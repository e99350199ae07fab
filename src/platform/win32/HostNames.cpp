// Computer and user names.

#include <windows.h>

#include <string>

#include "AnsiCodePage.h"
#include "SystemInfo.h"

namespace {

constexpr const char* kUnknown = "(Unknown)";
constexpr std::size_t kLongestUserName = 62;

// The system's UTF-16 name in the code page in use, without best-fit letters ("Łukasz" under
// 1252 is "?ukasz", never "Lukasz").
std::string AnsiOf(const wchar_t* name) {
    return Utf16ToAnsi(std::u16string_view(reinterpret_cast<const char16_t*>(name), wcslen(name)));
}

}  // namespace

std::string ComputerName() {
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
    if (!GetComputerNameW(name, &size)) return kUnknown;
    return AnsiOf(name);
}

std::string CurrentUserName() {
    wchar_t name[257] = {};
    DWORD size = 257;
    if (!GetUserNameW(name, &size)) return kUnknown;
    std::string text = AnsiOf(name);
    if (text.size() > kLongestUserName) text.resize(kLongestUserName);
    return text;
}
