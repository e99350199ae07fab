#pragma once
// Reports taken from report files: the files given and those found below the folders given,
// loaded one at a time as "orbreport summary" loads them.

#include <memory>
#include <string>
#include <vector>

#include "CheckedReport.h"
#include "FileReadAhead.h"
#include "ReportRows.h"
#include "ReportSource.h"

// Sets Sourced's look-ups (Item, Lines) to those of Report, which must outlive their use.
void BindItems(TSourcedReport& sourced, const TFeedbackReport& report);
// The same, Sourced keeping Report for as long as its look-ups are kept.
void BindItems(TSourcedReport& sourced, std::shared_ptr<const TFeedbackReport> report);
// Every item line of Report to Use, as TSourcedReport::Lines hands them.
void ForEachItemLine(const TFeedbackReport& report, const TSourcedReport::TLineUse& use);

class TFileReportSource : public IReportSource {
public:
    explicit TFileReportSource(std::vector<std::string> paths);
    bool Next(TSourcedReport& report) override;

private:
    TReportFileWalk walk_;
    TFileText file_;
    // Made anew for each file: a report loaded into again keeps what the next document leaves
    // out (its flags, say).
    std::unique_ptr<TCheckedReport> report_;
};
