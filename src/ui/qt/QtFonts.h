#pragma once
// The fonts the core asks for as Qt fonts.

#include <QFont>

#include "NativeTypes.h"

// Font at its pixel height with its style bits. The classic dialog fonts the stored windows name
// ("MS Sans Serif", "Microsoft Sans Serif", "MS Shell Dlg", "Tahoma") become the first present of
// the metric-alike free fonts, at the largest pixel size not above the asked one whose average
// letter width is at most the designed font's, so that texts fit the places designed for them.
QFont QtFontOf(const TFontSpec& font);
