// The active keyboard layout and the keyboard type.

#include <windows.h>

#include "SystemInfo.h"

std::optional<std::string> KeyboardLayoutName() {
    char name[KL_NAMELENGTH] = {};
    if (!GetKeyboardLayoutNameA(name)) return std::nullopt;
    return std::string(name);
}

THostKeyboardLayout HostKeyboardLayout() {
    return {};
}

int KeyboardType(int which) {
    return GetKeyboardType(which);
}
