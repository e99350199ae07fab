#pragma once
// Reading many files on a second thread, ahead of the work done with them, so that the system's
// file reading overlaps the parsing of the files already read.

#include <cstdint>
#include <functional>
#include <iosfwd>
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

// The largest file read as a report: far beyond any report made by the system, small enough that
// loading it stays within the memory of any machine that runs the tools.
constexpr std::uintmax_t kMaxReportBytes = 256u << 20;

// Reads Files on a second thread, a bounded number and size ahead, and hands each to Use on the calling
// thread, in the order given. An exception from Use stops the reading and passes on.
void ReadFilesAhead(const std::vector<std::string>& files,
                    const std::function<void(const TFileText&)>& use);

// Reads one file whole. A folder, a FIFO or a device is refused without waiting on it, a file
// larger than kMaxReportBytes or than memory allows without reading it; Error then says why, as
// FileReadError does.
TFileText ReadFileText(const std::string& name);
// All of In, at most kMaxReportBytes; false with Error (as FileReadError words it) when it is more
// or memory does not allow it.
bool ReadStreamText(std::istream& in, std::string& text, std::string& error,
                    std::uintmax_t limit = kMaxReportBytes);
// "cannot read the file (reason)" for an error of reading a whole file: the folder, the file
// that is not a regular one and the file too large named as such, other reasons as the system
// words them.
std::string FileReadError(const std::error_code& code);
// The system's words for Code, without the full stop or line break some systems end them with.
std::string SystemReason(const std::error_code& code);
