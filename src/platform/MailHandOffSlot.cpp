// The mail hand-off in use: the system's, or a replacement put in place for a while.

#include <utility>

#include "MailHandOff.h"
#include "MainWindow.h"

namespace {

// Empty while the system's hand-off is in use.
TMailHandOff currentHandOff;

}  // namespace

TMailHandOffResult HandMailToMailProgram(const TMailHandOffMessage& message, bool showDialog) {
    const TWindowHandle parent = MainWindowHandle();
    return currentHandOff ? currentHandOff(message, showDialog, parent)
                          : SystemMailHandOff(message, showDialog, parent);
}

TMailHandOffOverride::TMailHandOffOverride(TMailHandOff handOff)
    : previous_(std::exchange(currentHandOff, std::move(handOff))) {}

TMailHandOffOverride::~TMailHandOffOverride() {
    currentHandOff = std::move(previous_);
}
