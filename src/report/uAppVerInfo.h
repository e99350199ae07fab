#pragma once
// The running program's own version text.

#include <string>

// The running program's "FileVersion" text, else its fixed file version formatted, else empty.
std::string GetAppVersion();
