#include "HostReadSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "HostTreeFixture.h"
#include "ProcTreeFixture.h"
#include "posix/HostFiles.h"

namespace {

std::vector<std::string> ExeNames(const TProcTreeFixture& proc) {
    std::vector<TProcessEntry> processes;
    EXPECT_TRUE(TakeProcessSnapshot(processes, proc.Roots()));
    std::vector<std::string> names;
    for (const auto& process : processes) names.push_back(process.ExeName);
    return names;
}

}  // namespace

// Within a session a file, a missing file, a status and a folder are read once; the first
// answers stand while the session lives, nested sessions included, and not after it.
TEST(HostReadSession, HostFilesAreReadOncePerSession) {
    THostTreeFixture host;
    host.Write("etc/a", "first");
    const std::string a = host.Root() + "/etc/a";
    const std::string missing = host.Root() + "/etc/missing";
    const std::string folder = host.Root() + "/etc";
    {
        const THostReadSession session;
        EXPECT_EQ(hostinfo::ReadHostFile(a), "first");
        EXPECT_EQ(hostinfo::ReadHostFile(missing), std::nullopt);
        EXPECT_TRUE(hostinfo::IsRegularFile(a));
        const auto before = hostinfo::FolderEntries(folder);
        host.Write("etc/a", "second");
        host.Write("etc/missing", "now there");
        std::filesystem::remove(a);
        {
            const THostReadSession inner;
            EXPECT_EQ(hostinfo::ReadHostFile(a), "first");
        }
        EXPECT_EQ(hostinfo::ReadHostFile(a), "first");
        EXPECT_EQ(hostinfo::ReadHostFile(missing), std::nullopt);
        EXPECT_TRUE(hostinfo::IsRegularFile(a));
        EXPECT_EQ(hostinfo::FolderEntries(folder), before);
    }
    EXPECT_EQ(THostReadSession::Current(), nullptr);
    EXPECT_EQ(hostinfo::ReadHostFile(a), std::nullopt);
    EXPECT_EQ(hostinfo::ReadHostFile(missing), "now there");
    EXPECT_FALSE(hostinfo::IsRegularFile(a));
}

// Within a session the process table is read once; each session takes its own snapshot.
TEST(HostReadSession, TheProcessSnapshotIsTakenOncePerSession) {
    TProcTreeFixture proc;
    proc.AddProcess(10, "fbserver", 1).Exe("/opt/firebird/bin/fbserver");
    {
        const THostReadSession session;
        EXPECT_EQ(ExeNames(proc), std::vector<std::string>{"fbserver"});
        proc.AddProcess(20, "bash", 1).Exe("/usr/bin/bash");
        EXPECT_EQ(ExeNames(proc), std::vector<std::string>{"fbserver"});
    }
    const THostReadSession next;
    EXPECT_EQ(ExeNames(proc), (std::vector<std::string>{"fbserver", "bash"}));
}
