#pragma once
// Modal message boxes for warnings, errors, information and questions.
//
// The box itself is a replaceable function. Until the window layer installs the real one (or a
// test installs a scripted responder), the default writes "Caption: Text" to standard error and
// answers Cancel (2), so a question asked without a window is answered "no".

#include <functional>
#include <string>

// The kind of a message, which picks the icon; any other value shows no icon.
enum TMsgKind : int { mkWarning = 0, mkError = 1, mkInformation = 2, mkConfirmation = 3 };

// Message-box flags: one button set plus one icon.
inline constexpr unsigned kMbOk = 0;
inline constexpr unsigned kMbOkCancel = 1;
inline constexpr unsigned kMbYesNo = 4;
inline constexpr unsigned kMbIconError = 16;
inline constexpr unsigned kMbIconQuestion = 32;
inline constexpr unsigned kMbIconWarning = 48;
inline constexpr unsigned kMbIconInformation = 64;

// Identifiers of the button that closed a box.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;

// Shows a modal box and answers the identifier of the button that closed it.
using TMessageBoxFunc =
    std::function<int(const std::string& text, const std::string& caption, unsigned flags)>;

// Installs the message box and gives back the one it replaces; an empty function restores the
// default.
TMessageBoxFunc SetMessageBoxFunc(TMessageBoxFunc func);

// The icon flag of Kind.
unsigned MsgKindIconFlag(TMsgKind kind);

// A message with an OK button.
void ShowMsg(const std::string& text, const std::string& caption, TMsgKind kind);
// True only when the user pressed OK.
bool ConfirmOkCancel(const std::string& text, const std::string& caption, TMsgKind kind);
// True only when the user pressed Yes.
bool AskYesNo(const std::string& text, const std::string& caption, TMsgKind kind);
