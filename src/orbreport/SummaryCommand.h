#pragma once
// "orbreport summary": one row per received report file, as a table, CSV or JSON.

#include <iosfwd>
#include <string>
#include <vector>

// Runs summary with its options and paths; 0 when every file loaded, 1 when any was refused
// (its row carries the error), 2 a usage error.
int RunSummaryCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
