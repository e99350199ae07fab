#pragma once
// Where the Windows side of this machine lives: the Wine prefix and the mapping of Windows paths
// (a drive letter and backslashes) to files of the host.

#include <optional>
#include <string>

// The prefix folder without a trailing slash: the override set for tests, else $WINEPREFIX
// (when set and not empty), else ~/.wine. None when that folder does not exist.
std::optional<std::string> WinePrefix();
// Makes Prefix the prefix for this process (tests); an empty text goes back to the environment.
// A folder that does not exist stands for "no prefix".
void SetWinePrefixOverride(const std::string& prefix);
// A host path for a Windows path such as "C:\Program Files\x.exe" (text in the ANSI code page):
// <prefix>/dosdevices/c:/Program Files/x.exe, through the prefix's drive link (drive letter in
// lower case), the names converted to UTF-8. Windows names are case-insensitive and host names
// are not: a component that does not exist as written is matched without case against its
// folder's entries (the first in byte order when several match); "." and ".." are resolved,
// a trailing backslash is kept. A component that matches nothing is kept as written, so the
// result then names a missing file.
// Paths without a drive letter (relative paths, host paths) and every path when there is no
// prefix only get their backslashes turned into slashes.
std::string HostPathOf(const std::string& windowsPath);
// The host path of the file Name (8-bit text) in the host folder Folder, which ends with its
// separator: Name converted to UTF-8 and, when no entry has that exact name, the first entry (in
// byte order) that matches it without case as Windows names do; Name as written when none does.
// Windows: Folder and Name joined, the file system ignoring case itself.
std::string HostPathInFolder(const std::string& folder, const std::string& name);
