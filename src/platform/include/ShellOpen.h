#pragma once
// The desktop's "open" action on a file, a folder or a URL, and the system's error texts.

#include <functional>
#include <string>

#include "TopLevelWindows.h"

struct TShellOpenResult {
    bool Started = false;
    int ErrorCode = 0;      // the system's error code when not started; 0 when it gave none
    std::string ErrorText;  // the system's text for ErrorCode; empty when started
};

// Asks the desktop to open Target with its default program, Owner owning any window it shows,
// and returns without waiting for the program. Goes through the opener in use: the one put in
// place by a TShellOpenerOverride, else SystemShellOpen.
TShellOpenResult ShellOpenTarget(const std::string& target, TWindowHandle owner);
// The same, owned by the application's main window (MainWindow.h).
TShellOpenResult ShellOpenTarget(const std::string& target);

// The system's own opener. Windows: ShellExecuteW (Target, a host path or a URL, in UTF-16 from
// UTF-8) with the verb "open", no parameters, no working
// folder, shown normally. Linux: xdg-open started with an argument vector, no shell; an empty
// target or one that starts with a dash, which it would take for an option, is refused with
// EINVAL, and a file or folder (a target without a URL scheme) that does not exist gives the
// error of looking it up, ENOENT for a missing one, before xdg-open is started.
TShellOpenResult SystemShellOpen(const std::string& target, TWindowHandle owner);

using TShellOpener =
    std::function<TShellOpenResult(const std::string& target, TWindowHandle owner)>;

// Puts Opener in use for the lifetime of this object, then restores the one before it.
class TShellOpenerOverride {
public:
    explicit TShellOpenerOverride(TShellOpener opener);
    ~TShellOpenerOverride();
    TShellOpenerOverride(const TShellOpenerOverride&) = delete;
    TShellOpenerOverride& operator=(const TShellOpenerOverride&) = delete;

private:
    TShellOpener previous_;
};

// The system's text for an error code, without a trailing line end; empty when it has none.
std::string SystemErrorText(int code);
