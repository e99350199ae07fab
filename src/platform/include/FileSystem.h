#pragma once
// Files as the programs see them: host paths, or Windows paths as the registry holds them.

#include <string>

#include "HostRoots.h"

// The separator the system puts between folder and file names.
char PathDelimiter();
// True when Path names an existing file (a folder does not count). Windows paths (a drive letter,
// backslashes) are mapped to host files first, through the Wine prefix of Roots on Linux.
bool FileExists(const std::string& path, const THostRoots& roots = THostRoots::System());
// True when the host path Path names a regular file (links followed) that the system keeps from
// being written: no write permission for its owner on Linux (mode 444), the read-only attribute
// on Windows.
bool IsReadOnlyFile(const std::string& path);
// A host path in the form the functions that take file names as the registry holds them
// (FileExists, the version API) take it. Linux: unchanged, as those functions take host paths as
// they are. Windows: in the ANSI code page in use, for their "A" calls; a character the code page
// lacks becomes '?'.
std::string CodePageFileName(const std::string& path);
// A host path as 8-bit text in the ANSI code page in use, to be shown or put in a report; a
// character the code page lacks becomes '?'. Linux: converted from UTF-8. Windows: unchanged.
std::string HostPathText(const std::string& path);
