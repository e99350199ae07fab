/*
 * Cuts, searches, converts and splits strings with plain functions that keep no state between
 * calls. Out-of-range positions and counts are clamped or answered with 0 or an empty string,
 * while HexToInt rejects bad input by throwing.
 */
#include "TagGenUtils.h"

#include <limits>

#include "RtlErrors.h"
#include "TextScan.h"

namespace taglib {

// Calling this repeatedly walks a list: with "=" as separator, "a=b=c" gives the token "a" and
// leaves "b=c" in S. An empty separator counts as not found.
void ExtractToken(std::string& s, const std::string& sep, std::string& token) {
    const std::size_t at = sep.empty() ? std::string::npos : s.find(sep);
    if (at == std::string::npos) {
        token = std::move(s);
        s.clear();
        return;
    }
    token.assign(s, 0, at);
    s.erase(0, at + sep.size());
}

char FirstChar(const std::string& s, char defaultChar) { return s.empty() ? defaultChar : s[0]; }

bool IsBlank(const char* data, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i)
        if (static_cast<unsigned char>(data[i]) > ' ') return false;
    return true;
}

bool IsBlank(std::string_view s) { return IsBlank(s.data(), s.size()); }

int64_t PosFrom(const std::string& sub, const std::string& s, int64_t from) {
    if (sub.empty()) return 0;
    if (from < 1) from = 1;
    if (from > static_cast<int64_t>(s.size())) return 0;
    // The search is 0-based, the interface 1-based: "a" in "banana" from 3 starts at index 2, hits
    // index 3 and gives 4.
    const std::size_t at = s.find(sub, static_cast<std::size_t>(from - 1));
    return at == std::string::npos ? 0 : static_cast<int64_t>(at) + 1;
}

std::string CopyAfter(const std::string& s, int64_t n) {
    if (n <= 0) return s;
    if (n >= static_cast<int64_t>(s.size())) return {};
    return s.substr(static_cast<std::size_t>(n));
}

std::string LeftStr(const std::string& s, int64_t n) {
    if (n <= 0) return {};
    return s.substr(0, static_cast<std::size_t>(n));
}

std::string RightStr(const std::string& s, int64_t n) {
    if (n <= 0) return {};
    if (n >= static_cast<int64_t>(s.size())) return s;
    return s.substr(s.size() - static_cast<std::size_t>(n));
}

int32_t HexToInt(const std::string& s) {
    // Up to 32 bits are accepted; values above 7FFFFFFF wrap to negative numbers.
    uint64_t value = 0;
    bool valid = !s.empty();
    for (char ch : s) {
        const int digit = HexDigitValue(ch);
        if (digit < 0) {
            valid = false;
            break;
        }
        value = value * 16 + static_cast<uint64_t>(digit);
        // Checked after each digit, so the 64-bit value cannot overflow however long S is.
        // FFFFFFFF passes and becomes -1.
        if (value > std::numeric_limits<uint32_t>::max()) {
            valid = false;
            break;
        }
    }
    if (!valid) throw EConvertError("'" + s + "' is not a valid integer value");
    return static_cast<int32_t>(static_cast<uint32_t>(value));
}

int LineBreakLength(std::string_view s, int64_t i) {
    const char ch = CharAt(s, i);
    if (ch != '\r' && ch != '\n') return 0;
    const char next = CharAt(s, i + 1);
    // Two equal characters are two separate breaks, so LF LF gives 1.
    return (next == '\r' || next == '\n') && next != ch ? 2 : 1;
}

void SplitLines(const std::string& text, std::vector<std::string>& lines) {
    lines.clear();
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch != '\r' && ch != '\n') continue;
        lines.emplace_back(text, start, i - start);
        // Only CR LF is taken as a pair here; LF CR ends two lines, unlike in LineBreakLength.
        if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // Text after the last break is a line too, but "a" followed by LF gives just "a".
    if (start < text.size()) lines.emplace_back(text, start);
}

}  // namespace taglib
