#pragma once
// The dashboard over many received reports: counts as bar charts, refused files, all reports.

#include <string>
#include <vector>

#include "ReportRows.h"

// One file on the dashboard: its row and, when it loaded, the address of its own page.
struct TDashboardEntry {
    TReportRow Row;
    std::string Page;
};

// The dashboard page: counts by report type, product build, operating system and database server
// version as bar charts in inline SVG, the refused files with their errors, and a table of all
// reports, each linking to its page. Static: no script, nothing fetched.
std::string DashboardHtml(const std::vector<TDashboardEntry>& entries);
