#pragma once
// Facts about this computer and its user, each with the meaning the Windows system gives it.
// Where the system has nothing to offer, the values are those Windows gives for missing data.

#include <cstdint>
#include <optional>
#include <string>

#include "HostRoots.h"

// The Linux back end reads its facts from the folders of Roots; the Windows back end asks the
// system and ignores them.

// The operating-system version record as the Windows version query delivers it.
struct TOSVersionRecord {
    uint32_t PlatformId = 0;  // 0 Win32s, 1 Windows 95 family, 2 NT family
    uint32_t Major = 0;
    uint32_t Minor = 0;
    uint32_t Build = 0;
    std::string ServiceText;
};

// The Windows version record; none on a system that is not Windows.
std::optional<TOSVersionRecord> WindowsVersionRecord();
// Name and version of a system that is not Windows, e.g. "Debian GNU/Linux 12 (bookworm),
// kernel 6.1.0-18-amd64"; empty on Windows.
std::string HostOSText(const THostRoots& roots = THostRoots::System());

// The computer's network name, at most 15 characters; "(Unknown)" when it cannot be read.
std::string ComputerName();
// The logged-on user's name, at most 62 characters; "(Unknown)" when it cannot be read.
std::string CurrentUserName();
// Whether the Windows 95 extension is installed; true on every other system.
bool PlusAvailable();

struct TScreenInfo {
    int Width = 0;
    int Height = 0;
    int ColorDepth = 0;  // bits per pixel, 0..255
    int PixelsPerInch = 0;
};
// The primary screen; zeros when there is no display.
TScreenInfo ScreenInfo();

// The Windows folder and the system folder (of the Wine prefix on Linux; empty without one).
std::string WindowsFolder(const THostRoots& roots = THostRoots::System());
std::string SystemFolder(const THostRoots& roots = THostRoots::System());
// The folder for temporary files, with its trailing separator.
std::string TempFolder();

struct TProcessorInfo {
    uint32_t TypeCode = 0;  // the system's processor-type code: 386, 486, 586, 4000, 21064, ...
    int Count = 0;          // 0..255
    std::string Name;       // marketing name
    uint32_t SpeedMHz = 0;  // normalised clock
};
TProcessorInfo ProcessorInfo(const THostRoots& roots = THostRoots::System());
// The processor identifier of the first processor as the system describes it when the registry
// holds none ("x86 Family 6 Model 158 Stepping 10" and the like); empty on Windows.
std::string HostProcessorIdentifier(const THostRoots& roots = THostRoots::System());

// Memory figures in kilobytes.
struct TMemoryInfo {
    uint64_t PhysTotalKB = 0;
    uint64_t PhysFreeKB = 0;
    uint64_t VirtTotalKB = 0;  // user-mode address space of this process
    uint64_t VirtFreeKB = 0;   // the part of it neither reserved nor committed
};
TMemoryInfo MemoryInfo(const THostRoots& roots = THostRoots::System());

// Minutes such that universal time equals local standard time plus the bias.
int32_t TimeZoneBias();

struct TLocaleInfo {
    uint32_t Lcid = 1033;  // locale in effect; 1033 when there is none
    bool FarEast = false;
    bool MiddleEast = false;
    char DecimalSep = '.';
    char ThousandSep = ',';
    char DateSep = '/';
    char TimeSep = ':';
};
TLocaleInfo LocaleInfo();
// Localised full name of the language of Lcid among the installed locales; none when unknown.
std::optional<std::string> LanguageDisplayName(uint32_t lcid);

// The active keyboard layout's 8-digit hexadecimal identifier; none when it cannot be had.
std::optional<std::string> KeyboardLayoutName(const THostRoots& roots = THostRoots::System());
// Layout text, DOS keyboard code and layout file for systems whose registry holds none; empty on
// Windows. On Linux: the keyboard configuration's description ("Polish"), its layout code ("pl")
// and the layout it names ("xkb:pl", "xkb:us(dvorak)").
struct THostKeyboardLayout {
    std::string Text;
    std::string DosCode;
    std::string File;
};
THostKeyboardLayout HostKeyboardLayout(const THostRoots& roots = THostRoots::System());
// The keyboard-type query: 0 type, 1 subtype, 2 number of function keys; 0 when unknown.
int KeyboardType(int which, const THostRoots& roots = THostRoots::System());

// Connection flags of the connected-state query: 1 modem, 2 LAN, 4 proxy; 0 when not connected.
// None when the query is not available. On Linux: the default route's interface (modem for a
// point-to-point link, else LAN, a VPN tunnel too) and the proxy of HostProxyServer.
std::optional<uint32_t> ConnectedStateFlags(const THostRoots& roots = THostRoots::System());
// Number of active dial-up connections; -1 when the enumeration entry point is missing. On Linux:
// the point-to-point links that are up, tunnels left out.
int ActiveDialUpConnections(const THostRoots& roots = THostRoots::System());
// The user's proxy server when the system keeps it outside the registry (on Linux the
// http_proxy/https_proxy environment); empty when none is set, and always on Windows.
std::string HostProxyServer();
