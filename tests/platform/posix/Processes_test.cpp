/*
 * Checks how the process table is read and how one process is held, watched and ended. Most tests
 * build a fake proc tree, take a snapshot and compare ids, parents and program names; the handle
 * tests open a process folder as a descriptor and ask for the state through it. Two tests use the
 * real system: one looks for the test program itself, the other kills a forked child.
 */
#include "Processes.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <string>
#include <vector>

#include "ProcTreeFixture.h"

namespace {

// Uses EXPECT because ASSERT needs a function that returns void. After a failure the caller still
// gets a vector, so it has to check the size before it indexes.
std::vector<TProcessEntry> Snapshot(const TProcTreeFixture& proc) {
    std::vector<TProcessEntry> processes;
    EXPECT_TRUE(TakeProcessSnapshot(processes, proc.Roots()));
    return processes;
}

// EBADF means that the number is no open descriptor; another error still counts as open. Ask soon
// after closing, since a later open may reuse the number.
bool DescriptorOpen(TNativeProcessHandle handle) {
    return ::fcntl(static_cast<int>(handle), F_GETFD) != -1 || errno != EBADF;
}

}  // namespace

TEST(Processes, SnapshotIsInNumericOrderWithParentsAndRepeatedNames) {
    TProcTreeFixture proc;
    // Created out of order, and so that name order ("1000" < "420" < "60" < "99") differs.
    proc.AddProcess(420, "fbserver", 60).Exe("/opt/firebird/bin/fbserver");
    proc.AddProcess(1000, "fbserver", 60).Exe("/opt/firebird/bin/fbserver");
    proc.AddProcess(99, "bash", 1).Exe("/usr/bin/bash");
    proc.AddProcess(60, "fbguard", 1).Exe("/opt/firebird/bin/fbguard");

    const auto processes = Snapshot(proc);
    ASSERT_EQ(processes.size(), 4u);
    const uint32_t ids[] = {60, 99, 420, 1000};
    const uint32_t parents[] = {1, 1, 60, 60};
    const char* names[] = {"fbguard", "bash", "fbserver", "fbserver"};
    for (std::size_t i = 0; i < processes.size(); ++i) {
        EXPECT_EQ(processes[i].ProcessId, ids[i]) << i;
        EXPECT_EQ(processes[i].ParentProcessId, parents[i]) << i;
        EXPECT_EQ(processes[i].ExeName, names[i]) << i;
    }
}

