#pragma once
// The running processes of this computer and the sizes of files.

#include <cstdint>
#include <string>
#include <vector>

struct TProcessEntry {
    uint32_t ProcessId = 0;
    uint32_t ParentProcessId = 0;
    // The executable's file name as the system gives it; for a Windows program run by Wine, the
    // Windows executable's file name.
    std::string ExeName;
};

// The processes in snapshot order; false when no snapshot can be taken.
bool TakeProcessSnapshot(std::vector<TProcessEntry>& processes);
// Size in bytes of the first file matching Name; -1 when missing or a folder.
int64_t FindFileSize(const std::string& name);
