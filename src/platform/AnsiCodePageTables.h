#pragma once
// The character tables of the single-byte Windows code pages that the program converts itself.

namespace ansitables {

// The characters of the bytes 0x80..0xFF of one code page; bytes below 0x80 are ASCII.
struct THighHalf {
    unsigned CodePage;
    char16_t Chars[128];
};

inline constexpr int kHighHalfCount = 9;
// Code pages 1250 to 1258, in this order.
extern const THighHalf kHighHalves[kHighHalfCount];

}  // namespace ansitables
