#pragma once
// The keys the core handles itself, offered to it before the focused widget sees them.

#include <QObject>
#include <optional>

#include "NativeTypes.h"

class QKeyEvent;

// The core's key for Event: Tab (Backtab as Shift+Tab), Enter (also the keypad's), Escape,
// Space, the arrows, and the letters A-Z, each with its modifiers; none for any other key.
std::optional<TKeyPress> KeyPressOf(const QKeyEvent& event);

// The application-wide filter: a key the core handles goes to the INativeEvents of the native
// object the focused widget belongs to (the nearest one up the parent chain); a key answered
// true is consumed, so the widget never sees it and Qt's own focus chain never acts on Tab.
// Qt's shortcuts are kept off such keys, so that the core sees them as key presses first.
class TQtKeyFilter : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
