#pragma once
// Reading many files on a second thread, ahead of the work done with them, so that the system's
// file reading overlaps the parsing of the files already read.

#include <functional>
#include <string>
#include <system_error>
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

// Reads one file whole. A folder, a FIFO or a device is refused without waiting on it; Error then
// says why, as FileReadError does.
TFileText ReadFileText(const std::string& name);
// "cannot read the file (reason)" for an error of reading a whole file: the folder or the file
// that is not a regular one named as such, other reasons as the system words them.
std::string FileReadError(const std::error_code& code);
