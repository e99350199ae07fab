#pragma once
// "orbreport check --privacy FILE...": what "Hide personal details" should have removed from a
// report and may have missed, each finding with its domain, item, line and column.

#include <iosfwd>
#include <string>
#include <vector>

// 0 when no FILE holds anything personal, 1 when one does or does not load, 2 a usage error or
// a FILE that cannot be read.
int RunPrivacyCheck(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                    std::ostream& err);
