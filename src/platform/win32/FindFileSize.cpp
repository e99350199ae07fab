// File sizes through the directory search.

#include <windows.h>

#include "Processes.h"
#include "WinHandles.h"

// Returns -1 for a folder or when nothing is found. The size joins two 32-bit halves: high 1 and
// low 5 give 4294967301.
int64_t FindFileSize(const std::string& name, const THostRoots& /*roots*/) {
    WIN32_FIND_DATAA data{};
    win32::TFindHandle search(FindFirstFileA(name.c_str(), &data));
    if (!search || (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) return -1;
    return static_cast<int64_t>((static_cast<uint64_t>(data.nFileSizeHigh) << 32) |
                                data.nFileSizeLow);
}
