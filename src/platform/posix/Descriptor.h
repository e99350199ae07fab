#pragma once
// An owned file descriptor, closed when its owner goes.

#include "SystemCalls.h"
#include "UniqueHandle.h"

namespace hostinfo {

struct TDescriptorTraits {
    using THandle = int;
    static int Invalid() noexcept { return -1; }
    // The calls that open files answer -1 on failure; no other negative value is a descriptor.
    static bool IsValid(int fd) noexcept { return fd >= 0; }
    static void Close(int fd) noexcept { SystemCalls().Close(fd); }
};

using TDescriptor = TUniqueHandle<TDescriptorTraits>;

}  // namespace hostinfo
