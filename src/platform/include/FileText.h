#pragma once
// Reading a whole file into memory.

#include <cstdint>
#include <optional>
#include <string>
#include <system_error>

// The bytes of the regular file at Path (also the size-less files under /proc and /sys). Raises
// std::system_error with the system's reason when it cannot be read; a folder, a FIFO or a device
// is refused (is_a_directory / invalid_argument) instead of being waited on. A file larger than
// memory allows raises std::bad_alloc before anything is read; one larger than Limit bytes (or
// growing past it while read) raises file_too_large.
std::string ReadFileBytes(const std::string& path, std::uintmax_t limit = UINTMAX_MAX);
// The same, none instead of an error.
std::optional<std::string> TryReadFileBytes(const std::string& path);
