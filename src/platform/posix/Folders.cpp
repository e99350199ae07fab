// The Windows folders of the Wine prefix and the folder for temporary files.

#include <cstdlib>

#include "SystemInfo.h"
#include "WinePaths.h"

std::string WindowsFolder() {
    return WinePrefix() ? HostPathOf("C:\\windows") : std::string();
}

std::string SystemFolder() {
    return WinePrefix() ? HostPathOf("C:\\windows\\system32") : std::string();
}

std::string TempFolder() {
    const char* variable = std::getenv("TMPDIR");
    std::string folder = variable && *variable ? variable : "/tmp";
    if (folder.back() != '/') folder += '/';
    return folder;
}
