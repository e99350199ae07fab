#pragma once
// The process manager: lists the running processes, searches top-level windows by title and
// class, and stops the program it runs.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "HostRoots.h"
#include "Processes.h"
#include "RtlObject.h"
#include "StringList.h"
#include "TopLevelWindows.h"

class TKvExecManager;

// Called for each listed process with the manager, the executable name and the opened process.
using TKvProcessEvent = std::function<void(TKvExecManager& sender, const std::string& exeName,
                                           TNativeProcessHandle process)>;
// Called for each window whose title and class match a search; Sender is always none.
using TKvWindowEvent = std::function<void(TObject* sender, TWindowHandle window,
                                          const std::string& title, const std::string& className)>;

// What a window search hands to every window it visits.
struct TFindWindowStruct {
    std::string Caption;             // searched for in each title
    std::string ClassName;           // searched for in each class name
    uint32_t ThreadId = 0;           // 0: all top-level windows, else only those of this thread
    TWindowHandle ResultWindow = 0;  // the last parentless window whose title matched
    TKvWindowEvent OnFound;          // called for each window whose class matched as well
};

// Visits Windows (only those of Data.ThreadId unless it is 0): a parentless window whose title
// contains the caption pattern, or is blank, becomes the result; when its class contains the
// class pattern, or is blank, OnFound is called. An empty pattern is found in no text.
void SearchWindows(const std::vector<TTopLevelWindow>& windows, TFindWindowStruct& data);

// A process identifier carried in a string list's object slot. The slot holds the number itself,
// never an object: it is not dereferenced and nobody frees it.
inline TObject* ProcessIdToObject(uint32_t processId) {
    return reinterpret_cast<TObject*>(static_cast<std::uintptr_t>(processId));
}
inline uint32_t ProcessIdOfObject(const TObject* object) {
    return static_cast<uint32_t>(reinterpret_cast<std::uintptr_t>(object));
}

// The program a manager runs; valid only while it runs.
struct TKvProcessInformation {
    TNativeProcessHandle Process = -1;
    TNativeProcessHandle Thread = -1;
    uint32_t ProcessId = 0;
    uint32_t ThreadId = 0;
};

class TKvExecManager : public TObject {
public:
    using TWindowLister = std::function<std::vector<TTopLevelWindow>()>;

    // Lists the processes of the table under Roots.Proc (Linux).
    explicit TKvExecManager(THostRoots roots = {}) : roots_(std::move(roots)) {}
    // Closes the handles of a program still running; the program itself is left alone.
    ~TKvExecManager() override;

    std::string Name;

    // Replaces List by one line "pid, parent: exe name" per running process (upper-case hex),
    // the process identifier in the line's object slot. No snapshot leaves List empty. OnProcess
    // gets each process opened; an exception from it leaves the lines so far in List.
    void GetProcessList(TStringList& list, const TKvProcessEvent& onProcess = {});
    // The last parentless top-level window whose title matched Caption; 0 when none.
    virtual TWindowHandle FindAppWindow(const std::string& caption, const std::string& className,
                                        const TKvWindowEvent& onFound = {});
    // Ends the running program; raises EKvIntError "EXMAN01: Stop failed" when it still runs.
    void Stop();

    bool Running() const { return running_; }
    const std::string& ExecPath() const { return execPath_; }
    // Stops the running program first when Path differs (case-sensitive) from the current one.
    void SetExecPath(const std::string& path);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    const TKvProcessInformation& ProcessInformation() const { return processInfo_; }

    // Replaces the system's window enumeration (tests); an empty function restores it.
    void SetWindowLister(TWindowLister lister) { windowLister_ = std::move(lister); }

protected:
    // Takes over a program that a derived manager has started; it now counts as running.
    void AttachProgram(const TKvProcessInformation& info);

private:
    void CloseProgramHandles();

    THostRoots roots_;
    bool running_ = false;
    std::string execPath_;
    TKvProcessInformation processInfo_;
    bool visible_ = true;
    TWindowLister windowLister_;
};
