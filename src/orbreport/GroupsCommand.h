#pragma once
// "orbreport groups --by FIELD[,FIELD...] PATH...": the reports grouped by the values of fields,
// each group with its counts of reports, folded entries, machines and types.

#include <iosfwd>
#include <string>
#include <vector>

#include "CommandOptions.h"
#include "ReportFields.h"
#include "ReportSource.h"

// 0 when every file loaded, 1 when any was refused (each named on standard error), 2 a usage
// error.
int RunGroupsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Groups every report of Source by Fields and writes them to Out in Format; refused reports
// are named on Err. The exit code as RunGroupsCommand gives it.
int WriteReportGroups(IReportSource& source, const std::vector<TReportField>& fields,
                      TOutputFormat format, std::ostream& out, std::ostream& err);
