#pragma once
// Aligned columns for a terminal, as "orbreport summary" and "orbreport groups" write them.

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

// A table cell other than a file name holds at most this many characters, so that one long
// value keeps the rest legible.
constexpr std::size_t kCellLimit = 32;

// UTF-8 Text for one cell: line breaks and tabs, which would tear the table apart, as blanks,
// other control characters escaped.
std::string Flattened(const std::string& text);
// The same, cut to kCellLimit characters.
std::string TableCell(const std::string& text);

// The table's lines, kept until all are known, since every column is as wide as its widest
// cell. A line of fewer cells than the header is written as it is and measures only its first.
class TTextTable {
public:
    explicit TTextTable(std::vector<std::string> header);
    void Add(std::vector<std::string> line);
    void Write(std::ostream& out) const;

private:
    std::vector<std::vector<std::string>> lines_;
    std::vector<std::size_t> widths_;
};
