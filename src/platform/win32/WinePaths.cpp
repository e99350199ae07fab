// On Windows there is no Wine prefix to map through: Windows paths are the host's own.

#include "WinePaths.h"

std::optional<std::string> WinePrefix() {
    return std::nullopt;
}

void SetWinePrefixOverride(const std::string& /*prefix*/) {}

std::string HostPathOf(const std::string& windowsPath) {
    return windowsPath;
}

std::string HostPathInFolder(const std::string& folder, const std::string& name) {
    return folder + name;
}
