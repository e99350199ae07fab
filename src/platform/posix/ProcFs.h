#pragma once
// The folder the Linux back end reads the process table from.

#include <string>

// "/proc", or the folder set by SetProcRoot.
const std::string& ProcRoot();
// Reads the process table from Root instead (fixture trees in tests); an empty text goes back to
// "/proc".
void SetProcRoot(const std::string& root);
