// The desktop's opener, xdg-open, and the C library's error texts.

#include "ShellOpen.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "ChildProcess.h"
#include "SystemCalls.h"

namespace {

constexpr const char* kOpener = "xdg-open";

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// True when Target starts with a URL scheme ("http:", "mailto:", "file:"): letters, then letters,
// digits, "+", "-" or ".", then a colon. One letter before the colon is a drive, not a scheme.
bool HasUrlScheme(const std::string& target) {
    if (target.empty() || !IsAsciiLetter(target[0])) return false;
    for (std::size_t i = 1; i < target.size(); ++i) {
        const char c = target[i];
        if (c == ':') return i > 1;
        if (!IsAsciiLetter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.')
            return false;
    }
    return false;
}

TShellOpenResult Failure(int code) {
    return {false, code, SystemErrorText(code)};
}

}  // namespace

TShellOpenResult SystemShellOpen(const std::string& target, TWindowHandle /*owner*/) {
    // The opener would read a target that starts with a dash as one of its options.
    if (target.empty() || target.starts_with('-')) return Failure(EINVAL);
    // A missing file fails here, as the Windows shell fails it: the opener runs on its own and
    // nobody hears its failure.
    struct stat status {};
    if (!HasUrlScheme(target) && hostinfo::SystemCalls().Stat(target.c_str(), &status) != 0)
        return Failure(errno == ENOTDIR ? ENOENT : errno);
    int error = 0;
    const pid_t process = hostinfo::StartProgram({kOpener, target}, error);
    if (process < 0) return Failure(error);
    hostinfo::DetachProgram(process);
    return {true, 0, {}};
}

std::string SystemErrorText(int code) {
    char buffer[256] = {};
    return strerror_r(code, buffer, sizeof buffer);
}
