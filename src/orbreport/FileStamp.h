#pragma once
// What tells the index that a report file is the one it holds: its size and modification time.

#include <cstdint>
#include <string>

struct TFileStamp {
    int64_t Size = 0;
    // Nanoseconds since the epoch.
    int64_t ModifiedNs = 0;
};

// The stamp of the file Name (its links followed); false when it cannot be looked at.
bool FileStampOf(const std::string& name, TFileStamp& stamp);
