#pragma once
// Text a user gives on the command line or in a --body-file, on its way into the report's 8-bit
// text: UTF-8 on both systems (Windows: the UTF-16 command line as UTF-8), converted through the
// one conversion into the code page in use.

#include <string>
#include <string_view>

// Text in the code page in use: each valid UTF-8 sequence through Utf16ToAnsi (a character the
// code page lacks becomes "?" and is noted by the TUnkeptCharacters in place); a byte that starts
// no valid sequence is taken as the code-page character it already is.
std::string CodePageTextOf(std::string_view text);
// "N character(s) ... became "?": U+XXXX, ..." for the characters a conversion could not keep
// (each named once, in the order met); empty when there are none.
std::string UnkeptCharactersNote(const std::u32string& characters, unsigned codePage);
