/*
 * Exercises TKvExecManager in three parts: listing processes, searching windows and stopping an
 * attached program. The process tests build a made-up process tree with TProcTreeFixture and hand
 * its roots to the manager, while the window tests feed in fixed window lists, so neither depends
 * on what runs on the machine. A process handle here is a descriptor of the process's folder in
 * that tree, which lets the tests ask the system whether it is still open. The stop tests reach
 * the manager's protected side through a small subclass that attaches a fixture process as the
 * running program.
 */
#include "KvExecManager.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <stdexcept>
#include <string>
#include <vector>

#include "KvErrors.h"
#include "ProcTreeFixture.h"
#include "SystemCalls.h"

namespace {

// Only EBADF means that the number is no open descriptor; any other failure of fcntl counts as
// open. errno is read only after fcntl has returned -1, so an old value can't mislead. Descriptor
// numbers are reused, so ask before anything else is opened, or a new file under the same number
// would look like the old handle.
bool DescriptorOpen(TNativeProcessHandle handle) {
    return ::fcntl(static_cast<int>(handle), F_GETFD) != -1 || errno != EBADF;
}

// Firebird's guard and server run by Wine, and a second server under a capitalised name.
void AddFirebird(TProcTreeFixture& proc) {
    // The processes are added as 420, 60, 4660, but the tests expect them as 60, 420, 4660, so the
    // order of adding must not show in the list. The last argument is the parent: 1 starts 60, 60
    // starts 420 and 420 starts 0x1234.
    proc.AddProcess(420, "fbserver.exe", 60)
        .Exe("/usr/lib/wine/wine64")
        .Cmdline({"C:\\Program Files\\Firebird\\bin\\fbserver.exe"});
    proc.AddProcess(60, "fbguard.exe", 1)
        .Exe("/usr/lib/wine/wine64")
        .Cmdline({"C:\\Program Files\\Firebird\\bin\\fbguard.exe"});
    proc.AddProcess(0x1234, "FBSERVER.EXE", 420)
        .Exe("/usr/lib/wine/wine64")
        .Cmdline({"C:\\FB\\FBSERVER.EXE"});
}

}  // namespace

TEST(KvExecManager, ProcessLinesCarryHexIdentifiersNameAndIdInTheObjectSlot) {
    TProcTreeFixture proc;
    AddFirebird(proc);
    TKvExecManager manager(proc.Roots());
    TStringList list;
    // A line from earlier use has to vanish: GetProcessList replaces the contents of the list and
    // doesn't append, or the count below would be 4.
    list.Add("left over");
    manager.GetProcessList(list);

    ASSERT_EQ(list.Count(), 3);
    // Identifier first, then parent, both in upper-case hex without padding: 60 is 3C and 420 is
    // 1A4. The name keeps its case, as the third line shows.
    EXPECT_EQ(list[0], "3C, 1: fbguard.exe");
    EXPECT_EQ(list[1], "1A4, 3C: fbserver.exe");
    EXPECT_EQ(list[2], "1234, 1A4: FBSERVER.EXE");
    // The object slot carries the number itself, so callers needn't parse the hex text to get an
    // identifier back.
    EXPECT_EQ(ProcessIdOfObject(list.Objects(0)), 60u);
    EXPECT_EQ(ProcessIdOfObject(list.Objects(1)), 420u);
    EXPECT_EQ(ProcessIdOfObject(list.Objects(2)), 0x1234u);
}

TEST(KvExecManager, NoSnapshotGivesAnEmptyListWithoutError) {
    TProcTreeFixture proc;
    THostRoots missing;
    // The process root names a folder that doesn't exist, so no snapshot can be taken. The list
    // must still be cleared of its old line, and the event must not run at all.
    missing.Proc = proc.Root() + "/missing";
    TKvExecManager manager(missing);
    TStringList list;
    list.Add("left over");
    manager.GetProcessList(list, [](TKvExecManager&, const std::string&, TNativeProcessHandle) {
        FAIL() << "no process to report";
    });
    EXPECT_TRUE(list.Empty());
}

