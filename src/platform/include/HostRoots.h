#pragma once
// Where the facts of this computer are read from: the kernel's process and system tables, the
// host's configuration and shared files, and the Wine prefix that holds the Windows side. Readers
// take a value of this type, so the programs read the system's own folders and tests hand in
// fixture trees. The Windows back end reads none of them.

#include <optional>
#include <string>

struct THostRoots {
    std::string Proc = "/proc";  // process table, cpuinfo, meminfo, self/maps, net/route, ...
    std::string Sys = "/sys";    // class/net, devices/system/cpu
    std::string Etc = "/etc";    // os-release, default/keyboard, vconsole.conf
    std::string Usr = "/usr";    // lib/os-release, share/X11/xkb/rules
    // The Wine prefix folder. None: $WINEPREFIX when set and not empty, else ~/.wine, looked up
    // each time it is needed. A folder that does not exist stands for "no prefix".
    std::optional<std::string> WinePrefix;

    // The system's folders and the environment's prefix (a default-made value is the same).
    static const THostRoots& System() {
        static const THostRoots roots;
        return roots;
    }
};
