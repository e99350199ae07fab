#pragma once
// Name and version of the operating system.

#include <string>

#include "SystemInfo.h"

// "Windows XP (Build 2600: Service Pack 2)" and the like from a Windows version record; on a
// system that is not Windows the host's own name and version, read under Roots.
std::string GetOSVersionText(const THostRoots& roots = THostRoots::System());
// The Windows name and version of a version record.
std::string FormatOSVersionText(const TOSVersionRecord& record);