TEST(KvExecManager, ProcessEventGetsEachProcessOpenedAndTheHandleIsClosedAfterwards) {
    TProcTreeFixture proc;
    AddFirebird(proc);
    TKvExecManager manager(proc.Roots());
    // The folder's inode is noted during the event, because the handle is closed by the time the
    // list is complete and can't be queried then.
    struct Seen {
        std::string exeName;
        TNativeProcessHandle handle;
        ino_t folder;
    };
    std::vector<Seen> seen;
    TStringList list;
    manager.GetProcessList(list, [&](TKvExecManager& sender, const std::string& exeName,
                                     TNativeProcessHandle process) {
        EXPECT_EQ(&sender, &manager);
        // The line is in the list already, its identifier not yet.
        EXPECT_EQ(list.Objects(list.Count() - 1), nullptr);
        struct stat info {};
        // fstat succeeds only on an open descriptor, so this proves that the handle is usable
        // while the event runs.
        EXPECT_EQ(::fstat(static_cast<int>(process), &info), 0);
        seen.push_back({exeName, process, info.st_ino});
    });

    ASSERT_EQ(seen.size(), 3u);
    const uint32_t ids[] = {60, 420, 0x1234};
    const char* names[] = {"fbguard.exe", "fbserver.exe", "FBSERVER.EXE"};
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].exeName, names[i]);
        struct stat folder {};
        // Comparing inodes shows that each handle belonged to the process named with it and not to
        // a neighbour. stat works on the path and leaves no descriptor open, so it can't take over
        // a number that DescriptorOpen is about to test.
        ASSERT_EQ(::stat((proc.Root() + "/" + std::to_string(ids[i])).c_str(), &folder), 0);
        EXPECT_EQ(seen[i].folder, folder.st_ino) << names[i];
        EXPECT_FALSE(DescriptorOpen(seen[i].handle)) << names[i];
        EXPECT_EQ(ProcessIdOfObject(list.Objects(static_cast<int>(i))), ids[i]);
    }
}

// Access to a process refused: its line is listed all the same, and the event gets the system's
// "no handle" value.
TEST(KvExecManager, AProcessThatCannotBeOpenedReachesTheEventWithoutAHandle) {
    TProcTreeFixture proc;
    AddFirebird(proc);
    // The replaced Open refuses folders only, which is how a process gets opened. Other opens go
    // through to the system, so the files that supply names and parents stay readable and the
    // lines can still be built.
    hostinfo::TSystemCallsOverride calls;
    calls->Open = [](const char* path, int flags) -> int {
        if (flags & O_DIRECTORY) {
            errno = EACCES;
            return -1;
        }
        return ::open(path, flags);
    };
    TKvExecManager manager(proc.Roots());
    TStringList list;
    std::vector<TNativeProcessHandle> handles;
    manager.GetProcessList(list, [&](TKvExecManager&, const std::string&,
                                     TNativeProcessHandle process) { handles.push_back(process); });
    EXPECT_EQ(list.Count(), 3);
    // Three processes, three events, each with -1: a refused process is neither skipped nor does
    // it end the listing.
    EXPECT_EQ(handles, std::vector<TNativeProcessHandle>(3, -1));
    EXPECT_EQ(ProcessIdOfObject(list.Objects(2)), 0x1234u);
}

TEST(KvExecManager, ExceptionFromTheEventLeavesTheLinesSoFarAndClosesTheHandle) {
    TProcTreeFixture proc;
    AddFirebird(proc);
    TKvExecManager manager(proc.Roots());
    TStringList list;
    TNativeProcessHandle handle = -1;
    // The event lets 60 pass and throws on 420, the second of three. The exception must reach the
    // caller, and 0x1234 is never listed.
    EXPECT_THROW(manager.GetProcessList(list,
                                        [&](TKvExecManager&, const std::string& exeName,
                                            TNativeProcessHandle process) {
                                            if (exeName != "fbserver.exe") return;
                                            handle = process;
                                            throw std::runtime_error("event failed");
                                        }),
                 std::runtime_error);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list[1], "1A4, 3C: fbserver.exe");
    EXPECT_EQ(ProcessIdOfObject(list.Objects(0)), 60u);
    // A line is added before its event and gets its identifier only after the event returns, so
    // the line that failed keeps an empty slot while the one before it is complete.
    EXPECT_EQ(list.Objects(1), nullptr);
    // Without this check a handle left at its starting -1 would also count as not open, and the
    // next line would pass without proving anything.
    ASSERT_GE(handle, 0);
    EXPECT_FALSE(DescriptorOpen(handle));
}

namespace {

// The defaulted comparison covers handle, title and class together, so a test can check a whole
// event in one go.
struct TFound {
    TWindowHandle window;
    std::string title, className;
    bool operator==(const TFound&) const = default;
};

// Runs FindAppWindow over Windows and records the event's calls.
TWindowHandle Find(const std::vector<TTopLevelWindow>& windows, const std::string& caption,
                   const std::string& className, std::vector<TFound>& found) {
    // The lister replaces the real desktop with the given windows. It captures them by reference,
    // which holds because the search ends before this function returns.
    TKvExecManager manager;
    manager.SetWindowLister([&] { return windows; });
    return manager.FindAppWindow(caption, className,
                                 [&](TObject* sender, TWindowHandle window,
                                     const std::string& title, const std::string& cls) {
                                     // A search made through FindAppWindow passes no sender to the
                                     // event, unlike GetProcessList, which passes the manager.
                                     EXPECT_EQ(sender, nullptr);
                                     found.push_back({window, title, cls});
                                 });
}

}  // namespace

