#pragma once
// The top-level windows of the desktop this program runs on.

#include <cstdint>
#include <string>
#include <vector>

// A window as the system identifies it; 0 is no window.
using TWindowHandle = std::uintptr_t;

struct TTopLevelWindow {
    TWindowHandle Handle = 0;
    std::string Title;      // in the ANSI code page; empty when the window has none
    std::string ClassName;  // the window class (on X, the class part of WM_CLASS)
    // The window it belongs to (owner or parent), 0 for a free-standing window.
    TWindowHandle Parent = 0;
    // The thread that created the window; on X the owning process's identifier, 0 when unknown.
    uint32_t ThreadId = 0;
};

// Every top-level window in the system's order. Without a display (no X server, no X library,
// DISPLAY unset) there are none.
std::vector<TTopLevelWindow> ListTopLevelWindows();
