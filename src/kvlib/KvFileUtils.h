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

// Writes Text, byte for byte, to a new file in the folder of FileName, closes it and only then
// renames it over FileName, so that a failure at any step leaves the file that was there whole.
// The new file is removed again when a step fails. Never raises.
TFileReplaceResult WriteFileReplacing(const std::string& fileName, const std::string& text);
