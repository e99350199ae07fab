// The opener in use: the system's, or a replacement put in place for a while.

#include <utility>

#include "MainWindow.h"
#include "ShellOpen.h"

namespace {

// Empty while the system's opener is in use.
TShellOpener currentOpener;

}  // namespace

TShellOpenResult ShellOpenTarget(const std::string& target, TWindowHandle owner) {
    return currentOpener ? currentOpener(target, owner) : SystemShellOpen(target, owner);
}

TShellOpenResult ShellOpenTarget(const std::string& target) {
    return ShellOpenTarget(target, MainWindowHandle());
}

TShellOpenerOverride::TShellOpenerOverride(TShellOpener opener)
    : previous_(std::exchange(currentOpener, std::move(opener))) {}

TShellOpenerOverride::~TShellOpenerOverride() {
    currentOpener = std::move(previous_);
}
