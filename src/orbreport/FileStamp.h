#pragma once
// What tells the index that a report file is the one it holds: its size and modification time.

#include <cstdint>
#include <string>

struct TFileStamp {
    int64_t Size = 0;
    // Nanoseconds since the epoch.
    int64_t ModifiedNs = 0;
};

struct TFileText;

// Reads the file Name as ReadFileTextInto does, and its Stamp as it was opened, before it was
// read; false when it could not be opened and looked at.
bool ReadStampedFileTextInto(const std::string& name, TFileText& file, TFileStamp& stamp);

// The stamp of the file Name (its links followed); false when it cannot be looked at.
bool FileStampOf(const std::string& name, TFileStamp& stamp);

// Stamps of files looked at from their folders: the folder of the file before stays open, so
// that a file of the same folder is found from it, not from the top of its path.
class TFolderStamps {
public:
    TFolderStamps() = default;
    ~TFolderStamps();
    TFolderStamps(const TFolderStamps&) = delete;
    TFolderStamps& operator=(const TFolderStamps&) = delete;

    // As FileStampOf.
    bool StampOf(const std::string& name, TFileStamp& stamp);

private:
    std::string folder_;
    // The open folder_, -1 when it could not be opened.
    int folderHandle_ = -1;
};
