/*
 * Spawns programs and collects their exit status through the system-call table. The identifier
 * StartProgram gives goes on to a wait or to DetachProgram, which reaps the child once it ends.
 * When the timed wait gives none, the child is still unreaped and needs another of these calls.
 */
#include "ChildProcess.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "SystemCalls.h"

extern char** environ;

namespace hostinfo {

namespace {

int ExitStatus(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The wait call comes in as a parameter so that a detached thread keeps the one it was started
// with.
int WaitWith(decltype(TSystemCalls::WaitPid) wait, pid_t process) {
    int status = 0;
    while (wait(process, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return ExitStatus(status);
}

}  // namespace

pid_t StartProgram(const std::vector<std::string>& arguments, int& error) {
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // The spawn call finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    pid_t process = -1;
    error = SystemCalls().Spawn(&process, argv[0], nullptr, nullptr, argv.data(), environ);
    return error == 0 ? process : -1;
}

int WaitForProgram(pid_t process) {
    return WaitWith(SystemCalls().WaitPid, process);
}

std::optional<int> WaitForProgramWithin(pid_t process, std::chrono::milliseconds limit) {
    using clock = std::chrono::steady_clock;
    constexpr std::chrono::milliseconds kPoll(10);
    const clock::time_point end = clock::now() + limit;
    for (;;) {
        int status = 0;
        // With WNOHANG the answer is 0 while the child runs.
        const pid_t ended = SystemCalls().WaitPid(process, &status, WNOHANG);
        if (ended == process) return ExitStatus(status);
        if (ended < 0 && errno != EINTR) return -1;
        // Checked after the poll, so even a limit of 0 looks at the child once.
        if (clock::now() >= end) return std::nullopt;
        std::this_thread::sleep_for(kPoll);
    }
}

void DetachProgram(pid_t process) {
    // The table may change while the program runs; the wait it has now goes with the thread.
    std::thread([process, wait = SystemCalls().WaitPid] { WaitWith(wait, process); }).detach();
}

}  // namespace hostinfo
