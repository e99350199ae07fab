#pragma once
// The text forms the probes print, the same on every system.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

// Text with printable ASCII kept and every other byte (and the backslash) as \xHH.
inline std::string Escaped(std::string_view text) {
    std::string out;
    for (const unsigned char ch : text) {
        if (ch >= 0x20 && ch < 0x7F && ch != '\\') {
            out += static_cast<char>(ch);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", ch);
            out += hex;
        }
    }
    return out;
}

// Bytes as upper-case hexadecimal digits, two per byte.
inline std::string Hex(const void* data, std::size_t length) {
    std::string hex;
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (std::size_t i = 0; i < length; ++i) {
        char two[4];
        std::snprintf(two, sizeof two, "%02X", bytes[i]);
        hex += two;
    }
    return hex;
}
