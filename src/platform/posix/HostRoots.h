#pragma once
// The folders the Linux back end reads this computer's facts from. Tests point them at fixture
// trees.

#include <string>

namespace hostinfo {

struct THostRoots {
    std::string Proc = "/proc";  // cpuinfo, meminfo, self/maps, net/route, sys/kernel/osrelease
    std::string Sys = "/sys";    // class/net, devices/system/cpu
    std::string Etc = "/etc";    // os-release, default/keyboard
    std::string Usr = "/usr";    // lib/os-release, share/X11/xkb/rules
};

// The roots in use: the system's folders unless SetHostRoots replaced them.
const THostRoots& HostRoots();
void SetHostRoots(const THostRoots& roots);

}  // namespace hostinfo
