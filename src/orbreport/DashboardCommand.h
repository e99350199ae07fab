#pragma once
// "orbreport dashboard PATH... -o OUT.html": a static page over many received reports, with one
// page per report written beside it.

#include <iosfwd>
#include <string>
#include <vector>

// Writes the dashboard to OUT and the page of each report that loads into OUT's folder; 0 when
// every file loaded, 1 when any was refused (the dashboard lists it), 2 a usage error or a page
// that cannot be written.
int RunDashboardCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
