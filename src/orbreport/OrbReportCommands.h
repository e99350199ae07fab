#pragma once
// The orbreport command line: commands that build, check and re-write report documents.

#include <iosfwd>
#include <string>
#include <vector>

// Runs the command line Args (without the program name); returns the exit code:
// 0 success, 1 a document that does not load (or, for check, is not whole), 2 a usage error or an
// input that cannot be read.
int RunOrbReport(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                 std::ostream& err);
