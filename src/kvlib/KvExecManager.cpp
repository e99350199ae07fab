/*
 * Lists processes, searches windows and controls the lifetime of one attached program. A derived
 * manager hands its program over through AttachProgram, which sets running_; from then on
 * processInfo_ holds handles that Stop, a later attach or the destructor closes. SetExecPath goes
 * through Stop, so the path changes only once no program is running.
 */
#include "KvExecManager.h"

#include <cstdio>

#include "KvErrors.h"
#include "KvGenUtils.h"

namespace {

// Titles and class names are read into buffers of 255 characters.
constexpr std::size_t kMaxWindowText = 254;

// Searching for an empty string succeeds at position 0, so without the first test an empty pattern
// would match everything.
bool Occurs(const std::string& pattern, const std::string& text) {
    return !pattern.empty() && text.find(pattern) != std::string::npos;
}

std::string ProcessLine(const TProcessEntry& process) {
    char numbers[32];
    // Two numbers of at most 8 hex digits, the separators and the terminator need 21 characters,
    // which fit the buffer.
    std::snprintf(numbers, sizeof numbers, "%X, %X: ", process.ProcessId, process.ParentProcessId);
    return numbers + process.ExeName;
}

}  // namespace

void SearchWindows(const std::vector<TTopLevelWindow>& windows, TFindWindowStruct& data) {
    for (const auto& window : windows) {
        if (data.ThreadId != 0 && window.ThreadId != data.ThreadId) continue;
        const std::string title = window.Title.substr(0, kMaxWindowText);
        const std::string className = window.ClassName.substr(0, kMaxWindowText);
        const bool captionMatches = Occurs(data.Caption, title) || IsEmptyStr(title);
        if (!captionMatches || window.Parent != 0) continue;
        // Set before the class is tested, so the class pattern affects only OnFound, and each
        // later title match overwrites the result.
        data.ResultWindow = window.Handle;
        const bool classMatches = Occurs(data.ClassName, className) || IsEmptyStr(className);
        if (classMatches && data.OnFound) data.OnFound(nullptr, window.Handle, title, className);
    }
}

TKvExecManager::~TKvExecManager() {
    if (running_) CloseProgramHandles();
}

void TKvExecManager::GetProcessList(TStringList& list, const TKvProcessEvent& onProcess) {
    list.Clear();
    std::vector<TProcessEntry> processes;
    if (!TakeProcessSnapshot(processes, roots_)) return;
    for (const auto& process : processes) {
        const int index = list.Add(ProcessLine(process));
        if (onProcess) {
            // The handle object lives only for this block, so it spans just the callback.
            const TProcessHandle handle(process.ProcessId, roots_);
            onProcess(*this, process.ExeName, handle.Native());
        }
        // The slot is filled after the callback; if that throws, the last line stays in the list
        // without its identifier.
        list.SetObjects(index, ProcessIdToObject(process.ProcessId));
    }
}

TWindowHandle TKvExecManager::FindAppWindow(const std::string& caption,
                                            const std::string& className,
                                            const TKvWindowEvent& onFound) {
    TFindWindowStruct data{caption, className, 0, 0, onFound};
    SearchWindows(windowLister_ ? windowLister_() : ListTopLevelWindows(), data);
    return data.ResultWindow;
}

void TKvExecManager::Stop() {
    if (running_) {
        if (ProcessStillActive(processInfo_.Process)) TerminateOpenedProcess(processInfo_.Process);
        // The state is asked again after the termination attempt, so a program that survives keeps
        // its handles and running_, and Stop can be called again.
        running_ = ProcessStillActive(processInfo_.Process);
        if (!running_) CloseProgramHandles();
    }
    if (running_) RaiseIntError("EXMAN01", "Stop failed");
}

void TKvExecManager::SetExecPath(const std::string& path) {
    if (path == execPath_) return;
    // Stop raises when the program survives, which leaves the old path in place.
    Stop();
    execPath_ = path;
}

void TKvExecManager::AttachProgram(const TKvProcessInformation& info) {
    // Only the handles of the earlier program are released; it is not terminated.
    if (running_) CloseProgramHandles();
    processInfo_ = info;
    running_ = true;
}

// Leaves running_ alone, so a caller that goes on using the manager has to set it to match.
void TKvExecManager::CloseProgramHandles() {
    CloseNativeProcessHandle(processInfo_.Thread);
    CloseNativeProcessHandle(processInfo_.Process);
    processInfo_ = {};
}
