#pragma once
// Process-wide services of the window layer: screen cursor, clipboard and the shell's "open".

#include <functional>
#include <string>

// Cursor identifiers.
inline constexpr int crDefault = 0;
inline constexpr int crHourGlass = -11;

// Shows Cursor over every window of the program (crHourGlass or crDefault).
void SetScreenCursor(int cursor);
int ScreenCursor();

// Replaces the clipboard's contents with plain Text.
void ClipboardSetText(const std::string& text);
std::string ClipboardText();

// Opens a document or address with the desktop's default program; true when it was started.
using TShellOpenFunc = std::function<bool(const std::string& target)>;
// Installs the opener and gives back the one it replaces; an empty function restores the default.
TShellOpenFunc SetShellOpenFunc(TShellOpenFunc func);
bool ShellOpen(const std::string& target);
