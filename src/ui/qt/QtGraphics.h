#pragma once
// How the core's colours and cursors show on Qt widgets.

#include <QColor>
#include <QPalette>
#include <optional>

#include "Graphics.h"

class QWidget;

// The colour Color shows as. A system colour takes the palette colour of its role; where the
// colour serves a second role (button face also as window background, window text also as
// text on a base), asking for that role gives the palette's colour of that role. clDefault
// gives an invalid colour; clNone a transparent one.
QColor ColorToQColor(TColor color, QPalette::ColorRole role = QPalette::NoRole);
// The palette role a control's Color paints: Base for edits and text areas, Button for buttons
// and drop-down lists, the widget's background role otherwise.
QPalette::ColorRole BackgroundRoleOf(const QWidget& widget);
// Paints the background of the widget, a top-level window or a control (also one not yet
// placed in its parent), in Color (clDefault: leaves it as it is).
void ApplyBackgroundColor(QWidget& widget, TColor color, bool window);
// Draws the widget's text in Color (clDefault: leaves it as it is).
void ApplyTextColor(QWidget& widget, TColor color);
// The shape Cursor shows as; none for crDefault and for cursors the table lacks.
std::optional<Qt::CursorShape> CursorShapeOf(TCursor cursor);
