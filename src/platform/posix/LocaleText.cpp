/*
 * Reduces the separators of C library locale data to one byte each. A format is scanned for the
 * first literal character after a field, and that character goes through the same conversion as a
 * separator given directly. Whatever has no single-byte form here ends as the caller's fallback.
 */
#include "LocaleText.h"

#include <cstdint>
#include <optional>

namespace hostinfo {

namespace {

// The code point of Text when it is exactly one UTF-8 encoded character.
std::optional<uint32_t> SingleUtf8Character(const std::string& text) {
    // Text must not be empty; AnsiSeparator deals with lengths 0 and 1 before it calls this.
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    uint32_t code = 0;
    // The lead byte fixes the length. 0xC0 and 0xC1 could only start overlong forms and 0x80 to
    // 0xBF only continue a character, so they are refused.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return std::nullopt;
    }
    if (text.size() != length) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        // Each further byte adds six bits: E2 80 AF gives 0x2, then 0x80, then 0x202F, the narrow
        // no-break space.
        code = (code << 6) | (next & 0x3F);
    }
    return code;
}

bool IsSpace(uint32_t code) {
    return code == 0xA0 || code == 0x202F || code == 0x2007 || (code >= 0x2000 && code <= 0x200A);
}

}  // namespace

char AnsiSeparator(const std::string& text, char fallback) {
    if (text.empty()) return fallback;
    const auto first = static_cast<unsigned char>(text[0]);
    // A lone byte is taken to be in the target code page already and is not decoded.
    if (text.size() == 1) return static_cast<char>(first);
    const auto code = SingleUtf8Character(text);
    if (!code) return fallback;
    if (IsSpace(*code)) return '\xA0';
    if (*code == 0x2019 || *code == 0x02BC) return '\'';
    if (*code >= 0xA1 && *code <= 0xFF) return static_cast<char>(*code);
    return fallback;
}

char FormatSeparator(const std::string& format, char fallback) {
    std::size_t i = 0;
    bool afterField = false;
    while (i < format.size()) {
        if (format[i] == '%') {
            ++i;
            // Skips padding flags and the E and O modifiers, so "%-d" and "%Od" are read as the
            // field "d".
            while (i < format.size() && std::string("_-0^#EO").find(format[i]) != std::string::npos)
                ++i;
            if (i >= format.size()) break;
            switch (format[i]) {
                // These conversions stand for several fields and bring their own separator: "%D"
                // is "%m/%d/%y", "%F" is "%Y-%m-%d".
                case 'D':
                    return '/';
                case 'F':
                    return '-';
                case 'T':
                case 'R':
                case 'r':
                    return ':';
                default:
                    break;
            }
            ++i;
            afterField = true;
            continue;
        }
        const auto byte = static_cast<unsigned char>(format[i]);
        std::size_t length = 1;
        if (byte >= 0xF0)
            length = 4;
        else if (byte >= 0xE0)
            length = 3;
        else if (byte >= 0xC0)
            length = 2;
        // Literals before the first field do not count, and blanks are passed over: "%d. %m. %Y"
        // gives the dot. The whole UTF-8 character is handed on, not just its first byte.
        if (afterField && byte != ' ') return AnsiSeparator(format.substr(i, length), fallback);
        i += length;
    }
    return fallback;
}

}  // namespace hostinfo
