// The Windows folders of the Wine prefix and the folder for temporary files, as 8-bit text: the
// host's UTF-8 names converted to the ANSI code page.

#include <cstdlib>

#include "SystemInfo.h"
#include "WinePaths.h"
#include "WineText.h"

std::string WindowsFolder() {
    return WinePrefix() ? WineText::AnsiFromUtf8(HostPathOf("C:\\windows")) : std::string();
}

std::string SystemFolder() {
    return WinePrefix() ? WineText::AnsiFromUtf8(HostPathOf("C:\\windows\\system32"))
                        : std::string();
}

std::string TempFolder() {
    const char* variable = std::getenv("TMPDIR");
    std::string folder = variable && *variable ? variable : "/tmp";
    if (folder.back() != '/') folder += '/';
    return WineText::AnsiFromUtf8(folder);
}
