// On Windows there is no Wine prefix to map through: Windows paths are the host's own, and the
// roots are not read.

#include "WinePaths.h"

std::optional<std::string> WinePrefix(const THostRoots& /*roots*/) {
    return std::nullopt;
}

std::string HostPathOf(const std::string& windowsPath, const THostRoots& /*roots*/) {
    return windowsPath;
}

std::string HostPathInFolder(const std::string& folder, const std::string& name) {
    return folder + name;
}
