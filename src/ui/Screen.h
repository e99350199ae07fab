#pragma once
// Process-wide services of the window layer: screen cursor and clipboard.

#include <string>

// Cursor identifiers.
inline constexpr int crDefault = 0;
inline constexpr int crHourGlass = -11;

// Shows Cursor over every window of the program (crHourGlass or crDefault).
void SetScreenCursor(int cursor);
int ScreenCursor();

// Drops the keys and clicks the user made while the program was busy, instead of acting on
// them late.
void DiscardPendingInput();

// Replaces the clipboard's contents with plain Text.
void ClipboardSetText(const std::string& text);
std::string ClipboardText();
