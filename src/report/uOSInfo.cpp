/*
 * Turns a Windows version record into a readable name with build and service text, and falls back
 * to the host's own text when there is no such record. The platform decides which naming table
 * applies and which form the result takes.
 */
#include "uOSInfo.h"

#include <cstdio>

#include "KvGenUtils.h"

namespace {

constexpr uint32_t kPlatformWin32s = 0;
constexpr uint32_t kPlatformWindows95 = 1;
constexpr uint32_t kPlatformNT = 2;

std::string Windows95FamilyName(uint32_t minor, const std::string& service) {
    // The minor version is matched by range: 0 to 9 is the 95 family and 10 to 89 the 98 family,
    // so 4.10 with service text "A" gives "98 SE".
    if (minor <= 9) return service == "B" ? "95 OSR2" : "95";
    if (minor <= 89) return service == "A" ? "98 SE" : "98";
    if (minor == 90) return "ME";
    return "Workstation - unknown version";
}

std::string NTFamilyName(uint32_t major, uint32_t minor) {
    if (major == 3 || major == 4) return "NT" + std::to_string(major);
    if (major == 5) {
        switch (minor) {
            case 0:
                return "2000";
            case 1:
                return "XP";
            case 2:
                return "Server 2003";
            default:
                break;
        }
    }
    return "Server - unknown version";
}

std::string Format(const char* pattern, const std::string& name, int32_t a, int32_t b) {
    char buffer[256];
    // Output beyond 255 characters is cut off. A pattern may use fewer arguments than are passed,
    // since printf functions ignore the surplus.
    std::snprintf(buffer, sizeof buffer, pattern, name.c_str(), a, b);
    return buffer;
}

}  // namespace

std::string FormatOSVersionText(const TOSVersionRecord& record) {
    const std::string service = TrimBlanks(record.ServiceText);
    std::string name = "Windows ";
    uint32_t build = 0;
    switch (record.PlatformId) {
        case kPlatformWin32s:
            name = "Win32s";
            build = record.Build;
            break;
        case kPlatformWindows95:
            // The high word of a Windows 95 family build number repeats the version.
            build = record.Build & 0xFFFF;
            name += Windows95FamilyName(record.Minor, service);
            break;
        case kPlatformNT:
            name += NTFamilyName(record.Major, record.Minor);
            build = record.Build;
            break;
        default:
            break;
    }
    // Names the tables could not settle get the version numbers added: NT 6.1 becomes "Windows
    // Server - unknown version 6.1".
    if (name.find("unknown") != std::string::npos) {
        name += " " + std::to_string(record.Major) + "." + std::to_string(record.Minor);
    }
    // An unlisted platform leaves just "Windows " here; trimming keeps a double blank out of the
    // last form, which then reads like "Windows 6.0".
    name = TrimBlanks(name);
    const auto shownBuild = static_cast<int32_t>(build);
    if (record.PlatformId == kPlatformWindows95 || record.PlatformId == kPlatformNT) {
        if (service.empty()) return Format("%s (Build %d)", name, shownBuild, 0);
        // The trimmed text only decides whether there is a service part; the recorded text is what
        // is shown. It is appended outside Format, so the buffer's limit does not apply to it.
        return Format("%s (Build %d: ", name, shownBuild, 0) + record.ServiceText + ")";
    }
    return Format("%s %d.%d", name, static_cast<int32_t>(record.Major),
                  static_cast<int32_t>(record.Minor));
}

std::string GetOSVersionText(const THostRoots& roots) {
    if (const auto record = WindowsVersionRecord()) return FormatOSVersionText(*record);
    return HostOSText(roots);
}
