/*
 * Turns UTF-8 text into single bytes by decoding two-byte sequences and looking them up in a table
 * of Polish letters.
 */
#pragma once
// Polish texts of the tests written readably in UTF-8 and compared as the code page 1250 bytes
// that the language tables hold.

#include <string>
#include <string_view>

inline std::string Cp1250(std::string_view utf8) {
    struct Letter {
        unsigned code;
        char byte;
    };
    static constexpr Letter kLetters[] = {
        {0x0105, '\xb9'}, {0x0107, '\xe6'}, {0x0119, '\xea'}, {0x0142, '\xb3'}, {0x0144, '\xf1'},
        {0x00f3, '\xf3'}, {0x015b, '\x9c'}, {0x017a, '\x9f'}, {0x017c, '\xbf'}, {0x0104, '\xa5'},
        {0x0106, '\xc6'}, {0x0118, '\xca'}, {0x0141, '\xa3'}, {0x0143, '\xd1'}, {0x00d3, '\xd3'},
        {0x015a, '\x8c'}, {0x0179, '\x8f'}, {0x017b, '\xaf'}};
    std::string result;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        auto lead = static_cast<unsigned char>(utf8[i]);
        // ASCII is copied as it is, and so is a lead byte at the very end with nothing after it.
        if (lead < 0x80 || i + 1 >= utf8.size()) {
            result += utf8[i];
            continue;
        }
        // Bytes C4 85 give 4 << 6 | 5 = 0x105, found in the table as B9. Longer sequences are not
        // decoded, so the text must stay below U+0800.
        unsigned code = ((lead & 0x1fu) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3fu);
        // Stays when the letter is not in the table.
        char byte = '?';
        for (const Letter& letter : kLetters)
            if (letter.code == code) byte = letter.byte;
        result += byte;
    }
    return result;
}
