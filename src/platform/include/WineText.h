#pragma once
// Text as the Windows side of a Wine prefix holds it (UTF-16 code units in the registry, UTF-8
// names in the host's file system) against our 8-bit text in the ANSI code page in use
// (AnsiCodePage). Portable: used by the Wine hive parser and by the Linux back ends of the
// registry, paths, window titles and mail hand-off.

#include <optional>
#include <string>
#include <string_view>

namespace WineText {

// The code page in use from UTF-16 code units: every unit that it cannot show (a surrogate pair
// counts as one character) becomes '?'. Byte values a code page leaves undefined (in 1252: 0x81,
// 0x8D, 0x8F, 0x90, 0x9D) stand for the code points of the same number, as in Windows.
std::string AnsiFromUtf16(std::u16string_view text);
// UTF-16 code units from the code page in use; always succeeds.
std::u16string Utf16FromAnsi(std::string_view text);

// UTF-8 from the code page in use (host file names, the desktop's programs, report exports); a
// lone surrogate of a system conversion becomes U+FFFD, so the result is always valid UTF-8.
std::string Utf8FromAnsi(std::string_view text);
// Appends the UTF-8 bytes of Code point to Out.
void AppendUtf8(std::string& out, char32_t codePoint);
// Appends the UTF-16 code units of Code point (a surrogate pair beyond U+FFFF) to Out.
void AppendUtf16(std::u16string& out, char32_t codePoint);
// The code page in use from UTF-8 (host file names, window titles), through Utf16FromUtf8 and
// AnsiFromUtf16: a character the code page lacks becomes '?'.
std::string AnsiFromUtf8(std::string_view text);
// UTF-16 code units from UTF-8; a byte that does not start a valid sequence counts as the code
// point of its own value, so every host name has an answer.
std::u16string Utf16FromUtf8(std::string_view text);
// The code point of the valid UTF-8 sequence at Text[I] (I < size), I moved past it; none, I
// unchanged, when no valid sequence starts there (overlong, surrogate, beyond U+10FFFF, cut short).
std::optional<char32_t> ReadUtf8(std::string_view text, std::size_t& i);

// The upper-case form of a UTF-16 code unit, as the registry and the Windows file system compare
// names: ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic letters; other units unchanged.
char16_t UpCase(char16_t unit);
// Names equal when compared without case in the sense of UpCase.
bool SameTextNoCase(std::u16string_view a, std::u16string_view b);
// The name with every unit put through UpCase (a key for maps of names without case).
std::u16string UpCaseText(std::u16string_view text);

}  // namespace WineText
