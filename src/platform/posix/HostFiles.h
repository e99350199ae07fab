#pragma once
// Reading the small text files that describe this computer.

#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hostinfo {

// The files are read through the back end's system-call table (SystemCalls.h).

// The whole file (also the size-less files under /proc and /sys); none when it cannot be read or
// is no regular file (a FIFO is not waited on).
std::optional<std::string> ReadHostFile(const std::string& path);
// The same for the file Name of the folder opened as Folder.
std::optional<std::string> ReadHostFileAt(int folder, const std::string& name);
// The names in Folder as the system lists them, "." and ".." included; none when the folder
// cannot be opened. A failure part way ends the list with the names read so far.
std::optional<std::vector<std::string>> FolderEntries(const std::string& folder);
// The target of the symbolic link Path; none when it is no link or cannot be read.
std::optional<std::string> LinkTarget(const std::string& path);
// What stat (FollowLinks) or lstat says of Path; none when it names nothing.
std::optional<struct stat> FileStatus(const std::string& path, bool followLinks = true);
bool IsRegularFile(const std::string& path);
bool IsFolder(const std::string& path);
// The lines of Text without their line ends.
std::vector<std::string> SplitLines(const std::string& text);
// Text without blanks (codes 32 and below) at either end.
std::string TrimmedText(std::string_view text);
// The value of "Key=value" in a shell-style assignment file (os-release, default/keyboard), with
// its quotes and backslash escapes removed; none when the file assigns no such key.
std::optional<std::string> ShellAssignment(const std::string& text, const std::string& key);
// The value after "Key<blanks>:" in a "key : value" file (cpuinfo, meminfo); none when missing.
// Only the first occurrence counts.
std::optional<std::string> ColonField(const std::string& text, const std::string& key);

}  // namespace hostinfo
