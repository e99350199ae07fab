#pragma once
// "orbreport index": the report files of folders indexed in an SQLite database.

#include <iosfwd>
#include <string>
#include <vector>

// Runs "index" with its arguments (after the command name); returns the exit code.
int RunIndexCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
