/*
 * Looks names up at their host paths; an empty host path means no file.
 */
#include "FileSystem.h"

#include "HostFiles.h"
#include "WinePaths.h"

char PathDelimiter() { return '/'; }

bool FileExists(const std::string& path, const THostRoots& roots) {
    const std::string host = HostPathOf(path, roots);
    return !host.empty() && hostinfo::IsRegularFile(host);
}
