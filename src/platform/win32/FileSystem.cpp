// Files of the Windows back end: host paths are Windows paths.

#include "FileSystem.h"

#include <windows.h>

char PathDelimiter() {
    return '\\';
}

std::string HostPathText(const std::string& path) {
    return path;
}

bool FileExists(const std::string& path, const THostRoots& /*roots*/) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}
