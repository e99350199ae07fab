// The operating-system version record. RtlGetVersion gives the true version whatever the
// program's compatibility settings; GetVersionExA serves where it is missing.

#include <windows.h>

#include "SystemInfo.h"
#include "WinText.h"

namespace {

using TRtlGetVersionProc = LONG(WINAPI*)(OSVERSIONINFOW* info);

// ntdll.dll is mapped into every Windows process, so a lookup without loading is enough, and the
// handle takes no reference that would need releasing.
std::optional<TOSVersionRecord> RecordFromNtLayer() {
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    if (!ntdll) return std::nullopt;
    const auto getVersion = reinterpret_cast<TRtlGetVersionProc>(
        reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")));
    if (!getVersion) return std::nullopt;
    OSVERSIONINFOW info{};
    // The call reads the structure's version from this size, so it must be set first.
    info.dwOSVersionInfoSize = sizeof info;
    // The result is an NTSTATUS, where 0 is success, unlike the BOOL of GetVersionExA below.
    if (getVersion(&info) != 0) return std::nullopt;
    return TOSVersionRecord{info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion,
                            info.dwBuildNumber, win32::AnsiFromWide(info.szCSDVersion)};
}

}  // namespace

// Nullopt only when both sources fail.
std::optional<TOSVersionRecord> WindowsVersionRecord() {
    if (auto record = RecordFromNtLayer()) return record;
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof info;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    // This call may report an older version when the program's manifest does not name the running
    // Windows, so it comes second.
    if (!GetVersionExA(&info)) return std::nullopt;
#pragma GCC diagnostic pop
    return TOSVersionRecord{info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion,
                            info.dwBuildNumber, info.szCSDVersion};
}

std::string HostOSText(const THostRoots& /*roots*/) {
    return {};
}

bool PlusAvailable() {
    const auto record = WindowsVersionRecord();
    // Only the Windows 95 family is queried; an unknown version or an NT system counts as having
    // it.
    if (!record || record->PlatformId != VER_PLATFORM_WIN32_WINDOWS) return true;
    BOOL installed = FALSE;
    // SPI_GETWINDOWSEXTENSION: the Windows 95 extension query.
    constexpr UINT kWindowsExtension = 92;
    return SystemParametersInfoA(kWindowsExtension, 1, &installed, 0) && installed;
}
