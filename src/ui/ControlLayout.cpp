/*
 * Works out where the controls inside a client widget go and moves their Qt widgets there. Widgets
 * carry a pointer to their control in a dynamic property, by which AlignControls finds the
 * controls among the client's children. Aligned controls cut their places from a shrinking
 * rectangle, and unaligned ones get bounds computed from their anchor rule. An event filter on the
 * client widget repeats the pass after a resize.
 */
#include "ControlLayout.h"

#include <QEvent>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "Control.h"

namespace {

constexpr const char* kControlProperty = "orbControl";
constexpr const char* kClientProperty = "orbClientOf";

// Realigns the enclosed controls when the watched client widget is resized.
class TResizeWatcher : public QObject {
public:
    // As a child of the client, the watcher is deleted with it. The parent control is held by
    // reference and must outlive the client's resize events.
    TResizeWatcher(TControl& parent, QWidget* client) : QObject(client), parent_(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) AlignControls(parent_);
        return QObject::eventFilter(watched, event);
    }

private:
    TControl& parent_;
};

class TFontWatcher : public QObject {
public:
    TFontWatcher(QWidget* widget, std::function<void()> changed)
        : QObject(widget), changed_(std::move(changed)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool result = QObject::eventFilter(watched, event);
        if (event->type() == QEvent::FontChange) changed_();
        return result;
    }

private:
    std::function<void()> changed_;
};

TControl* ControlIn(const QWidget* widget, const char* property) {
    if (!widget) return nullptr;
    // An unset property gives null. The pointer must have been stored from a TControl*, not from a
    // derived type, because void* keeps no type to adjust by.
    return static_cast<TControl*>(widget->property(property).value<void*>());
}

// Rounded A * B / C, halves away from zero.
int MulDiv(int a, int b, int c) {
    // The product is formed in double, so it cannot overflow int. C must not be 0; Anchor returns
    // earlier in that case.
    return static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}

// One axis of AnchoredBounds.
std::pair<int, int> Anchor(int pos, int length, int oldParent, int newParent, bool nearSide,
                           bool farSide) {
    // Take pos 10 and length 80 in a parent that grows from 100 to 150. Both sides give {10, 130},
    // the far side {60, 80}, the near side {10, 80}. With neither, the centre 50 moves to 75,
    // which gives {35, 80}.
    const int delta = newParent - oldParent;
    if (nearSide && farSide) return {pos, std::max(length + delta, 0)};
    if (farSide) return {pos + delta, length};
    if (nearSide || oldParent <= 0) return {pos, length};
    // The same truncated half is added and subtracted, so an unchanged parent size returns pos
    // exactly, also for odd lengths.
    return {MulDiv(pos + length / 2, newParent, oldParent) - length / 2, length};
}

// The part of the client area not yet taken, right and bottom exclusive.
struct TArea {
    int Left, Top, Right, Bottom;
    // Earlier controls may take more than there was; the size then stays at 0 instead of turning
    // negative.
    int Width() const { return std::max(Right - Left, 0); }
    int Height() const { return std::max(Bottom - Top, 0); }
};

// Gives Control its place for Align in Area and takes that place out of Area. The control's
// own size is read back after placing, as size limits may have kept it from the asked size.
void Place(TControl& control, TAlign align, TArea& area) {
    QWidget* widget = control.Widget();
    switch (align) {
        case alTop:
            widget->setGeometry(area.Left, area.Top, area.Width(), widget->height());
            area.Top += widget->height();
            break;
        case alBottom:
            widget->setGeometry(area.Left, area.Bottom - widget->height(), area.Width(),
                                widget->height());
            area.Bottom -= widget->height();
            break;
        case alLeft:
            widget->setGeometry(area.Left, area.Top, widget->width(), area.Height());
            area.Left += widget->width();
            break;
        case alRight:
            widget->setGeometry(area.Right - widget->width(), area.Top, widget->width(),
                                area.Height());
            area.Right -= widget->width();
            break;
        case alClient:
            // Nothing is taken from the area here, so several alClient controls get the same
            // rectangle and lie on top of each other.
            widget->setGeometry(area.Left, area.Top, area.Width(), area.Height());
            break;
        case alNone: break;
    }
}

