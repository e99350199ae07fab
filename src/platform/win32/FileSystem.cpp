// Files of the Windows back end: host paths are Windows paths held as UTF-8; the Windows paths a
// report or the registry holds are code-page text.

#include "FileSystem.h"

#include <windows.h>

#include "HostPath.h"
#include "WineText.h"

char PathDelimiter() {
    return '\\';
}

std::string HostPathText(const std::string& path) {
    return WineText::AnsiFromUtf8(path);
}

bool FileExists(const std::string& path, const THostRoots& /*roots*/) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsReadOnlyFile(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(SystemPath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
           !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
}

std::string CodePageFileName(const std::string& path) {
    return WineText::AnsiFromUtf8(path);
}
