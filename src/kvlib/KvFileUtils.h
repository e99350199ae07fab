#pragma once
// File facts by name, and writing a file in place of another.

#include <cstdint>
#include <string>
#include <system_error>

// Size in bytes of the file Name (or of the first file matching it when it holds "*" or "?");
// -1 when there is none or it is a folder. Never raises.
int64_t GetFileSize64(const std::string& name);

// How WriteFileReplacing ended.
struct TFileReplaceResult {
    enum TStep { Done, Write, Replace };
    // Done, or the step that failed: writing the new file or putting it in the old one's place.
    TStep Failed = Done;
    // The system's error of the failed step.
    std::error_code Error;
    explicit operator bool() const { return Failed == Done; }
};

// Writes Text, byte for byte, in place of FileName, so that a failure at any step leaves the file
// that was there whole. A symbolic link is followed, and its target replaced in its own folder.
// A regular file (or none) is replaced: Text goes to a new file beside it, made exclusively,
// given the old file's permissions (and owner, where the process may), flushed to disk and only
// then renamed over it (the other names of a file of several hard links keep the old text, which
// is never truncated). A device or a FIFO is written as it stands. The new
// file is removed again when a step fails, and those a killed run left for the same name are
// removed when one succeeds. The new file's name stays within the system's limit of 255
// characters a name. Never raises.
TFileReplaceResult WriteFileReplacing(const std::string& fileName, const std::string& text);