// Controls of one alignment are stacked in the order of their positions: the one nearest the
// side it is aligned to goes first.
bool PlacedBefore(TAlign align, const QRect& a, const QRect& b) {
    switch (align) {
        case alTop: return a.top() < b.top();
        // Far edges are compared, the larger first: top 80 with height 20 ends at 100 and goes
        // before top 50 with height 30, which ends at 80.
        case alBottom: return a.top() + a.height() > b.top() + b.height();
        case alLeft: return a.left() < b.left();
        case alRight: return a.left() + a.width() > b.left() + b.width();
        default: return false;
    }
}

}  // namespace

// Computes from the recorded bounds, not the current ones, so rounding does not add up over many
// resizes and a control squeezed to 0 regains its length.
QRect AnchoredBounds(const TAnchorRule& rule, uint32_t anchors, QSize parentSize) {
    const QRect& r = rule.Bounds;
    const auto [left, width] = Anchor(r.left(), r.width(), rule.ParentSize.width(),
                                      parentSize.width(), anchors & (1u << akLeft),
                                      anchors & (1u << akRight));
    const auto [top, height] = Anchor(r.top(), r.height(), rule.ParentSize.height(),
                                      parentSize.height(), anchors & (1u << akTop),
                                      anchors & (1u << akBottom));
    return {left, top, width, height};
}

void AlignControls(TControl& parent) {
    QWidget* client = parent.ClientWidget();
    if (!client || parent.InState(csLoading)) return;
    std::vector<TControl*> controls;
    for (QObject* child : client->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // A child that is a window of its own is positioned on the screen, not in the client area.
        if (!widget || widget->isWindow()) continue;
        TControl* control = ControlOfWidget(widget);
        if (control && control->Visible() && !control->InState(csLoading))
            controls.push_back(control);
    }
    const QRect rect = parent.AlignRect();
    // QRect::right() and bottom() name the last pixel inside, so the exclusive edges are built
    // from the sizes.
    TArea area{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
    for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient}) {
        std::vector<TControl*> row;
        for (TControl* control : controls)
            if (control->Align() == align) row.push_back(control);
        // Equal positions keep the order of the client's children, which makes repeated passes
        // give the same stacking.
        std::stable_sort(row.begin(), row.end(), [align](TControl* a, TControl* b) {
            return PlacedBefore(align, a->Widget()->geometry(), b->Widget()->geometry());
        });
        for (TControl* control : row) Place(*control, align, area);
    }
    // Anchors refer to the whole client widget, the size the rule was recorded with, and not to
    // AlignRect.
    for (TControl* control : controls)
        if (control->Align() == alNone && control->AnchorRule().Recorded)
            control->Widget()->setGeometry(
                AnchoredBounds(control->AnchorRule(), control->Anchors, client->size()));
}

void WatchClientResizes(TControl& parent) {
    QWidget* client = parent.ClientWidget();
    // The property set below doubles as the mark that a watcher is already installed.
    if (!client || ControlOfClient(client)) return;
    client->setProperty(kClientProperty, QVariant::fromValue(static_cast<void*>(&parent)));
    client->installEventFilter(new TResizeWatcher(parent, client));
}

TControl* ControlOfClient(const QWidget* client) { return ControlIn(client, kClientProperty); }
TControl* ControlOfWidget(const QWidget* widget) { return ControlIn(widget, kControlProperty); }

void BindControlWidget(QWidget* widget, TControl* control) {
    if (widget) widget->setProperty(kControlProperty, QVariant::fromValue(static_cast<void*>(control)));
}

// Widget must not be null. Each call adds another watcher, which Qt deletes together with the
// widget.
void WatchFontChanges(QWidget* widget, std::function<void()> changed) {
    widget->installEventFilter(new TFontWatcher(widget, std::move(changed)));
}
