/*
 * Scales lengths by a ratio in whole numbers, and rectangles by their edges.
 */
#include "ScreenScale.h"

int32_t TScreenScale::Length(int32_t length) const {
    if (!Changes()) return length;
    // The product needs 64 bits. At 120 over 96, 2 gives (240 + 48) / 96 = 3, and -2 gives -3.
    const int64_t product = int64_t{length} * Multiplier;
    const int64_t half = Divisor / 2;
    return static_cast<int32_t>(product >= 0 ? (product + half) / Divisor
                                             : -((-product + half) / Divisor));
}

TRect TScreenScale::Edges(const TRect& rect) const {
    const int32_t left = Length(rect.Left), top = Length(rect.Top);
    return {left, top, Length(rect.Left + rect.Width) - left, Length(rect.Top + rect.Height) - top};
}
