#pragma once
// Where a report document holds each item line: the offset of every "SLI" element's text of each
// domain's "Items", so that something found in a line can be shown at its line and column.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Per domain, in document order, the offset in Text of each item line's first character. Text
// is a whole report document (it loaded as "orbreport check" loads it); comments, processing
// instructions and declarations are passed over.
std::vector<std::vector<std::size_t>> ItemTextOffsets(const std::string& text);

// The offset in Text of character Index of the line whose escaped text starts at Start: a
// reference ("&amp;", "&#xB9;") is one character of the line.
std::size_t OffsetInLine(const std::string& text, std::size_t start, std::size_t index);

// Line and column (from 1) of Offset in Text, line breaks counted as the library counts them.
struct TTextPlace {
    int64_t Line = 1;
    int64_t Column = 1;
};
TTextPlace PlaceOf(const std::string& text, std::size_t offset);
