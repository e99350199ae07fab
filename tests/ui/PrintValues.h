#pragma once
// Rectangles, sizes and fonts as the window tests' failure messages show them.

#include <ostream>

#include "NativeTypes.h"

inline void PrintTo(const TRect& rect, std::ostream* out) {
    *out << "{" << rect.Left << ", " << rect.Top << ", " << rect.Width << ", " << rect.Height << "}";
}

inline void PrintTo(const TSize& size, std::ostream* out) {
    *out << "{" << size.Width << ", " << size.Height << "}";
}

inline void PrintTo(const TFontLook& font, std::ostream* out) {
    *out << "{" << font.Name << ", " << font.PixelHeight << ", style " << font.Style << "}";
}
