// Computer and user names.

#include "HostNames.h"

#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <vector>

#include "SystemInfo.h"

namespace {

constexpr std::size_t kMaxComputerName = 15;
constexpr std::size_t kMaxUserName = 62;
constexpr const char* kUnknown = "(Unknown)";

}  // namespace

namespace hostinfo {

std::string NetBiosName(const std::string& hostName) {
    std::string name = hostName.substr(0, hostName.find('.'));
    // Counted in bytes after the domain is gone: "workstation-number-7.lan" ends up as
    // "WORKSTATION-NUM".
    if (name.size() > kMaxComputerName) name.resize(kMaxComputerName);
    // toupper takes no negative values other than EOF, hence the cast for bytes above 127.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace hostinfo

std::string ComputerName() {
    char host[HOST_NAME_MAX + 1] = {};
    // One byte less than the array, so the zeroed last byte still ends a name that gethostname
    // cut.
    if (gethostname(host, sizeof host - 1) != 0) return kUnknown;
    const std::string name = hostinfo::NetBiosName(host);
    return name.empty() ? kUnknown : name;
}

std::string CurrentUserName() {
    std::string name;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf answers -1 when it has no limit to give.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A missing entry is no error: getpwuid_r then returns 0 and leaves found null, so both are
    // tested.
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_name) {
        name = found->pw_name;
    } else if (const char* login = getlogin()) {
        name = login;
    }
    if (name.empty()) return kUnknown;
    if (name.size() > kMaxUserName) name.resize(kMaxUserName);
    return name;
}

bool PlusAvailable() {
    return true;
}
