/*
 * Converts UTF-8 in runs gathered as UTF-16, passing other bytes through unchanged, and words the
 * note on characters the code page lacked.
 */
#include "CommandLineText.h"

#include "AnsiCodePage.h"
#include "WineText.h"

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
            WineText::AppendUtf16(run, *code);
            continue;
        }
        // The run goes out before the single byte, or that byte would overtake the characters read
        // ahead of it.
        flush();
        out += text[i++];
    }
    flush();
    return out;
}

std::string UnkeptCharactersNote(const std::u32string& characters, unsigned codePage) {
    if (characters.empty()) return {};
    const std::string names = UnkeptCharacterNames(characters);
    return std::to_string(characters.size()) + " character(s) of the subject and description " +
           "are not in code page " + std::to_string(codePage) + " and became \"?\": " + names;
}
