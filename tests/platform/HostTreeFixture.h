#pragma once
// A computer's description files for tests: a temporary folder with proc/, sys/, etc/ and usr/
// made the roots the Linux back end reads its facts from, and environment variables set for a
// scope. Header-only; link the test with orb_platform. Linux only.
//
//   THostTreeFixture host;                                  // empty trees, made the roots in use
//   host.Write("proc/meminfo", "MemTotal: 8000 kB\n");      // any file, its folders too
//   TScopedEnv display("DISPLAY", std::nullopt);            // unset for the scope
//   ...                                                     // the destructors restore both

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include "posix/HostRoots.h"

// Sets (or with none unsets) an environment variable, and restores it at the end of the scope.
class TScopedEnv {
public:
    TScopedEnv(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
        if (const char* old = ::getenv(name_.c_str())) old_ = old;
        if (value)
            ::setenv(name_.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }
    ~TScopedEnv() {
        if (old_)
            ::setenv(name_.c_str(), old_->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }
    TScopedEnv(const TScopedEnv&) = delete;
    TScopedEnv& operator=(const TScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

class THostTreeFixture {
public:
    THostTreeFixture() : previous_(hostinfo::HostRoots()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "orb-host-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("THostTreeFixture: cannot create " + pattern);
        root_ = pattern;
        hostinfo::THostRoots roots;
        roots.Proc = root_ + "/proc";
        roots.Sys = root_ + "/sys";
        roots.Etc = root_ + "/etc";
        roots.Usr = root_ + "/usr";
        for (const std::string* folder : {&roots.Proc, &roots.Sys, &roots.Etc, &roots.Usr})
            std::filesystem::create_directories(*folder);
        hostinfo::SetHostRoots(roots);
    }
    ~THostTreeFixture() {
        hostinfo::SetHostRoots(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    THostTreeFixture(const THostTreeFixture&) = delete;
    THostTreeFixture& operator=(const THostTreeFixture&) = delete;

    const std::string& Root() const { return root_; }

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
    std::string root_;
    hostinfo::THostRoots previous_;
};
