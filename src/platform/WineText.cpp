#include "WineText.h"

#include <cstdint>

#include "AnsiCodePage.h"

namespace WineText {

// Expects a code point up to 0x10FFFF. Above 0xFFFF it writes a surrogate pair: 0x1F600 less
// 0x10000 is 0xF600, giving 0xD83D and 0xDE00.
void AppendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out += static_cast<char16_t>(cp);
    } else {
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
}

// Checks neither surrogates nor the upper limit, so callers must pass a valid code point. 0xE9
// becomes the bytes C3 A9.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string AnsiFromUtf16(std::u16string_view text) {
    return Utf16ToAnsi(text);
}

std::u16string Utf16FromAnsi(std::string_view text) {
    return AnsiToUtf16(text);
}

std::string Utf8FromAnsi(std::string_view text) {
    const std::u16string units = AnsiToUtf16(text);
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t cp = units[i];
        // A pair is joined and its second half skipped by the ++i: 0xD83D 0xDE00 gives 0x1F600.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF)
            cp = 0x10000 + ((cp - 0xD800) << 10) + (units[++i] - 0xDC00);
        else if (cp >= 0xD800 && cp <= 0xDFFF)
            cp = 0xFFFD;  // a lone surrogate has no UTF-8 form
        AppendUtf8(out, cp);
    }
    return out;
}

std::string AnsiFromUtf8(std::string_view text) {
    return Utf16ToAnsi(Utf16FromUtf8(text));
}

// The index must lie inside the text. It moves past the sequence only on success; on failure it
// stays put, and the caller must advance it.
std::optional<char32_t> ReadUtf8(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    // The last continuation byte sits at i + extra, so a sequence cut off by the end of the text
    // is refused before it is read.
    if (i + extra >= text.size()) return std::nullopt;
    for (int k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (next & 0x3F);
    }
    // The minimum refuses overlong forms: C0 80 decodes to 0, below 0x80.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    i += 1 + extra;
    return cp;
}

std::u16string Utf16FromUtf8(std::string_view text) {
    std::u16string out;
    // Enough for the whole result, since no sequence yields more units than it has bytes.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (const auto cp = ReadUtf8(text, i))
            AppendUtf16(out, *cp);
        else
            out += static_cast<char16_t>(static_cast<unsigned char>(text[i++]));
    }
    return out;
}

char16_t UpCase(char16_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') ? static_cast<char16_t>(c - 0x20) : c;
    if (c < 0x100) {
        if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 0x20);
        if (c == 0xFF) return 0x178;
        if (c == 0xB5) return 0x39C;  // micro sign, as Windows' table has it
        return c;
    }
    if (c < 0x180) {
        // Latin Extended-A: pairs of upper (even) and lower (odd), except two runs the other way.
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
            return (c % 2 == 0) ? static_cast<char16_t>(c - 1) : c;
        // Without this line the odd ones here would be lowered to an unrelated neighbour.
        if (c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
        if (c == 0x178) return c;
        return (c % 2 == 1) ? static_cast<char16_t>(c - 1) : c;
    }
    if (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) return static_cast<char16_t>(c - 0x20);
    // Final sigma shares its capital with 0x3C3; subtracting 0x20 would give 0x3A2 instead.
    if (c == 0x3C2) return 0x3A3;
    if (c >= 0x430 && c <= 0x44F) return static_cast<char16_t>(c - 0x20);
    if (c >= 0x450 && c <= 0x45F) return static_cast<char16_t>(c - 0x50);
    return c;
}

bool SameTextNoCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && UpCase(a[i]) != UpCase(b[i])) return false;
    return true;
}

std::u16string UpCaseText(std::u16string_view text) {
    std::u16string out(text);
    for (auto& c : out) c = UpCase(c);
    return out;
}

}  // namespace WineText
