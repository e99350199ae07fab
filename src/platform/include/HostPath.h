#pragma once
// Host paths as the system's file functions take them. A host path is held as UTF-8 text on
// both systems (Linux: the bytes of the name, unchanged); on Windows the system's form is UTF-16.

#include <filesystem>
#include <string>

// The system's form of the host path Path. Linux: the bytes unchanged. Windows: UTF-16, and a
// path too long for the system's old limit of 260 characters in its absolute "\\?\" form (or
// "\\?\UNC\" for a share), so that the "W" functions reach it.
std::filesystem::path SystemPath(const std::string& path);
// The host path of a name the system gave in its own form (UTF-8 on Windows).
std::string HostPathFromSystem(const std::filesystem::path& path);