TEST(Processes, ExecutableNameOfEachKindOfProcess) {
    struct Case {
        const char* what;
        const char* comm;
        const char* exe;  // nullptr: no readable exe link
        std::vector<std::string> args;
        const char* expected;
    };
    // A readable exe link gives the name, without the " (deleted)" the kernel adds once the file
    // is replaced. If it points to a Wine loader, the program comes from the arguments, after the
    // last backslash. With no link the first argument serves, and failing that comm, which the
    // kernel cuts at 15 characters: OrbMailService.exe is "OrbMailService." there.
    const std::vector<Case> cases = {
        {"program file", "fbserver", "/opt/firebird/bin/fbserver", {"fbserver", "-p"}, "fbserver"},
        {"program file replaced while running",
         "orbd",
         "/opt/orb/orbd (deleted)",
         {"orbd"},
         "orbd"},
        {"Wine program",
         "services.exe",
         "/usr/lib/wine/wine64",
         {"C:\\windows\\system32\\services.exe"},
         "services.exe"},
        {"Wine program, capitals kept",
         "FBSERVER.EXE",
         "/usr/lib/wine/wine64-preloader",
         {"C:\\Program Files\\Firebird\\bin\\FBSERVER.EXE", "-a"},
         "FBSERVER.EXE"},
        {"Wine program of another user",
         "OrbMailService.",
         nullptr,
         {"C:\\Program Files\\Orbanel\\OrbMailService.exe"},
         "OrbMailService.exe"},
        {"Wine program given by bare name",
         "start.exe",
         "/usr/lib/wine/wine64",
         {"start.exe", "/exec", "cmd"},
         "start.exe"},
        {"Wine loader before the rename",
         "wine",
         "/usr/bin/wine",
         {"wine", "notepad.exe"},
         "notepad.exe"},
        {"Wine server is no Wine program",
         "wineserver64",
         "/usr/lib/wine/wineserver64",
         {"/usr/lib/wine/wineserver64", "-p0"},
         "wineserver64"},
        {"no exe link: first argument",
         "python3",
         nullptr,
         {"/usr/bin/python3", "x.py"},
         "python3"},
        {"no exe link, arguments rewritten", "sshd", nullptr, {"sshd: admin@pts/0"}, "sshd"},
        {"kernel thread: command name", "kworker/0:1", nullptr, {}, "kworker/0:1"},
    };
    TProcTreeFixture proc;
    // Ids rise along the table and the snapshot is in numeric order, so entry i below belongs to
    // case i.
    uint32_t pid = 100;
    for (const auto& c : cases) {
        auto process = proc.AddProcess(pid++, c.comm, 1);
        if (c.exe) process.Exe(c.exe);
        std::string cmdline;
        // Each argument ends with a zero byte, as in the kernel's file; the kernel thread's file
        // stays empty.
        for (const auto& arg : c.args) cmdline += arg + '\0';
        process.Raw("cmdline", cmdline);
    }
    const auto processes = Snapshot(proc);
    ASSERT_EQ(processes.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(processes[i].ExeName, cases[i].expected) << cases[i].what;
}

TEST(Processes, CommandNameWithParenthesesAndBlanksDoesNotShiftTheParent) {
    TProcTreeFixture proc;
    proc.AddProcess(77, "a) (b) c", 5);
    // The name ends at the last closing parenthesis, and the parent is the second field after it:
    // here 31, past the state R. Splitting the line at blanks would find "y)" in the fourth place
    // instead.
    proc.AddFolder("78").Raw("stat", "78 (x 9 y) R 31 78 0 0\n");
    const auto processes = Snapshot(proc);
    ASSERT_EQ(processes.size(), 2u);
    EXPECT_EQ(processes[0].ExeName, "a) (b) c");
    EXPECT_EQ(processes[0].ParentProcessId, 5u);
    EXPECT_EQ(processes[1].ExeName, "x 9 y");
    EXPECT_EQ(processes[1].ParentProcessId, 31u);
}

TEST(Processes, OnlyNumericFoldersWithAReadableStatCount) {
    TProcTreeFixture proc;
    proc.AddProcess(12, "init", 0);
    proc.AddFolder("self").Raw("stat", "12 (init) S 0\n");
    // The stat text is well formed, so the folder name has to rule this one out. A number parser
    // that stops at the first letter would take it for 12.
    proc.AddFolder("12abc").Raw("stat", "13 (x) S 0\n");
    proc.AddFolder("net");
    proc.AddFolder("14");                                     // ended while the table was read
    proc.AddFolder("15").Raw("stat", "15 no parentheses\n");  // unreadable stat text
    const auto processes = Snapshot(proc);
    ASSERT_EQ(processes.size(), 1u);
    EXPECT_EQ(processes[0].ProcessId, 12u);
    EXPECT_EQ(processes[0].ExeName, "init");
}

TEST(Processes, MissingProcessTableGivesNoSnapshot) {
    TProcTreeFixture proc;
    THostRoots missing;
    missing.Proc = proc.Root() + "/missing";
    // Starts with three entries to show that a failed call empties the vector and leaves no stale
    // processes behind.
    std::vector<TProcessEntry> processes(3);
    EXPECT_FALSE(TakeProcessSnapshot(processes, missing));
    EXPECT_TRUE(processes.empty());
}

TEST(Processes, RealTableHoldsThisProcess) {
    std::vector<TProcessEntry> processes;
    ASSERT_TRUE(TakeProcessSnapshot(processes));
    const auto self = std::find_if(processes.begin(), processes.end(), [](const auto& p) {
        return p.ProcessId == static_cast<uint32_t>(::getpid());
    });
    ASSERT_NE(self, processes.end());
    EXPECT_EQ(self->ParentProcessId, static_cast<uint32_t>(::getppid()));
    // This is the file name of the test binary, so renaming that target breaks the test.
    EXPECT_EQ(self->ExeName, "platform_tests");
}

TEST(Processes, HandleRefersToTheProcessFolderAndIsClosedWithTheObject) {
    TProcTreeFixture proc;
    const auto folder = proc.AddProcess(420, "fbserver", 60).Folder();
    TNativeProcessHandle native;
    {
        const TProcessHandle handle(420, proc.Roots());
        ASSERT_TRUE(handle.Valid());
        native = handle.Native();
        struct stat opened {
        }, expected{};
        ASSERT_EQ(::fstat(static_cast<int>(native), &opened), 0);
        ASSERT_EQ(::stat(folder.c_str(), &expected), 0);
        EXPECT_EQ(opened.st_ino, expected.st_ino);
        // Inheritable, as the event's contract says.
        EXPECT_EQ(::fcntl(static_cast<int>(native), F_GETFD) & FD_CLOEXEC, 0);
    }
    EXPECT_FALSE(DescriptorOpen(native));
    EXPECT_FALSE(TProcessHandle(421, proc.Roots()).Valid());
}

TEST(Processes, StillActiveFollowsTheProcessState) {
    TProcTreeFixture proc;
    proc.AddProcess(30, "sleeper", 1, 'S');
    proc.AddProcess(31, "gone", 1, 'Z');
    // A zombie still has its folder, so its handle opens; the state Z is what makes it count as
    // ended.
    const TProcessHandle sleeping(30, proc.Roots()), zombie(31, proc.Roots());
    EXPECT_TRUE(ProcessStillActive(sleeping.Native()));
    EXPECT_FALSE(ProcessStillActive(zombie.Native()));
    // Process 32 has no folder, so this handle is invalid, and an invalid handle has to give
    // false. The temporary lives until the call has returned.
    EXPECT_FALSE(ProcessStillActive(TProcessHandle(32, proc.Roots()).Native()));
    // A folder that is not a process cannot be signalled.
    TerminateOpenedProcess(sleeping.Native());
    EXPECT_TRUE(ProcessStillActive(sleeping.Native()));
}

TEST(Processes, TerminateEndsARealProcess) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child only waits, and leaves by _exit, so that it never goes on with the tests or runs
    // the parent's exit handlers.
    if (child == 0) {
        ::pause();
        ::_exit(0);
    }
    {
        const TProcessHandle handle(static_cast<uint32_t>(child));
        ASSERT_TRUE(handle.Valid());
        EXPECT_TRUE(ProcessStillActive(handle.Native()));
        TerminateOpenedProcess(handle.Native());
        int status = 0;
        // Waits, without a time limit, until the kill has taken effect, so the checks below do not
        // race it. The handle stays open after the child is reaped and must then report an ended
        // process.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), SIGKILL);
        EXPECT_FALSE(ProcessStillActive(handle.Native()));
    }
}
