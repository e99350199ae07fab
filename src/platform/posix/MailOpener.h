#pragma once
// The desktop's mail opener, xdg-email: the message as its arguments, the mailto: link it makes of
// them, and how long the hand-off waits for its answer.

#include <chrono>
#include <cstddef>

#include "MailHandOff.h"

namespace hostinfo {

// How long the hand-off waits for the opener before it takes the message as delivered: a mail
// program that is not yet running keeps the opener until it quits.
inline constexpr std::chrono::milliseconds kMailOpenerWait{5000};
// The longest mailto: link the opener can pass on: one program argument holds at most 128 KiB.
inline constexpr std::size_t kMaxMailtoLink = 100 * 1024;

// The length of the mailto: link the opener makes of Message, each text percent-encoded in UTF-8
// as it encodes it.
std::size_t MailtoLinkLength(const TMailHandOffMessage& message);

// SystemMailHandOff waiting at most Wait for the opener; one still running then is left to
// finish on its own and the message counts as handed over.
TMailHandOffResult HandMailToOpener(const TMailHandOffMessage& message,
                                    std::chrono::milliseconds wait);

}  // namespace hostinfo
