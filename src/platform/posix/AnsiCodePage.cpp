// The code page of the user's locale, as Wine chooses it, and Latin-1 for code pages without a
// table of ours.

#include "AnsiCodePage.h"

#include <cstdlib>

namespace {

// The locale that rules character handling: the first of the variables that is set and not
// empty, as the C library reads them.
std::string_view UserLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"})
        if (const char* value = std::getenv(variable); value && *value) return value;
    return {};
}

}  // namespace

unsigned SystemAnsiCodePage() {
    static const unsigned codePage = AnsiCodePageOfLocale(UserLocaleName());
    return codePage;
}

std::u16string SystemAnsiToUtf16(std::string_view text, unsigned /*codePage*/) {
    std::u16string result;
    result.reserve(text.size());
    for (const char c : text) result += char16_t(static_cast<unsigned char>(c));
    return result;
}

std::string SystemUtf16ToAnsi(std::u16string_view text, unsigned /*codePage*/) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // A surrogate pair is one character that Latin-1 lacks.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF)
            ++i;
        result += unit <= 0xFF ? static_cast<char>(unit) : '?';
    }
    return result;
}
