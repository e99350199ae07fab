#include "TextForms.h"

#include <filesystem>

#include "WineText.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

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

// The code point that starts at Text[I], advancing I past it; a byte that starts no valid
// sequence (overlong, surrogate, beyond U+10FFFF, cut short) is U+FFFD and one byte long.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, minimum = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    if (i + static_cast<std::size_t>(extra) >= text.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

std::string ValidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) AppendUtf8(out, NextCodePoint(text, i));
    return out;
}

bool IsHtmlControl(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp < 0xA0);
}

}  // namespace

std::string Utf8OfAnsi(std::string_view text) { return WineText::Utf8FromAnsi(text); }

std::string Utf8OfFileName(const std::string& name) {
    const std::u8string u8 = std::filesystem::path(name).u8string();
    return ValidUtf8(std::string_view(reinterpret_cast<const char*>(u8.data()), u8.size()));
}

std::size_t Utf8Length(std::string_view text) {
    std::size_t count = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

std::string Utf8Truncated(std::string_view text, std::size_t limit) {
    if (limit == 0 || Utf8Length(text) <= limit) return std::string(text);
    std::size_t i = 0;
    for (std::size_t kept = 0; kept + 1 < limit; ++kept) NextCodePoint(text, i);
    return std::string(text.substr(0, i)) + "~";
}

std::string HtmlOfUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size();) {
        const char32_t cp = NextCodePoint(text, i);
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

std::string CsvField(std::string_view text) {
    const bool quoted = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                        (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quoted) return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}
