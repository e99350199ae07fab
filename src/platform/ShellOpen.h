#pragma once
// The desktop's "open" action on a file, a folder or a URL, and the system's error texts.

#include <string>

#include "TopLevelWindows.h"

struct TShellOpenResult {
    bool Started = false;
    int ErrorCode = 0;  // the system's error code when not started; 0 when it gave none
};

// Asks the desktop to open Target with its default program and returns without waiting for it.
// Windows: ShellExecuteA with the verb "open", no parameters, no working folder, shown normally,
// Owner as the owner window. Linux: xdg-open started with an argument vector, no shell; an
// empty target or one that starts with a dash, which it would take for an option, is refused
// with EINVAL.
TShellOpenResult ShellOpenTarget(const std::string& target, TWindowHandle owner);

// The system's text for an error code, without a trailing line end; empty when it has none.
std::string SystemErrorText(int code);
