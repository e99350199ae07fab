#pragma once
// Placement of the controls a control encloses: aligned controls share its client area, the
// others keep their distances to the sides they are anchored to.

#include <cstdint>

#include "NativeTypes.h"

class TControl;

// Where a control stood when its bounds were last set by its definition or by the program, and
// the size of its parent's client area at that moment. Anchored controls keep to it.
struct TAnchorRule {
    TRect Bounds;
    TSize ParentSize;
    bool Recorded = false;
};

// The bounds of a control with Anchors (TAnchorKind bits) and Rule once its parent's client
// area has become ParentSize: anchored on both sides of an axis it stretches, on the far side
// only it moves, on neither side it keeps the proportion of its centre.
TRect AnchoredBounds(const TAnchorRule& rule, uint32_t anchors, TSize parentSize);

// Places the visible controls enclosed in Parent: alTop, alBottom, alLeft, alRight, then
// alClient share Parent's AlignRect in that order; unaligned controls follow their anchor rules.
void AlignControls(TControl& parent);
