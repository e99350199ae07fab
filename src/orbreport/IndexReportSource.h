#pragma once
// The reports of an index made by "orbreport index", one at a time, in the order of their files:
// the folders in the order the last run was given them, each one's files in name order, as
// the files themselves give them. Each report's Item and Lines are those its file gives.

#include <memory>
#include <string>
#include <vector>

#include "FeedbackReport.h"
#include "ReportSource.h"

class TIndexReportSource : public IReportSource {
public:
    // Opens the index File for reading. Raises EReportIndexError (SqlDatabase.h) when it cannot
    // be opened, is no index or is one of another schema, or when this build has no index.
    static std::unique_ptr<TIndexReportSource> Open(const std::string& file);

    // The names of all its files, in order.
    virtual std::vector<std::string> Files() = 0;
    // The current report whole, as its file loaded (flags, body, generator, domains and their
    // lines); null when its file was refused. Valid until the next report.
    virtual const TFeedbackReport* Whole() = 0;
    // The same, kept by the caller beyond the next report (for another thread, say).
    virtual std::shared_ptr<const TFeedbackReport> SharedWhole() = 0;
};
