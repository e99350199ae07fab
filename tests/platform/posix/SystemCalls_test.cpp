// The error paths of the Linux back end: system calls made to fail through the replaceable table.

#include "SystemCalls.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "HostTreeFixture.h"
#include "MailHandOff.h"
#include "ProcTreeFixture.h"
#include "Processes.h"
#include "ShellOpen.h"
#include "SystemInfo.h"
#include "posix/HostFiles.h"

using hostinfo::TSystemCallsOverride;

namespace {

// What the replaced calls go by; the entries are plain functions, so they read it from here.
struct TFaultPlan {
    int CallsLeft = 0;          // calls that still succeed before one fails
    std::string FailingSuffix;  // the file whose descriptor fails
    int FailingDescriptor = -1;
} plan;

ssize_t FailRead(int, void*, std::size_t) {
    errno = EIO;
    return -1;
}

// Succeeds CallsLeft times, then fails with EIO.
ssize_t ReadThenFail(int file, void* buffer, std::size_t size) {
    if (plan.CallsLeft-- <= 0) return FailRead(file, buffer, size);
    return ::read(file, buffer, size);
}

dirent* ListThenFail(DIR* folder) {
    if (plan.CallsLeft-- <= 0) {
        errno = EIO;
        return nullptr;
    }
    return ::readdir(folder);
}

// Notes the descriptor of the file that ends with FailingSuffix, until its number is reused.
int OpenNoting(const char* path, int flags) {
    const int file = ::open(path, flags);
    if (std::string_view(path).ends_with(plan.FailingSuffix))
        plan.FailingDescriptor = file;
    else if (file == plan.FailingDescriptor)
        plan.FailingDescriptor = -1;
    return file;
}

ssize_t ReadFailingNoted(int file, void* buffer, std::size_t size) {
    if (file == plan.FailingDescriptor) return FailRead(file, buffer, size);
    return ::read(file, buffer, size);
}

int SpawnAgain(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
               char* const[], char* const[]) {
    return EAGAIN;
}

std::vector<uint32_t> Identifiers(const std::vector<TProcessEntry>& processes) {
    std::vector<uint32_t> ids;
    for (const TProcessEntry& process : processes) ids.push_back(process.ProcessId);
    return ids;
}

}  // namespace

// Every file of the tree is there, but none can be read: each probe falls back as when the file
// is missing.
TEST(SystemCalls, ProbesFallBackWhenTheirFilesCannotBeRead) {
    TScopedEnv noDisplay("DISPLAY", std::nullopt);
    THostTreeFixture host;
    host.Write("proc/meminfo", "MemTotal: 8000 kB\nMemAvailable: 4000 kB\n")
        .Write("proc/self/maps", "55d0c0a00000-55d0c0a02000 r-xp 00000000 08:01 131 /x\n")
        .Write("proc/cpuinfo", "processor\t: 0\ncpu family\t: 6\nmodel\t: 158\nstepping\t: 10\n")
        .Write("proc/net/route", "Iface\tDestination\n")
        .Write("proc/sys/kernel/osrelease", "6.1.0-test\n")
        .Write("etc/os-release", "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n")
        .Write("etc/default/keyboard", "XKBMODEL=pc105\nXKBLAYOUT=pl\n");
    TSystemCallsOverride calls;
    calls->Read = &FailRead;

    const TMemoryInfo memory = MemoryInfo(host.Roots());
    EXPECT_EQ(memory.PhysTotalKB, 0u);
    EXPECT_EQ(memory.VirtTotalKB, 0u);
    EXPECT_EQ(HostProcessorIdentifier(host.Roots()), "");
    EXPECT_EQ(ProcessorInfo(host.Roots()).Name, "");
    EXPECT_FALSE(ConnectedStateFlags(host.Roots()).has_value());
    EXPECT_EQ(HostOSText(host.Roots()).rfind("Linux, kernel ", 0), 0u) << HostOSText(host.Roots());
    EXPECT_FALSE(KeyboardLayoutName(host.Roots()).has_value());
    EXPECT_EQ(KeyboardType(0, host.Roots()), 0);
}

