#pragma once
// The system calls of the Linux back end, through one table of function pointers so that a test
// can make a call fail (a read with EIO, a start with EAGAIN) and see the error path it takes.
// Each entry has the meaning of the system call it is named after.
//
//   TSystemCallsOverride calls;                  // the table in use until the end of the scope
//   calls->Read = [](int, void*, std::size_t) -> ssize_t { errno = EIO; return -1; };

#include <dirent.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

namespace hostinfo {

struct TSystemCalls {
    int (*Open)(const char* path, int flags);
    int (*OpenAt)(int folder, const char* name, int flags);
    ssize_t (*Read)(int file, void* buffer, std::size_t size);
    int (*Close)(int file);
    int (*Stat)(const char* path, struct stat* info);
    int (*LStat)(const char* path, struct stat* info);
    int (*FStat)(int file, struct stat* info);
    DIR* (*OpenDir)(const char* path);
    dirent* (*ReadDir)(DIR* folder);
    int (*CloseDir)(DIR* folder);
    ssize_t (*ReadLink)(const char* path, char* buffer, std::size_t size);
    // posix_spawnp: the program looked up along PATH.
    int (*Spawn)(pid_t* process, const char* file, const posix_spawn_file_actions_t* actions,
                 const posix_spawnattr_t* attributes, char* const arguments[],
                 char* const environment[]);
    pid_t (*WaitPid)(pid_t process, int* status, int options);
};

// The table in use: the system's calls unless a TSystemCallsOverride replaced entries.
const TSystemCalls& SystemCalls();

// A copy of the table in use that takes its place until the object goes; entries changed
// through it apply at once. Overrides nest; one thread at a time.
class TSystemCallsOverride {
public:
    TSystemCallsOverride();
    ~TSystemCallsOverride();
    TSystemCallsOverride(const TSystemCallsOverride&) = delete;
    TSystemCallsOverride& operator=(const TSystemCallsOverride&) = delete;

    TSystemCalls* operator->();

private:
    TSystemCalls previous_;
};

}  // namespace hostinfo
