#pragma once
// Placement of the controls a control encloses: aligned controls share its client area, the
// others keep their distances to the sides they are anchored to; and the size of a control
// that follows its text.

#include <QRect>
#include <QSize>
#include <cstdint>
#include <functional>

class QWidget;
class TControl;

// Where a control stood when its bounds were last set by its definition or by the program, and
// the size of its parent's client widget at that moment. Anchored controls keep to it.
struct TAnchorRule {
    QRect Bounds;
    QSize ParentSize;
    bool Recorded = false;
};

// The bounds of a control with Anchors (TAnchorKind bits) and Rule once its parent's client
// widget has become ParentSize: anchored on both sides of an axis it stretches, on the far side
// only it moves, on neither side it keeps the proportion of its centre.
QRect AnchoredBounds(const TAnchorRule& rule, uint32_t anchors, QSize parentSize);

// Places the visible controls enclosed in Parent's client widget: alTop, alBottom, alLeft,
// alRight, then alClient share Parent's AlignRect in that order; unaligned controls follow their
// anchor rules.
void AlignControls(TControl& parent);

// Realigns Parent's enclosed controls whenever its client widget is resized (installed once).
void WatchClientResizes(TControl& parent);

// The control that encloses the controls placed in Client, or none.
TControl* ControlOfClient(const QWidget* client);
// The control whose widget is Widget, or none.
TControl* ControlOfWidget(const QWidget* widget);
void BindControlWidget(QWidget* widget, TControl* control);

// Calls Changed after Widget's font changed, also when inherited from an enclosing widget.
void WatchFontChanges(QWidget* widget, std::function<void()> changed);
