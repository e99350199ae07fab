#pragma once
// Reading many files on a second thread, ahead of the work done with them, so that the system's
// file reading overlaps the parsing of the files already read.

#include <functional>
#include <string>
#include <vector>

// A file's contents, or why it could not be read.
struct TFileText {
    std::string Name;
    std::string Text;
    // Empty when the file was read whole.
    std::string Error;
};

// Reads Files on a second thread, a bounded number ahead, and hands each to Use on the calling
// thread, in the order given. An exception from Use stops the reading and passes on.
void ReadFilesAhead(const std::vector<std::string>& files,
                    const std::function<void(const TFileText&)>& use);

// Reads one file whole; Error "cannot open the file" or "cannot read the file" when it fails.
TFileText ReadFileText(const std::string& name);
