/*
 * Passes cursor, input and clipboard requests to the native application, remembering the last
 * cursor so that repeated requests for it are dropped.
 */
#include "Screen.h"

#include "NativeApplication.h"

namespace {

int g_cursor = crDefault;

}  // namespace

void SetScreenCursor(int cursor) {
    // Any other identifier counts as the default.
    if (cursor != crHourGlass) cursor = crDefault;
    if (cursor == g_cursor) return;
    g_cursor = cursor;
    NativeApp().SetScreenCursor(cursor);
}

int ScreenCursor() { return g_cursor; }

void DiscardPendingInput() { NativeApp().DiscardPendingInput(); }

void ClipboardSetText(const std::string& text) { NativeApp().SetClipboardText(text); }

std::string ClipboardText() { return NativeApp().ClipboardText(); }
