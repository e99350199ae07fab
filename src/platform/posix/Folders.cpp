// The Windows folders of the Wine prefix and the folder for temporary files, as 8-bit text: the
// host's UTF-8 names converted to the ANSI code page.

#include <cstdlib>

#include "SystemInfo.h"
#include "WinePaths.h"
#include "WineText.h"

std::string WindowsFolder(const THostRoots& roots) {
    return WinePrefix(roots) ? WineText::AnsiFromUtf8(HostPathOf("C:\\windows", roots))
                             : std::string();
}

std::string SystemFolder(const THostRoots& roots) {
    return WinePrefix(roots) ? WineText::AnsiFromUtf8(HostPathOf("C:\\windows\\system32", roots))
                             : std::string();
}

std::string TempFolder() {
    const char* variable = std::getenv("TMPDIR");
    std::string folder = variable && *variable ? variable : "/tmp";
    if (folder.back() != '/') folder += '/';
    return WineText::AnsiFromUtf8(folder);
}
