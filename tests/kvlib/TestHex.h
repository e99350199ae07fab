#pragma once
// Decodes the hexadecimal build settings handed to the tests.

#include <string>

#include "KvGenUtils.h"

inline std::string FromHex(const std::string& hex) {
    std::string text;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        text += static_cast<char>(HexToIntDef(hex.substr(i, 2), 0));
    return text;
}
