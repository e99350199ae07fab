#pragma once
// Designed lengths at the screen's pixels per inch: a window laid out at one resolution shows
// the same at another, every length multiplied by the screen's pixels per inch over the
// designed ones.

#include <cstdint>

#include "NativeTypes.h"

// Multiplier over divisor; a divisor of 0 or a multiplier equal to it changes nothing.
struct TScreenScale {
    int32_t Multiplier = 96;
    int32_t Divisor = 96;

    bool Changes() const { return Divisor > 0 && Multiplier > 0 && Multiplier != Divisor; }
    // Length times Multiplier over Divisor, rounded half away from zero.
    int32_t Length(int32_t length) const;
    // The rectangle with its edges scaled, so that controls side by side stay side by side.
    TRect Edges(const TRect& rect) const;
};