TEST(KvExecManager, WindowSearchRules) {
    // After handle, title and class come the owner, 0 for none, and the thread. Order matters
    // here, since a later match replaces an earlier result.
    const std::vector<TTopLevelWindow> windows = {
        {1, "Orbanel Client", "TfrmMain", 0, 10},
        {2, "Orbanel Client - Options", "TfrmMain", 1, 10},  // owned: never the result
        {3, "  \t", "TPanelWindow", 0, 11},                  // blank title
        {4, "Another program", "TfrmMain", 0, 12},
        {5, "Orbanel Server", "", 0, 13},  // no class
        {6, "Orbanel Admin", "TAdminForm", 0, 14},
    };
    struct Case {
        const char* caption;
        const char* className;
        TWindowHandle result;
        std::vector<TWindowHandle> events;
    };
    // Result and events follow different rules: a title match sets the result, but the event also
    // needs a class match. In the first row window 1 matches both, 3 matches by its blank title, 5
    // by title and blank class, and 6 by title only, so the events are 1 and 5 and the result is
    // 6. Patterns match anywhere in the text, as "frm" does in "TfrmMain".
    const Case cases[] = {
        // The last parentless title match wins even when its class does not match.
        {"Orbanel", "TfrmMain", 6, {1, 5}},
        // An empty caption is found in no title: only blank titles match.
        {"", "TPanel", 3, {3}},
        // An empty class pattern is found in no class: only blank classes match.
        {"Orbanel", "", 6, {5}},
        {"orbanel", "TfrmMain", 3, {}},  // case-sensitive; the blank title still matches
        {"Client - Options", "TfrmMain", 3, {}},
        {"Another", "frm", 4, {4}},
    };
    for (const auto& c : cases) {
        std::vector<TFound> found;
        EXPECT_EQ(Find(windows, c.caption, c.className, found), c.result)
            << c.caption << " / " << c.className;
        std::vector<TWindowHandle> events;
        for (const auto& f : found) events.push_back(f.window);
        EXPECT_EQ(events, c.events) << c.caption << " / " << c.className;
    }
}

TEST(KvExecManager, WindowSearchReadsAtMost254CharactersOfTitleAndClass) {
    // With 250 filler characters in front, a cut at 254 leaves just "Orba" of the title and "Tfrm"
    // of the class. Searching for "Orba" therefore succeeds, while the full "Orbanel" below would
    // need character 257 and finds nothing.
    const std::string title = std::string(250, 'x') + "Orbanel";
    const std::string className = std::string(250, 'c') + "TfrmMain";
    std::vector<TFound> found;
    EXPECT_EQ(Find({{7, title, className, 0, 1}}, "Orba", "cccc", found), 7u);
    ASSERT_EQ(found.size(), 1u);
    // The event gets the shortened texts too, not the full ones.
    EXPECT_EQ(found[0], (TFound{7, title.substr(0, 254), className.substr(0, 254)}));

    found.clear();
    EXPECT_EQ(Find({{7, title, className, 0, 1}}, "Orbanel", "cccc", found), 0u);
    EXPECT_TRUE(found.empty());
}

TEST(KvExecManager, NoWindowsGiveNoResult) {
    std::vector<TFound> found;
    EXPECT_EQ(Find({}, "Orbanel", "TfrmMain", found), 0u);
    EXPECT_TRUE(found.empty());
}

TEST(KvExecManager, SearchWithAThreadVisitsOnlyThatThreadsWindows) {
    const std::vector<TTopLevelWindow> windows = {
        {1, "Orbanel", "A", 0, 10}, {2, "Orbanel", "A", 0, 20}, {3, "Orbanel", "A", 0, 10}};
    std::vector<TWindowHandle> events;
    // The third value is the thread to search and the fourth the result, which starts at 0. Only
    // window 2 belongs to thread 20.
    TFindWindowStruct data{"Orbanel", "A", 20, 0,
                           [&](TObject*, TWindowHandle window, const std::string&,
                               const std::string&) { events.push_back(window); }};
    SearchWindows(windows, data);
    EXPECT_EQ(data.ResultWindow, 2u);
    EXPECT_EQ(events, std::vector<TWindowHandle>{2});

    // Thread 0 lifts the restriction. The same structure is used again, so the new search must
    // overwrite the old result: 2 becomes 3, the last match.
    data.ThreadId = 0;
    events.clear();
    SearchWindows(windows, data);
    EXPECT_EQ(data.ResultWindow, 3u);
    EXPECT_EQ(events, (std::vector<TWindowHandle>{1, 2, 3}));
}

