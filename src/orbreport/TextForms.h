#pragma once
// The forms report texts take on their way out of orbreport: UTF-8 for CSV and JSON, escaped
// ASCII for HTML, quoted fields for CSV.

#include <string>
#include <string_view>

// UTF-8 of 8-bit Text in the ANSI code page in use.
std::string Utf8OfAnsi(std::string_view text);
// UTF-8 of a file name as the host's file system gives it; bytes that are no valid UTF-8 become
// U+FFFD, so the result is always valid.
std::string Utf8OfFileName(const std::string& name);
// Number of characters of valid UTF-8 Text.
std::size_t Utf8Length(std::string_view text);
// Text, valid UTF-8, cut to at most Limit characters, the last of them "~" when it was cut.
std::string Utf8Truncated(std::string_view text, std::size_t limit);

// HTML (and SVG) character data or attribute value for UTF-8 Text, itself pure ASCII: "&", "<",
// ">", the double quote and the apostrophe as references, every character beyond ASCII as a
// numeric reference, line breaks (CR LF, CR, LF) as LF, other control characters as U+FFFD.
std::string HtmlOfUtf8(std::string_view text);
// The same for 8-bit Text in the ANSI code page in use.
std::string HtmlOfAnsi(std::string_view text);

// One CSV field: as it is, or in double quotes with its quotes doubled when it holds a comma, a
// quote, a line break or leading or trailing blanks.
std::string CsvField(std::string_view text);
