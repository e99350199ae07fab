// Top-level windows through EnumWindows.

#include "TopLevelWindows.h"

#include <windows.h>

namespace {

std::string WindowText(HWND window) {
    char text[512] = {};
    // Titles beyond 511 characters are cut. An untitled window and a failed call both give an
    // empty text.
    const int length = GetWindowTextA(window, text, sizeof text);
    return std::string(text, length > 0 ? length : 0);
}

std::string WindowClass(HWND window) {
    char name[256] = {};
    const int length = GetClassNameA(window, name, sizeof name);
    return std::string(name, length > 0 ? length : 0);
}

// Called by EnumWindows once per window; context carries the address of the vector in
// ListTopLevelWindows.
BOOL CALLBACK CollectWindow(HWND window, LPARAM context) {
    auto& windows = *reinterpret_cast<std::vector<TTopLevelWindow>*>(context);
    TTopLevelWindow entry;
    entry.Handle = reinterpret_cast<TWindowHandle>(window);
    entry.Title = WindowText(window);
    entry.ClassName = WindowClass(window);
    HWND owner = GetWindow(window, GW_OWNER);
    // Only a window without an owner is asked for its parent; with neither, Parent is the null
    // handle's value.
    if (!owner) owner = GetParent(window);
    entry.Parent = reinterpret_cast<TWindowHandle>(owner);
    entry.ThreadId = GetWindowThreadProcessId(window, nullptr);
    windows.push_back(std::move(entry));
    // FALSE would end the enumeration here.
    return TRUE;
}

}  // namespace

std::vector<TTopLevelWindow> ListTopLevelWindows() {
    std::vector<TTopLevelWindow> windows;
    // EnumWindows returns after the last callback, so passing the address of a local is sound.
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}
