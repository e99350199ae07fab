#pragma once
// A computer's description files for tests: a temporary folder with proc/, sys/, etc/ and usr/
// to hand to the readers of the Linux back end as their roots, and environment variables set for
// a scope (TScopedEnv, from ScopedEnv.h). Header-only. Linux only.
//
//   THostTreeFixture host;                                  // empty trees
//   host.Write("proc/meminfo", "MemTotal: 8000 kB\n");      // any file, its folders too
//   MemoryInfo(host.Roots());                               // read from the trees
//   TScopedEnv display("DISPLAY", std::nullopt);            // unset for the scope
//   ...                                                     // the destructors remove the folder
//                                                           // and restore the variable

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "HostRoots.h"
#include "ScopedEnv.h"
#include "TempFolder.h"

class THostTreeFixture {
public:
    THostTreeFixture() {
        roots_.Proc = root_ + "/proc";
        roots_.Sys = root_ + "/sys";
        roots_.Etc = root_ + "/etc";
        roots_.Usr = root_ + "/usr";
        for (const std::string* folder : {&roots_.Proc, &roots_.Sys, &roots_.Etc, &roots_.Usr})
            std::filesystem::create_directories(*folder);
        // A computer of its own has no Wine prefix unless a test makes one there.
        roots_.WinePrefix = root_ + "/wineprefix";
    }
    THostTreeFixture(const THostTreeFixture&) = delete;
    THostTreeFixture& operator=(const THostTreeFixture&) = delete;

    const std::string& Root() const { return root_; }
    // The four trees, and the folder wineprefix/ of the fixture as the Wine prefix.
    const THostRoots& Roots() const { return roots_; }

    // Writes Path (relative to the fixture folder, "proc/cpuinfo") with Text.
    THostTreeFixture& Write(const std::string& path, const std::string& text) {
        const std::filesystem::path file = root_ + "/" + path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) throw std::runtime_error("THostTreeFixture: cannot write " + path);
        return *this;
    }
    // A network interface under sys/class/net with its flags (hexadecimal) and link type.
    THostTreeFixture& AddInterface(const std::string& name, unsigned flags, unsigned type) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%x\n", flags);
        Write("sys/class/net/" + name + "/flags", hex);
        return Write("sys/class/net/" + name + "/type", std::to_string(type) + "\n");
    }

private:
    TTempFolder folder_{"orb-host-"};
    std::string root_ = folder_.Path();
    THostRoots roots_;
};
