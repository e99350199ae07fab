/*
 * Keeps the program-wide cursor and passes clipboard text through the code page conversion.
 */
#include "Screen.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>

#include "QtText.h"

namespace {

int g_cursor = crDefault;

}  // namespace

void SetScreenCursor(int cursor) {
    if (cursor == g_cursor) return;
    // Qt stacks override cursors, so the old one is popped before another is pushed; at most one
    // of ours is ever on the stack.
    if (g_cursor != crDefault) QGuiApplication::restoreOverrideCursor();
    g_cursor = cursor;
    if (cursor == crHourGlass) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else g_cursor = crDefault;
}

int ScreenCursor() { return g_cursor; }

void ClipboardSetText(const std::string& text) {
    QGuiApplication::clipboard()->setText(ToQString(text));
}

std::string ClipboardText() { return FromQString(QGuiApplication::clipboard()->text()); }
