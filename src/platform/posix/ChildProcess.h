#pragma once
// Programs started by name along PATH with an argument vector, never through a shell.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace hostinfo {

// Starts Arguments[0] with Arguments; the process identifier, or -1 with the error in Error.
pid_t StartProgram(const std::vector<std::string>& arguments, int& error);
// Waits for a started program; its exit status (0..255), or -1 when it ended by a signal.
int WaitForProgram(pid_t process);
// Waits at most Limit for a started program: its exit status as WaitForProgram gives it, or none
// while it still runs.
std::optional<int> WaitForProgramWithin(pid_t process, std::chrono::milliseconds limit);
// Lets a started program run on its own; it is reaped when it ends.
void DetachProgram(pid_t process);

}  // namespace hostinfo
