#pragma once
// The running processes of this computer and the sizes of files.

#include <cstdint>
#include <string>
#include <vector>

#include "HostRoots.h"

struct TProcessEntry {
    uint32_t ProcessId = 0;
    uint32_t ParentProcessId = 0;
    // The executable's file name as the system gives it; for a Windows program run by Wine, the
    // Windows executable's file name.
    std::string ExeName;
};

// The processes in snapshot order (ascending identifier on Linux, from the table under
// Roots.Proc); false when no snapshot can be taken.
bool TakeProcessSnapshot(std::vector<TProcessEntry>& processes,
                         const THostRoots& roots = THostRoots::System());

// The system's value of an opened process: a descriptor on Linux, a process handle on Windows.
using TNativeProcessHandle = std::intptr_t;

// A process opened with full access and an inheritable handle; closed when the object goes.
class TProcessHandle {
public:
    // A handle that is not valid when the process is gone or access is refused. Linux: the
    // process's folder in the table under Roots.Proc.
    explicit TProcessHandle(uint32_t processId, const THostRoots& roots = THostRoots::System());
    ~TProcessHandle();
    TProcessHandle(const TProcessHandle&) = delete;
    TProcessHandle& operator=(const TProcessHandle&) = delete;

    bool Valid() const;
    // The system's value, also when not valid (then the system's "no handle" value).
    TNativeProcessHandle Native() const { return native_; }

private:
    TNativeProcessHandle native_;
};

// Whether an opened process still runs (on Windows: its exit code is still 259).
bool ProcessStillActive(TNativeProcessHandle process);
// Asks the system to end an opened process, with exit code 1 where the system lets the caller
// choose; the process may still be running when this returns.
void TerminateOpenedProcess(TNativeProcessHandle process);
// Closes a handle kept outside a TProcessHandle; the "no handle" value is left alone.
void CloseNativeProcessHandle(TNativeProcessHandle handle);

// Size in bytes of the first file matching Name ("*" and "?" allowed in the last part, letters
// compared without case); -1 when missing or a folder. Windows paths are accepted on every system
// (on Linux mapped through the Wine prefix of Roots).
int64_t FindFileSize(const std::string& name, const THostRoots& roots = THostRoots::System());
