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
// The same for a name shown to a person (a terminal, a CSV or JSON cell): every byte that is no
// valid UTF-8, and every control character, as "\xHH", so that the name leads back to its file.
std::string ShownFileName(const std::string& name);
// 8-bit Text with its control characters (below 32, and 127) as "\xHH", safe on a terminal.
std::string TerminalText(std::string_view text);
// The same for valid UTF-8 Text, the control characters U+0080 to U+009F too, as "\u0085".
std::string Utf8TerminalText(std::string_view text);
// Text cut in its middle to at most about Limit bytes, " ... " marking the cut, the start and the
// end kept (a message's place stands at its end).
std::string ShortenedText(std::string_view text, std::size_t limit);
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

// One CSV field of UTF-8 Text: control characters but TAB, CR and LF as Utf8TerminalText gives
// them; an apostrophe before a text starting with "=", "+", "-", "@", TAB or CR, which a
// spreadsheet program would take for a formula; then as it is, or in double quotes with its
// quotes doubled when it holds a comma, a quote, a line break or leading or trailing blanks.
std::string CsvField(std::string_view text);
