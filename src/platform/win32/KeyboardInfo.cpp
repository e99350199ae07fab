// The active keyboard layout and the keyboard type.

#include <windows.h>

#include "SystemInfo.h"

std::optional<std::string> KeyboardLayoutName(const THostRoots& /*roots*/) {
    char name[KL_NAMELENGTH] = {};
    if (!GetKeyboardLayoutNameA(name)) return std::nullopt;
    return std::string(name);
}

THostKeyboardLayout HostKeyboardLayout(const THostRoots& /*roots*/) {
    return {};
}

int KeyboardType(int which, const THostRoots& /*roots*/) {
    return GetKeyboardType(which);
}
