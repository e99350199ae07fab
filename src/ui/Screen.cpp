#include "Screen.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>

#include "Cp1252.h"
#include "ShellOpen.h"

namespace {

int g_cursor = crDefault;

// The desktop's own "open" action, through the platform layer.
bool DefaultShellOpen(const std::string& target) {
    return ShellOpenTarget(target, 0).Started;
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
