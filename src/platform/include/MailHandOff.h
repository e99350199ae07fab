#pragma once
// Handing a composed message to the user's mail program: Simple MAPI on Windows, the desktop's
// mail opener (xdg-email) elsewhere.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "TopLevelWindows.h"

inline constexpr const char* kMapiLibrary = "MAPI32.DLL";
inline constexpr const char* kMapiSendMailEntry = "MAPISendMail";

// Recipient classes with the values of Simple MAPI.
enum class TMailRecipientClass : uint32_t { To = 1, Cc = 2, Bcc = 3 };

struct TMailRecipient {
    TMailRecipientClass Class = TMailRecipientClass::To;
    std::string Name;  // an address or a name the mail program resolves
};

struct TMailHandOffMessage {
    std::vector<TMailRecipient> Recipients;  // in the order given to the mail program
    std::string Subject;
    std::string Body;
    // One attachment when AttachmentPath is not empty; AttachmentName is the name it carries.
    std::string AttachmentPath;
    std::string AttachmentName;
};

enum class TMailHandOffResult {
    HandedOver,       // the mail program took the message
    LibraryMissing,   // no mail interface on this computer
    FunctionMissing,  // the mail library lacks its send function
    CallFailed        // the mail program refused or the user cancelled
};

// Simple MAPI flags of a send with the mail program's dialog.
inline constexpr uint32_t kMapiLogonUI = 0x1;
inline constexpr uint32_t kMapiNewSession = 0x2;
inline constexpr uint32_t kMapiDialog = 0x8;

// Hands Message to the mail program and waits until it answers; with ShowDialog the program shows
// the composed message first, its windows owned by the application's main window (MainWindow.h).
// Goes through the hand-off in use: the one put in place by a TMailHandOffOverride, else
// SystemMailHandOff.
TMailHandOffResult HandMailToMailProgram(const TMailHandOffMessage& message, bool showDialog);

// Whether the system's hand-off carries Message's body whole. Windows: always. Linux: while the
// mailto: link that xdg-email makes of the message fits in one program argument; a longer body
// never reaches the mail program.
bool HandOffCarriesBody(const TMailHandOffMessage& message);

// The system's own hand-off, Parent owning the mail program's windows. Windows: Simple MAPI with
// MAPI_LOGON_UI | MAPI_NEW_SESSION | MAPI_DIALOG for ShowDialog, MAPI32.DLL loaded through
// LibraryLoader() for this one call. Linux: xdg-email started with an argument vector, no shell,
// the texts converted from the ANSI code page to UTF-8, the body's lines ended with LF as the
// link's body expects them; a recipient or attachment that starts with a dash, which it would
// take for an option, is refused as CallFailed. An xdg-email still running after a few seconds
// (a mail program started by it that stays in the foreground) is left to finish on its own and
// the message counts as handed over.
TMailHandOffResult SystemMailHandOff(const TMailHandOffMessage& message, bool showDialog,
                                     TWindowHandle parent);

using TMailHandOff = std::function<TMailHandOffResult(const TMailHandOffMessage& message,
                                                      bool showDialog, TWindowHandle parent)>;

// Puts HandOff in use for the lifetime of this object, then restores the one before it.
class TMailHandOffOverride {
public:
    explicit TMailHandOffOverride(TMailHandOff handOff);
    ~TMailHandOffOverride();
    TMailHandOffOverride(const TMailHandOffOverride&) = delete;
    TMailHandOffOverride& operator=(const TMailHandOffOverride&) = delete;

private:
    TMailHandOff previous_;
};
