/*
 * Answers questions about files for the portable code: names in Windows form are mapped into the
 * host's tree first, while IsReadOnlyFile takes a host path as it is.
 */
#include "FileSystem.h"

#include <sys/stat.h>

#include "HostFiles.h"
#include "WinePaths.h"
#include "WineText.h"

char PathDelimiter() { return '/'; }

bool FileExists(const std::string& path, const THostRoots& roots) {
    const std::string host = HostPathOf(path, roots);
    return !host.empty() && hostinfo::IsRegularFile(host);
}

std::string HostPathText(const std::string& path) {
    return WineText::AnsiFromUtf8(path);
}

bool IsReadOnlyFile(const std::string& path) {
    struct stat status {};
    // Only the owner's write bit counts, whoever runs the program.
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           (status.st_mode & S_IWUSR) == 0;
}

std::string CodePageFileName(const std::string& path) {
    return path;
}
