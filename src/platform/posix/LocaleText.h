#pragma once
// Separator characters of the C library's locale data, as one byte of the ANSI code page.

#include <string>

namespace hostinfo {

// The separator Text (one byte, or one UTF-8 character) as an ANSI character: an ASCII character
// as it is, any no-break or thin space as the no-break space 0xA0, a right single quotation mark
// as the apostrophe, other Latin-1 characters as their code, a single byte of a legacy code set
// as it is. Fallback for an empty text and for everything else.
char AnsiSeparator(const std::string& text, char fallback);
// The separator that a strftime format ("%d.%m.%Y", "%H:%M:%S", "%D") puts between its first
// two fields; Fallback when it has none.
char FormatSeparator(const std::string& format, char fallback);

}  // namespace hostinfo
