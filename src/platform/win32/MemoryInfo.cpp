// Memory figures from the global memory status.

#include <windows.h>

#include "SystemInfo.h"

TMemoryInfo MemoryInfo(const THostRoots& /*roots*/) {
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status)) return {};
    return TMemoryInfo{status.ullTotalPhys / 1024, status.ullAvailPhys / 1024,
                       status.ullTotalVirtual / 1024, status.ullAvailVirtual / 1024};
}
