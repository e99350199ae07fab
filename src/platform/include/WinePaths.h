#pragma once
// Where the Windows side of this machine lives: the Wine prefix and the mapping of Windows paths
// (a drive letter and backslashes) to files of the host.

#include <optional>
#include <string>

#include "HostRoots.h"

// The prefix folder without a trailing slash: Roots.WinePrefix when given, else $WINEPREFIX
// (when set and not empty), else ~/.wine. None when that folder does not exist, and always on
// Windows.
std::optional<std::string> WinePrefix(const THostRoots& roots = THostRoots::System());
// A host path for a Windows path such as "C:\Program Files\x.exe" (text in the ANSI code page):
// <prefix>/dosdevices/c:/Program Files/x.exe, through the prefix's drive link (drive letter in
// lower case), the names converted to UTF-8. Windows names are case-insensitive and host names
// are not: a component that does not exist as written is matched without case against its
// folder's entries (the first in byte order when several match); "." and ".." are resolved,
// a trailing backslash is kept. A component that matches nothing is kept as written, so the
// result then names a missing file.
// Paths without a drive letter (relative paths, host paths) and every path when there is no
// prefix only get their backslashes turned into slashes. The prefix is that of Roots.
std::string HostPathOf(const std::string& windowsPath,
                       const THostRoots& roots = THostRoots::System());
// The host path of the file Name (8-bit text) in the host folder Folder, which ends with its
// separator: Name converted to UTF-8 and, when no entry has that exact name, the first entry (in
// byte order) that matches it without case as Windows names do; Name as written when none does.
// Windows: Folder and Name joined, the file system ignoring case itself.
std::string HostPathInFolder(const std::string& folder, const std::string& name);
