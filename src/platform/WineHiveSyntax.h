#pragma once
// The line syntax of Wine's registry files (see WineHive.h), shared by the reader that builds a
// whole tree (TWineHive) and the one that indexes key headers and reads keys on demand
// (TWineHiveIndex), so both read every line alike. It follows Wine's server (server/registry.c:
// load_keys, load_key, load_value, get_data_type, parse_hex; server/unicode.c: parse_strW).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "TextScan.h"
#include "WineHive.h"

namespace WineHiveSyntax {

constexpr std::string_view kHeader = "WINE REGISTRY Version 2";
constexpr int kMaxLinkDepth = 16;

inline bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}
inline std::size_t SkipSpaces(std::string_view text, std::size_t pos) {
    while (pos < text.size() && IsSpace(text[pos])) ++pos;
    return pos;
}

// Wine's parse_strW: the escaped text from Pos up to the unescaped EndChar, each UTF-16 unit
// handed to Put. Gives the position after EndChar, or npos when EndChar never comes.
template <typename TPut>
std::size_t DecodeEscaped(std::string_view src, std::size_t pos, char endChar, TPut&& put) {
    while (pos < src.size() && src[pos] != endChar) {
        if (src[pos] == '\\') {
            ++pos;
            if (pos >= src.size()) break;
            const char c = src[pos];
            char16_t simple = 0;
            switch (c) {
                case 'a':
                    simple = u'\a';
                    break;
                case 'b':
                    simple = u'\b';
                    break;
                case 'e':
                    simple = 0x1B;
                    break;
                case 'f':
                    simple = u'\f';
                    break;
                case 'n':
                    simple = u'\n';
                    break;
                case 'r':
                    simple = u'\r';
                    break;
                case 't':
                    simple = u'\t';
                    break;
                case 'v':
                    simple = u'\v';
                    break;
                default:
                    break;
            }
            if (simple) {
                put(simple);
                ++pos;
                continue;
            }
            if (c == 'x') {
                ++pos;
                if (pos >= src.size() || !IsHexDigit(src[pos])) {
                    put(u'x');
                    continue;
                }
                unsigned value = 0;
                for (int k = 0; k < 4 && pos < src.size() && IsHexDigit(src[pos]); ++k)
                    value = value * 16 + HexDigitValue(src[pos++]);
                put(static_cast<char16_t>(value));
                continue;
            }
            if (c >= '0' && c <= '7') {
                unsigned value = 0;
                for (int k = 0; k < 3 && pos < src.size() && src[pos] >= '0' && src[pos] <= '7';
                     ++k)
                    value = value * 8 + (src[pos++] - '0');
                put(static_cast<char16_t>(value));
                continue;
            }
            // Any other escaped character stands for itself (\\, \", \[, \]).
        }
        put(static_cast<char16_t>(static_cast<unsigned char>(src[pos++])));
    }
    if (pos >= src.size()) return std::string_view::npos;
    return pos + 1;
}

// DecodeEscaped into Out (cleared first).
std::size_t ParseEscaped(std::string_view src, std::size_t pos, char endChar, std::u16string& out);

// The hive's place from a comment line ";; All keys relative to ..."; false for other lines.
bool ReadRelativeComment(std::string_view item, std::u16string& place);
// The architecture from a global option line's text after '#' ("arch=win64"); false for others.
bool ReadGlobalOption(std::string_view option, std::string& arch);
// Seconds since 1970 after the closing bracket of a key line; false when the line has none.
bool ReadKeyTime(std::string_view afterBracket, int64_t& seconds);
// A key option line's text after '#' ("link", "class=...") applied to Key.
void ReadKeyOption(std::string_view option, TWineKey& key, std::string& problem);

// Reads a text line by line; value lines may continue on the lines after them.
class TLineReader {
public:
    explicit TLineReader(std::string_view text) : text_(text) {}

    // The next line without its line end; false at the end of the text.
    bool NextLine(std::string_view& line) {
        if (pos_ >= text_.size()) return false;
        std::size_t end = text_.find('\n', pos_);
        if (end == std::string_view::npos) end = text_.size();
        line = text_.substr(pos_, end - pos_);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        pos_ = end + 1;
        ++lineNo_;
        return true;
    }
    // Where the next line starts, and the 1-based number of the line read last.
    std::size_t Position() const { return pos_; }
    int LineNumber() const { return lineNo_; }
    void Seek(std::size_t pos, int lineNumberBefore) {
        pos_ = pos;
        lineNo_ = lineNumberBefore;
    }

    // A value line ('@' or '"' first): fills Value, reading its continuation lines. False with
    // Problem set when Wine would refuse the value.
    bool ReadValue(std::string_view text, TWineValue& value, std::string& problem);
    // Only the continuation lines of a value line, read past as ReadValue would, without keeping
    // the value.
    void SkipValue(std::string_view text);

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    int lineNo_ = 0;
};

}  // namespace WineHiveSyntax