// A read that fails after the first part of a file gives nothing rather than a shortened text.
TEST(SystemCalls, AFileThatFailsPartWayIsNotReadAtAll) {
    THostTreeFixture host;
    std::string table = "MemTotal: 8000 kB\n";
    while (table.size() < 10000) table += "Filler: 1 kB\n";
    host.Write("proc/meminfo", table + "MemAvailable: 4000 kB\n");
    const std::string path = host.Root() + "/proc/meminfo";
    ASSERT_TRUE(hostinfo::ReadHostFile(path).has_value());

    TSystemCallsOverride calls;
    calls->Read = &ReadThenFail;
    plan.CallsLeft = 1;
    EXPECT_FALSE(hostinfo::ReadHostFile(path).has_value());
    plan.CallsLeft = 1;
    EXPECT_EQ(MemoryInfo(host.Roots()).PhysTotalKB, 0u);
}

// The table listed up to a failure gives the processes listed so far; a process whose stat
// cannot be read is left out.
TEST(SystemCalls, ProcessTableThatFailsPartWay) {
    TProcTreeFixture proc;
    for (uint32_t id : {101, 102, 103, 104, 105, 106})
        proc.AddProcess(id, "p" + std::to_string(id), 1);
    // The entries in the order the file system lists them.
    const std::vector<std::string> order = *hostinfo::FolderEntries(proc.Root());
    std::vector<TProcessEntry> processes;
    {
        TSystemCallsOverride calls;
        calls->ReadDir = &ListThenFail;
        plan.CallsLeft = 4;
        ASSERT_TRUE(TakeProcessSnapshot(processes, proc.Roots()));
    }
    std::vector<uint32_t> listed;
    for (std::size_t i = 0; i < 4; ++i)
        if (order[i] != "." && order[i] != "..") listed.push_back(std::stoul(order[i]));
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(Identifiers(processes), listed);

    TSystemCallsOverride calls;
    calls->Open = &OpenNoting;
    calls->Read = &ReadFailingNoted;
    plan.FailingSuffix = "/103/stat";
    plan.FailingDescriptor = -1;
    ASSERT_TRUE(TakeProcessSnapshot(processes, proc.Roots()));
    EXPECT_EQ(Identifiers(processes), (std::vector<uint32_t>{101, 102, 104, 105, 106}));

    calls->OpenDir = [](const char*) -> DIR* {
        errno = EMFILE;
        return nullptr;
    };
    EXPECT_FALSE(TakeProcessSnapshot(processes, proc.Roots()));
    EXPECT_TRUE(processes.empty());
}

// A helper that cannot be started for want of resources: the opener reports the system's error,
// the mail hand-off a failed call, not a missing mail interface.
TEST(SystemCalls, HelpersThatCannotBeStarted) {
    TSystemCallsOverride calls;
    calls->Spawn = &SpawnAgain;
    const TShellOpenResult opened = SystemShellOpen("https://orbanel.example/", 0);
    EXPECT_FALSE(opened.Started);
    EXPECT_EQ(opened.ErrorCode, EAGAIN);
    EXPECT_EQ(opened.ErrorText, SystemErrorText(EAGAIN));

    TMailHandOffMessage message;
    message.Recipients = {{TMailRecipientClass::To, "bugs@orbanel.example"}};
    message.Subject = "Report";
    EXPECT_EQ(SystemMailHandOff(message, true, 0), TMailHandOffResult::CallFailed);
}

TEST(SystemCalls, OverridesNestAndEndWithTheirScope) {
    const auto systemRead = hostinfo::SystemCalls().Read;
    {
        TSystemCallsOverride outer;
        outer->Read = &FailRead;
        {
            TSystemCallsOverride inner;
            inner->Read = &ReadThenFail;
            EXPECT_EQ(hostinfo::SystemCalls().Read, &ReadThenFail);
        }
        EXPECT_EQ(hostinfo::SystemCalls().Read, &FailRead);
    }
    EXPECT_EQ(hostinfo::SystemCalls().Read, systemRead);
}
