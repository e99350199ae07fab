#pragma once
// A process table for tests, laid out as the kernel shows it under /proc, in a temporary folder
// of its own. Header-only; Linux only.
//
//   TProcTreeFixture proc;                       // empty table
//   proc.AddProcess(420, "fbserver", 60)         // <root>/420/stat "420 (fbserver) S 60 ..."
//       .Exe("/opt/firebird/bin/fbserver")       // <root>/420/exe, a link to that path
//       .Cmdline({"/opt/firebird/bin/fbserver", "-p", "3050"});  // NUL-separated arguments
//   TakeProcessSnapshot(processes, proc.Roots());  // read from this table
//   ...                                          // the destructor removes the folder

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "HostRoots.h"
#include "TempFolder.h"

class TProcTreeFixture {
public:
    // The files of one process folder.
    class TProcess {
    public:
        explicit TProcess(std::string folder) : folder_(std::move(folder)) {}
        // The exe link, pointing at Target (which need not exist).
        TProcess& Exe(const std::string& target) {
            std::filesystem::create_symlink(target, folder_ + "/exe");
            return *this;
        }
        // cmdline: each argument ended by a NUL, as the kernel gives it.
        TProcess& Cmdline(std::initializer_list<std::string> args) {
            std::string text;
            for (const auto& arg : args) text += arg + '\0';
            return Raw("cmdline", text);
        }
        // Any file of the folder with the bytes given (stat written by hand, rewritten cmdline).
        TProcess& Raw(const std::string& name, const std::string& bytes) {
            std::ofstream out(folder_ + "/" + name, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            if (!out) throw std::runtime_error("TProcTreeFixture: cannot write " + name);
            return *this;
        }
        const std::string& Folder() const { return folder_; }

    private:
        std::string folder_;
    };

    TProcTreeFixture() = default;
    TProcTreeFixture(const TProcTreeFixture&) = delete;
    TProcTreeFixture& operator=(const TProcTreeFixture&) = delete;

    const std::string& Root() const { return root_; }
    // Base with this table as its /proc root.
    THostRoots Roots(THostRoots base = {}) const {
        base.Proc = root_;
        return base;
    }

    // A process folder with a stat file in the kernel's layout; State 'Z' for a zombie.
    TProcess AddProcess(uint32_t pid, const std::string& comm, uint32_t parent, char state = 'S') {
        return AddFolder(std::to_string(pid))
            .Raw("stat", std::to_string(pid) + " (" + comm + ") " + state + " " +
                             std::to_string(parent) + " " + std::to_string(pid) +
                             " 0 -1 4194560 120 0 0 0 3 1 0 0 20 0 1 0 500 1000000 200\n");
    }
    // A folder of the table with no files yet.
    TProcess AddFolder(const std::string& name) {
        const std::string folder = root_ + "/" + name;
        std::filesystem::create_directories(folder);
        return TProcess(folder);
    }

private:
    TTempFolder folder_{"orb-proc-"};
    std::string root_ = folder_.Path();
};
