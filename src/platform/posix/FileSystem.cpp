#include "FileSystem.h"

#include <sys/stat.h>

#include "WinePaths.h"

char PathDelimiter() { return '/'; }

bool FileExists(const std::string& path) {
    struct stat info {};
    std::string host = HostPathOf(path);
    return !host.empty() && ::stat(host.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}
