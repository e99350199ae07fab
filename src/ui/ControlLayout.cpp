#include "ControlLayout.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "Control.h"

namespace {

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

}  // namespace

TRect AnchoredBounds(const TAnchorRule& rule, uint32_t anchors, TSize parentSize) {
    const TRect& r = rule.Bounds;
    const auto [left, width] = Anchor(r.Left, r.Width, rule.ParentSize.Width, parentSize.Width,
                                      anchors & (1u << akLeft), anchors & (1u << akRight));
    const auto [top, height] = Anchor(r.Top, r.Height, rule.ParentSize.Height, parentSize.Height,
                                      anchors & (1u << akTop), anchors & (1u << akBottom));
    return {left, top, width, height};
}

namespace {

// Gives Control its place for Align in Area and takes that place out of Area. The control's
// own size is read back after placing, as size limits may have kept it from the asked size.
void Place(TControl& control, TAlign align, TArea& area) {
    switch (align) {
        case alTop:
            control.PlaceAt({area.Left, area.Top, area.Width(), control.Height()});
            area.Top += control.Height();
            break;
        case alBottom:
            control.PlaceAt({area.Left, area.Bottom - control.Height(), area.Width(),
                             control.Height()});
            area.Bottom -= control.Height();
            break;
        case alLeft:
            control.PlaceAt({area.Left, area.Top, control.Width(), area.Height()});
            area.Left += control.Width();
            break;
        case alRight:
            control.PlaceAt({area.Right - control.Width(), area.Top, control.Width(),
                             area.Height()});
            area.Right -= control.Width();
            break;
        case alClient: control.PlaceAt({area.Left, area.Top, area.Width(), area.Height()}); break;
        case alNone: break;
    }
}

// Controls of one alignment are stacked in the order of their positions: the one nearest the
// side it is aligned to goes first.
bool PlacedBefore(TAlign align, const TRect& a, const TRect& b) {
    switch (align) {
        case alTop: return a.Top < b.Top;
        case alBottom: return a.Bottom() > b.Bottom();
        case alLeft: return a.Left < b.Left;
        case alRight: return a.Right() > b.Right();
        default: return false;
    }
}

}  // namespace

void AlignControls(TControl& parent) {
    if (parent.InState(csLoading)) return;
    std::vector<TControl*> controls;
    for (TControl* control : parent.Controls())
        if (control->Visible() && !control->InState(csLoading)) controls.push_back(control);
    const TRect rect = parent.AlignRect();
    TArea area{rect.Left, rect.Top, rect.Right(), rect.Bottom()};
    for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient}) {
        std::vector<TControl*> row;
        for (TControl* control : controls)
            if (control->Align() == align) row.push_back(control);
        std::stable_sort(row.begin(), row.end(), [align](TControl* a, TControl* b) {
            return PlacedBefore(align, a->BoundsRect(), b->BoundsRect());
        });
        for (TControl* control : row) Place(*control, align, area);
    }
    for (TControl* control : controls)
        if (control->Align() == alNone && control->AnchorRule().Recorded)
            control->PlaceAt(AnchoredBounds(control->AnchorRule(), control->Anchors,
                                            parent.ClientSize()));
}
