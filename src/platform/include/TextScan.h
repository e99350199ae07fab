#pragma once
// Small text scanning helpers shared by every reader of outside text.

#include <string>
#include <string_view>
#include <vector>

// The value of a hexadecimal digit (either case), or -1 for any other character.
constexpr int HexDigitValue(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

constexpr bool IsHexDigit(char ch) {
    return HexDigitValue(ch) >= 0;
}

// Text cut at every Separator: "a,,b" gives "a", "", "b"; an empty text gives one empty item.
std::vector<std::string> SplitText(std::string_view text, char separator);
