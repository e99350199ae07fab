#pragma once
// "orbreport collect": this computer's report, built headless by the wizard's report builder.

#include <iosfwd>
#include <string>
#include <vector>

// Runs collect with its options; 0 success, 2 a bad option value or an output that cannot be
// written.
int RunCollectCommand(const std::vector<std::string>& options, std::istream& in, std::ostream& out,
                      std::ostream& err);
