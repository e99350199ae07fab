#pragma once
// The fonts the core asks for as Qt fonts.

#include <QFont>

#include "NativeTypes.h"

// Font at its pixel height with its style bits. The classic dialog fonts the stored windows name
// ("MS Sans Serif", "Microsoft Sans Serif", "MS Shell Dlg", "Tahoma") become the first present of
// the metric-alike free fonts (Liberation Sans, Arial, Nimbus Sans). These are wider than the
// font the windows were designed with, so they are narrowed (a horizontal stretch) until their
// letters are on average no wider than the designed font's: texts fit the places designed for
// them, and the height of characters and lines stays the asked one.
QFont QtFontOf(const TFontLook& font);

// Makes Font the application's font while it lives, and gives back the one before. Only the
// font a QFont() or a widget made meanwhile starts with changes: the widgets already made are
// not told, so none of them lays its text out again.
class TQtApplicationFontScope {
public:
    explicit TQtApplicationFontScope(const QFont& font);
    ~TQtApplicationFontScope();
    TQtApplicationFontScope(const TQtApplicationFontScope&) = delete;
    TQtApplicationFontScope& operator=(const TQtApplicationFontScope&) = delete;

private:
    QFont previous_;
};
