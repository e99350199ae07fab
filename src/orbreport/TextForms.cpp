/*
 * Turns ANSI and UTF-8 text into the forms the output needs: plain UTF-8, escaped text for a
 * terminal, CSV fields and HTML, and also shortens text by bytes or by characters. Code points are
 * read with WineText::ReadUtf8, and a byte it refuses is dealt with alone so that the rest of the
 * text is still read. EscapedUtf8 is the base of ShownFileName, Utf8TerminalText and CsvField,
 * which differ in the controls they keep and in how they show a bad byte.
 */
#include "TextForms.h"

#include <filesystem>

#include "WineText.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The code point that starts at Text[I], advancing I past it; a byte that starts no valid
// sequence (overlong, surrogate, beyond U+10FFFF, cut short) is U+FFFD and one byte long.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    if (const auto cp = WineText::ReadUtf8(text, i)) return *cp;
    // Without this step the loops of the callers would stand still on a refused byte.
    ++i;
    return kReplacement;
}

std::string ValidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) WineText::AppendUtf8(out, NextCodePoint(text, i));
    return out;
}

bool IsPrintableAscii(char c) {
    // A byte from 0x80 up fails whether char is signed, where it is negative, or unsigned, where
    // it is above 0x7E.
    return c >= 0x20 && c < 0x7F;
}

bool IsAscii(std::string_view text) {
    unsigned char any = 0;
    // Gathers the bits of all bytes, so a single one with the top bit set decides: 0x41 | 0xC3 is
    // 0xC3, which is not below 0x80. An empty text counts as ASCII.
    for (const char c : text) any |= static_cast<unsigned char>(c);
    return any < 0x80;
}

bool IsHtmlControl(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp < 0xA0);
}

void AppendHex(std::string& out, unsigned value, int digits) {
    static const char hex[] = "0123456789ABCDEF";
    // The highest digit comes first: 0x9B gives 9B with 2 digits and 009B with 4.
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += hex[(value >> shift) & 0xF];
}

void AppendByteEscape(std::string& out, unsigned char byte) {
    out += "\\x";
    AppendHex(out, byte, 2);
}

// UTF-8 Text with each control character for which Keep says no escaped; a byte that is no valid
// UTF-8 is "\xHH" when Bytes is set, U+FFFD otherwise.
template <typename Keep>
std::string EscapedUtf8(std::string_view text, bool bytes, Keep keep) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        // A run of printable ASCII, the most of any report text, stands as it is.
        while (i < text.size() && IsPrintableAscii(text[i])) ++i;
        if (i > start) {
            out.append(text.substr(start, i - start));
            continue;
        }
        const auto cp = WineText::ReadUtf8(text, i);
        if (!cp) {
            if (bytes) AppendByteEscape(out, static_cast<unsigned char>(text[start]));
            else WineText::AppendUtf8(out, kReplacement);
            // Passes over the refused byte only; the bytes after it are tried again as the start
            // of a sequence.
            i = start + 1;
        } else if (IsHtmlControl(*cp) && !keep(*cp)) {
            if (*cp < 0x80) {
                AppendByteEscape(out, static_cast<unsigned char>(*cp));
            } else {
                out += "\\u";
                AppendHex(out, static_cast<unsigned>(*cp), 4);
            }
        } else {
            out.append(text.substr(start, i - start));
        }
    }
    return out;
}

bool KeepNone(char32_t) {
    return false;
}

}  // namespace

std::string Utf8OfAnsi(std::string_view text) {
    // Every ANSI code page keeps ASCII as it is.
    if (IsAscii(text)) return std::string(text);
    return WineText::Utf8FromAnsi(text);
}

// Host paths are UTF-8 on both systems (HostPath.h).
std::string Utf8OfFileName(const std::string& name) {
    return ValidUtf8(name);
}

std::string ShownFileName(const std::string& name) {
    // Bad bytes are shown as \xHH and not as U+FFFD, so that two names differing only in such
    // bytes still look different.
    return EscapedUtf8(name, true, KeepNone);
}

std::string TerminalText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Goes byte by byte and assumes no encoding, so bytes from 0x80 up pass as they are. Tabs and
    // line breaks are escaped too, which keeps the result on one line.
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) AppendByteEscape(out, u);
        else out += c;
    }
    return out;
}

