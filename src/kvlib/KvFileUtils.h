#pragma once
// File facts by name.

#include <cstdint>
#include <string>

// Size in bytes of the file Name (or of the first file matching it when it holds "*" or "?");
// -1 when there is none or it is a folder. Never raises.
int64_t GetFileSize64(const std::string& name);
