// Processes through the Toolhelp snapshot, bound by name from the kernel library as on systems
// that lack it.

#include "Processes.h"

#include <windows.h>

// After the system header, which it needs.
#include <tlhelp32.h>

#include "HostReadSession.h"
#include "WinHandles.h"

namespace {

using TCreateSnapshotProc = HANDLE(WINAPI*)(DWORD flags, DWORD processId);
using TProcessWalkProc = BOOL(WINAPI*)(HANDLE snapshot, PROCESSENTRY32* entry);

template <typename Proc>
Proc KernelEntry(const char* name) {
    // Null when the module or the entry is missing. kernel32.dll stays loaded for the life of the
    // process, so the pointer needs no library owner.
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    return kernel ? reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(kernel, name)))
                  : nullptr;
}

}  // namespace

namespace {

bool ReadProcessTable(std::vector<TProcessEntry>& processes) {
    processes.clear();
    const auto createSnapshot = KernelEntry<TCreateSnapshotProc>("CreateToolhelp32Snapshot");
    const auto first = KernelEntry<TProcessWalkProc>("Process32First");
    const auto next = KernelEntry<TProcessWalkProc>("Process32Next");
    if (!createSnapshot || !first || !next) return false;
    win32::TKernelHandle snapshot(createSnapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return false;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = first(snapshot.get(), &entry); more; more = next(snapshot.get(), &entry)) {
        processes.push_back(
            TProcessEntry{entry.th32ProcessID, entry.th32ParentProcessID, entry.szExeFile});
        entry.dwSize = sizeof entry;
    }
    return true;
}

}  // namespace

// Within a read session the snapshot is taken once.
bool TakeProcessSnapshot(std::vector<TProcessEntry>& processes, const THostRoots& /*roots*/) {
    const auto snapshot = ReadOnceInSession(
        &THostReadSession::Snapshots, std::string(), []() -> std::optional<std::vector<TProcessEntry>> {
            std::vector<TProcessEntry> taken;
            if (!ReadProcessTable(taken)) return std::nullopt;
            return taken;
        });
    processes = snapshot.value_or(std::vector<TProcessEntry>{});
    return snapshot.has_value();
}

// Full access covers both the exit-code query and the termination below. A refused or unknown
// process leaves native_ at 0, which Valid reports.
TProcessHandle::TProcessHandle(uint32_t processId, const THostRoots& /*roots*/)
    : native_(reinterpret_cast<TNativeProcessHandle>(
          OpenProcess(PROCESS_ALL_ACCESS, TRUE, processId))) {}

TProcessHandle::~TProcessHandle() {
    CloseNativeProcessHandle(native_);
}

bool TProcessHandle::Valid() const {
    return native_ != 0;
}

// The exit code reads STILL_ACTIVE until the process ends. A zero handle or a failed query counts
// as not active.
bool ProcessStillActive(TNativeProcessHandle process) {
    DWORD code = 0;
    return process != 0 && GetExitCodeProcess(reinterpret_cast<HANDLE>(process), &code) &&
           code == STILL_ACTIVE;
}

void TerminateOpenedProcess(TNativeProcessHandle process) {
    // The process ends with exit code 1. TerminateProcess only starts the termination, so the
    // process can still be active for a moment afterwards.
    if (process != 0) TerminateProcess(reinterpret_cast<HANDLE>(process), 1);
}

void CloseNativeProcessHandle(TNativeProcessHandle handle) {
    if (handle != 0) CloseHandle(reinterpret_cast<HANDLE>(handle));
}
