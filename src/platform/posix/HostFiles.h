#pragma once
// Reading the small text files that describe this computer.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hostinfo {

// The whole file (also the size-less files under /proc and /sys); none when it cannot be read.
std::optional<std::string> ReadHostFile(const std::string& path);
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