std::string Utf8TerminalText(std::string_view text) {
    return EscapedUtf8(text, false, KeepNone);
}

std::string ShortenedText(std::string_view text, std::size_t limit) {
    constexpr std::string_view kCut = " ... ";
    // The limit counts bytes. One below 10, twice the length of the cut, leaves the text whole.
    if (text.size() <= limit || limit < 2 * kCut.size()) return std::string(text);
    // Cut at UTF-8 character starts, so that valid UTF-8 stays valid.
    const auto characterStart = [&](std::size_t i) {
        while (i > 0 && i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
        return i;
    };
    // For 100 bytes of ASCII and a limit of 21, the head is (21 - 5) / 2 = 8 bytes and the tail
    // starts at 100 - (21 - 5 - 8) = 92, which makes 8 + 5 + 8 = 21. The tail is worked out from
    // the head after its cut has moved, so it takes over the bytes the head gave up.
    const std::size_t head = characterStart((limit - kCut.size()) / 2);
    const std::size_t tail = characterStart(text.size() - (limit - kCut.size() - head));
    return std::string(text.substr(0, head)) + std::string(kCut) + std::string(text.substr(tail));
}

std::size_t Utf8Length(std::string_view text) {
    std::size_t count = 0;
    // Bytes of the form 10xxxxxx continue a character and are not counted, so C3 A9 is one.
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

std::string Utf8Truncated(std::string_view text, std::size_t limit) {
    // A limit of 0 means no limit.
    if (limit == 0 || Utf8Length(text) <= limit) return std::string(text);
    std::size_t i = 0;
    // One place is kept for the "~": "abcdef" with a limit of 4 gives "abc~".
    for (std::size_t kept = 0; kept + 1 < limit; ++kept) NextCodePoint(text, i);
    return std::string(text.substr(0, i)) + "~";
}

std::string HtmlOfUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size();) {
        const char32_t cp = NextCodePoint(text, i);
        // A continue in a case goes on with the next character of the loop; only the default
        // reaches the code below the switch.
        switch (cp) {
            case '&':
                out += "&amp;";
                continue;
            case '<':
                out += "&lt;";
                continue;
            case '>':
                out += "&gt;";
                continue;
            case '"':
                out += "&quot;";
                continue;
            case '\'':
                out += "&#39;";
                continue;
            case '\t':
            case '\n':
                out += static_cast<char>(cp);
                continue;
            case '\r':
                out += '\n';
                // Takes CR LF as one line break, so "a\r\nb" does not gain an empty line.
                if (i < text.size() && text[i] == '\n') ++i;
                continue;
            default:
                break;
        }
        if (cp < 0x80 && !IsHtmlControl(cp)) {
            out += static_cast<char>(cp);
            continue;
        }
        static const char digits[] = "0123456789ABCDEF";
        // Digits are found lowest first and put in front: U+00E9 gives 9, then E, and so "&#xE9;".
        // What is written is therefore ASCII alone and does not depend on the encoding of the
        // page.
        char32_t shown = IsHtmlControl(cp) ? kReplacement : cp;
        std::string hex;
        do {
            hex.insert(hex.begin(), digits[shown & 0xF]);
            shown >>= 4;
        } while (shown);
        out += "&#x" + hex + ";";
    }
    return out;
}

std::string HtmlOfAnsi(std::string_view text) {
    return HtmlOfUtf8(Utf8OfAnsi(text));
}

std::string CsvField(std::string_view cell) {
    std::string text = EscapedUtf8(cell, false, [](char32_t cp) {
        return cp == '\t' || cp == '\r' || cp == '\n';
    });
    // A spreadsheet may take a cell starting with one of these as a formula; the apostrophe makes
    // it text, so "-5" becomes "'-5". It goes in before the quoting, so that it stands inside the
    // quotes.
    if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos)
        text.insert(text.begin(), '\'');
    // One pass, not a search of the four characters at every place.
    bool quoted = !text.empty() && (text.front() == ' ' || text.back() == ' ');
    for (std::size_t i = 0; !quoted && i < text.size(); ++i)
        quoted = text[i] == ',' || text[i] == '"' || text[i] == '\r' || text[i] == '\n';
    if (!quoted) return text;
    std::string out = "\"";
    for (char c : text) {
        // A quote inside a quoted field is doubled: a"b is written as "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}
