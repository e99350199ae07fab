#pragma once
// Files as the programs see them: host paths, or Windows paths as the registry holds them.

#include <string>

#include "HostRoots.h"

// The separator the system puts between folder and file names.
char PathDelimiter();
// True when Path names an existing file (a folder does not count). Windows paths (a drive letter,
// backslashes) are mapped to host files first, through the Wine prefix of Roots on Linux.
bool FileExists(const std::string& path, const THostRoots& roots = THostRoots::System());
// A host path as 8-bit text in the ANSI code page in use, to be shown or put in a report; a
// character the code page lacks becomes '?'. Linux: converted from UTF-8. Windows: unchanged.
std::string HostPathText(const std::string& path);
