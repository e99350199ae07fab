// The desktop's opener, xdg-open, and the C library's error texts.

#include "ShellOpen.h"

#include <cerrno>
#include <cstring>

#include "ChildProcess.h"

namespace {

constexpr const char* kOpener = "xdg-open";

}  // namespace

TShellOpenResult ShellOpenTarget(const std::string& target, TWindowHandle /*owner*/) {
    // The opener would read a target that starts with a dash as one of its options.
    if (target.empty() || target.starts_with('-')) return {false, EINVAL};
    int error = 0;
    const pid_t process = hostinfo::StartProgram({kOpener, target}, error);
    if (process < 0) return {false, error};
    hostinfo::DetachProgram(process);
    return {true, 0};
}

std::string SystemErrorText(int code) {
    char buffer[256] = {};
    return strerror_r(code, buffer, sizeof buffer);
}
