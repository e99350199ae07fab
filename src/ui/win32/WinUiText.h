#pragma once
// The one crossing between the program's 8-bit text, in the ANSI code page in use
// (AnsiCodePage.h), and the UTF-16 of the "W" functions; and the crossing of host paths, which
// the platform layer holds as UTF-8 (HostPath.h), so that a name keeps every letter.

#include <optional>
#include <string>
#include <string_view>

// Decodes 8-bit text in the ANSI code page in use.
std::wstring ToWide(std::string_view text);
// Encodes for the ANSI code page in use; a character the code page lacks becomes '?'.
std::string FromWide(std::wstring_view text);

// A host path (UTF-8) in UTF-16.
std::wstring HostPathToWide(std::string_view path);
// A path the user chose as a host path (UTF-8); none when it holds a lone surrogate, which no
// UTF-8 text can carry.
std::optional<std::string> HostPathFromWide(std::wstring_view path);
