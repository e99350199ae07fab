/*
 * Routes system calls through one process-wide table of functions. Callers read it through
 * SystemCalls, while an override object edits the same table in place and puts the saved entries
 * back when destroyed.
 */
#include "SystemCalls.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace hostinfo {

namespace {

// The back end never creates files, so open needs no mode.
TSystemCalls& Current() {
    // open and openat are variadic, so lambdas give them fixed argument lists.
    static TSystemCalls calls{
        [](const char* path, int flags) { return ::open(path, flags); },
        [](int folder, const char* name, int flags) { return ::openat(folder, name, flags); },
        &::read,
        &::close,
        &::stat,
        &::lstat,
        &::fstat,
        &::opendir,
        &::readdir,
        &::closedir,
        &::readlink,
        &::posix_spawnp,
        &::waitpid,
    };
    return calls;
}

}  // namespace

const TSystemCalls& SystemCalls() {
    return Current();
}

TSystemCallsOverride::TSystemCallsOverride() : previous_(Current()) {}

// Nested overrides must end in reverse order, or an older table returns too late.
TSystemCallsOverride::~TSystemCallsOverride() {
    Current() = previous_;
}

TSystemCalls* TSystemCallsOverride::operator->() {
    return &Current();
}

}  // namespace hostinfo
