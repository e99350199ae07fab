#pragma once
// The dashboard over many received reports: counts as bar charts, refused files, all reports.

#include <string>
#include <vector>

#include "ReportGroups.h"
#include "ReportRows.h"
#include "ValueMark.h"

// One file on the dashboard: its row and, when it loaded, the address of its own page, what
// stands out in it and the key its copies share (DuplicateKey).
struct TDashboardEntry {
    TReportRow Row;
    std::string Page;
    std::vector<TValueMark> Marks;
    std::string DuplicateKey;
};

// The groups of one field as a chart: its title and the groups by that field alone.
struct TGroupChart {
    std::string Title;
    std::vector<TReportGroup> Groups;
};

// The dashboard page: counts by report type, then each of Charts with its distinct machines
// beside its reports, as bar charts in inline SVG; the refused files with their errors; and a
// table of all reports, copies of one report as one row with their number, each linking to its
// page, the values that stand out marked. Static: no script, nothing fetched.
std::string DashboardHtml(const std::vector<TDashboardEntry>& entries,
                          const std::vector<TGroupChart>& charts = {});
