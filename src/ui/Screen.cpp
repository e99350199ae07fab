#include "Screen.h"

#include <QClipboard>
#include <QCursor>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

#include "Cp1252.h"

namespace {

int g_cursor = crDefault;

bool DefaultShellOpen(const std::string& target) {
    return QDesktopServices::openUrl(QUrl::fromUserInput(ToQString(target)));
}

TShellOpenFunc& ShellOpenSlot() {
    static TShellOpenFunc func = DefaultShellOpen;
    return func;
}

}  // namespace

void SetScreenCursor(int cursor) {
    if (cursor == g_cursor) return;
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

TShellOpenFunc SetShellOpenFunc(TShellOpenFunc func) {
    TShellOpenFunc old = std::move(ShellOpenSlot());
    ShellOpenSlot() = func ? std::move(func) : TShellOpenFunc(DefaultShellOpen);
    return old;
}

bool ShellOpen(const std::string& target) { return ShellOpenSlot()(target); }
