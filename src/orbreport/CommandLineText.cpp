#include "CommandLineText.h"

#include <cstdio>

#include "AnsiCodePage.h"
#include "WineText.h"

namespace {

void AppendUtf16(std::u16string& out, char32_t code) {
    if (code < 0x10000) {
        out += static_cast<char16_t>(code);
    } else {
        code -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (code >> 10));
        out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    }
}

}  // namespace

std::string CodePageTextOf(std::string_view text) {
    std::string out;
    std::u16string run;
    const auto flush = [&] {
        if (run.empty()) return;
        out += Utf16ToAnsi(run);
        run.clear();
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (const auto code = WineText::ReadUtf8(text, i)) {
            AppendUtf16(run, *code);
            continue;
        }
        flush();
        out += text[i++];
    }
    flush();
    return out;
}

std::string UnkeptCharactersNote(const std::u32string& characters, unsigned codePage) {
    if (characters.empty()) return {};
    std::string names;
    std::u32string named;
    for (const char32_t character : characters) {
        if (named.find(character) != std::u32string::npos) continue;
        named += character;
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
        names += (names.empty() ? "" : ", ") + std::string(code);
    }
    return std::to_string(characters.size()) + " character(s) of the subject and description " +
           "are not in code page " + std::to_string(codePage) + " and became \"?\": " + names;
}
