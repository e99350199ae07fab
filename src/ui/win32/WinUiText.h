#pragma once
// The one crossing between the program's 8-bit text, in the ANSI code page in use
// (AnsiCodePage.h), and the UTF-16 of the "W" functions; and the crossing of host paths, which
// the platform layer hands to the file system as the system's own ANSI code page.

#include <optional>
#include <string>
#include <string_view>

// Decodes 8-bit text in the ANSI code page in use.
std::wstring ToWide(std::string_view text);
// Encodes for the ANSI code page in use; a character the code page lacks becomes '?'.
std::string FromWide(std::wstring_view text);

// A host path as the system's "A" functions take it, in UTF-16.
std::wstring HostPathToWide(std::string_view path);
// A path the user chose as the system's "A" functions take it; none when a character of it is
// missing from the system's code page (such a path cannot reach the file system unchanged).
std::optional<std::string> HostPathFromWide(std::wstring_view path);
