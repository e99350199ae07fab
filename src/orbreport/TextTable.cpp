/*
 * Prepares cell texts and lays out lines in columns. Add raises the column widths as lines come in
 * and Write pads with the widths as they then stand, so lines must be added before it. The header
 * is simply the first line, and widths count characters, not bytes.
 */
#include "TextTable.h"

#include <algorithm>
#include <ostream>

#include "TextForms.h"

std::string Flattened(const std::string& text) {
    std::string flat = text;
    for (char& c : flat)
        if (c == '\r' || c == '\n' || c == '\t') c = ' ';
    return Utf8TerminalText(flat);
}

std::string TableCell(const std::string& text) {
    return Utf8Truncated(Flattened(text), kCellLimit);
}

// The number of columns is taken before the header is moved away.
TTextTable::TTextTable(std::vector<std::string> header) : widths_(header.size()) {
    Add(std::move(header));
}

void TTextTable::Add(std::vector<std::string> line) {
    const std::size_t measured = line.size() == widths_.size() ? line.size() : 1;
    for (std::size_t c = 0; c < measured && c < line.size(); ++c)
        widths_[c] = std::max(widths_[c], Utf8Length(line[c]));
    lines_.push_back(std::move(line));
}

void TTextTable::Write(std::ostream& out) const {
    for (const auto& line : lines_) {
        std::string text;
        for (std::size_t c = 0; c < line.size(); ++c) {
            text += line[c];
            // Width 8, cell of 5 characters: 8 - 5 + 2 = 5 blanks.
            if (c + 1 < line.size())
                text += std::string(widths_[c] - Utf8Length(line[c]) + 2, ' ');
        }
        while (!text.empty() && text.back() == ' ') text.pop_back();
        out << text << "\n";
    }
}
