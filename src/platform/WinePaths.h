#pragma once
// Where the Windows side of this machine lives: the Wine prefix and the mapping of Windows paths
// (a drive letter and backslashes) to files of the host.

#include <optional>
#include <string>

// The prefix folder: the override set for tests, else $WINEPREFIX, else ~/.wine. None when that
// folder does not exist.
std::optional<std::string> WinePrefix();
// Makes Prefix the prefix for this process (tests); an empty text goes back to the environment.
void SetWinePrefixOverride(const std::string& prefix);
// A host path for a Windows path such as "C:\Program Files\x.exe", through the prefix's
// dosdevices links; paths without a drive letter only get their backslashes turned into slashes.
std::string HostPathOf(const std::string& windowsPath);