namespace {

// A manager that has taken over a program, as one that starts programs would.
class TRunningManager : public TKvExecManager {
public:
    // Runs the fixture process Pid, opened as the program's handle.
    void Run(const std::string& procRoot, uint32_t pid) {
        const std::string folder = procRoot + "/" + std::to_string(pid);
        TKvProcessInformation info;
        // The open folder serves as the process handle. AttachProgram passes it to the manager,
        // which closes it on a successful stop or on destruction, so nothing here may close it.
        info.Process = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // A failed open leaves Run at this point, before the manager is given an invalid handle.
        ASSERT_GE(info.Process, 0);
        info.ProcessId = pid;
        AttachProgram(info);
    }
};

}  // namespace

TEST(KvExecManager, StopAndExecPathWithNothingRunning) {
    TKvExecManager manager;
    EXPECT_FALSE(manager.Running());
    EXPECT_TRUE(manager.ExecPath().empty());
    EXPECT_NO_THROW(manager.Stop());
    manager.SetExecPath("C:\\Orbanel\\Orbanel.exe");
    // The two paths differ only in case, yet the second replaces the first, so the stored path
    // follows the exact spelling last set.
    manager.SetExecPath("C:\\ORBANEL\\Orbanel.exe");
    EXPECT_EQ(manager.ExecPath(), "C:\\ORBANEL\\Orbanel.exe");
    EXPECT_FALSE(manager.Running());
}

TEST(KvExecManager, StopFailsWhileTheProgramStillRuns) {
    TProcTreeFixture proc;
    // State 'S' is a sleeping process, which counts as still running.
    proc.AddProcess(500, "Orbanel.exe", 1, 'S');
    TRunningManager manager;
    manager.SetExecPath("C:\\Orbanel\\Orbanel.exe");
    manager.Run(proc.Root(), 500);
    // Copied now, because the manager's record is reset once a stop succeeds. The same is done in
    // the tests below.
    const TNativeProcessHandle handle = manager.ProcessInformation().Process;

    // Caught by hand instead of with EXPECT_THROW, so that the message can be checked as well as
    // the type.
    try {
        manager.Stop();
        FAIL() << "Stop succeeded on a program that still runs";
    } catch (const EKvIntError& e) {
        EXPECT_EQ(e.Message(), "EXMAN01: Stop failed");
    }
    // A failed stop must leave everything in place: the program stays attached and its handle
    // open, so a later stop can try again.
    EXPECT_TRUE(manager.Running());
    EXPECT_TRUE(DescriptorOpen(handle));

    // A new path stops first, so it is refused too; the same path changes nothing.
    EXPECT_THROW(manager.SetExecPath("C:\\Orbanel\\OrbAdmin.exe"), EKvIntError);
    EXPECT_EQ(manager.ExecPath(), "C:\\Orbanel\\Orbanel.exe");
    EXPECT_NO_THROW(manager.SetExecPath("C:\\Orbanel\\Orbanel.exe"));
}

TEST(KvExecManager, StopOfAnEndedProgramClosesItsHandles) {
    TProcTreeFixture proc;
    // State 'Z' is a zombie: its entry is still in the process tree, but the program has ended, so
    // stopping succeeds.
    proc.AddProcess(501, "Orbanel.exe", 1, 'Z');
    TRunningManager manager;
    manager.Run(proc.Root(), 501);
    const TNativeProcessHandle handle = manager.ProcessInformation().Process;

    // No explicit Stop is needed: setting a different path stops first, and that releases the
    // ended program before the new path is stored.
    manager.SetExecPath("C:\\Orbanel\\OrbAdmin.exe");
    EXPECT_FALSE(manager.Running());
    EXPECT_EQ(manager.ExecPath(), "C:\\Orbanel\\OrbAdmin.exe");
    EXPECT_FALSE(DescriptorOpen(handle));
    EXPECT_EQ(manager.ProcessInformation().ProcessId, 0u);
}

TEST(KvExecManager, DestroyingTheManagerClosesTheHandlesOfARunningProgram) {
    TProcTreeFixture proc;
    proc.AddProcess(502, "Orbanel.exe", 1, 'S');
    // Declared outside the block so that the number outlives the manager and can be tested after
    // its destruction.
    TNativeProcessHandle handle;
    {
        TRunningManager manager;
        manager.Run(proc.Root(), 502);
        handle = manager.ProcessInformation().Process;
        ASSERT_TRUE(DescriptorOpen(handle));
    }
    EXPECT_FALSE(DescriptorOpen(handle));
}
