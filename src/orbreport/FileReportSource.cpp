/*
 * Walks the given files and folders and turns one report file per call into a row with look-ups.
 * Next reads the file's text, loads it, makes the row and binds Item and Lines to the loaded
 * report. A file that fails still comes out, as a row with its name and error.
 */
#include "FileReportSource.h"

#include "KeptReports.h"
#include "ReportFileRead.h"

void ForEachItemLine(const TFeedbackReport& report, const TSourcedReport::TLineUse& use) {
    for (int d = 0; d < report.DomainCount(); ++d) {
        const TEnvirInfo& domain = report.Domain(d);
        const TStringList& items = *domain.Items();
        for (int i = 0; i < items.Count(); ++i)
            use(static_cast<std::size_t>(d), domain.DomainName, items[i]);
    }
}

void BindItems(TSourcedReport& sourced, const TFeedbackReport& report) {
    sourced.Item = [&report](const std::string& domain, const std::string& key) {
        return ItemValue(report, domain, key);
    };
    sourced.Lines = [&report](const TSourcedReport::TLineUse& use) {
        ForEachItemLine(report, use);
    };
}

void BindItems(TSourcedReport& sourced, std::shared_ptr<const TFeedbackReport> report) {
    sourced.Item = [report](const std::string& domain, const std::string& key) {
        return ItemValue(*report, domain, key);
    };
    // Moves the pointer, so this must come after Item has taken its copy.
    sourced.Lines = [report = std::move(report)](const TSourcedReport::TLineUse& use) {
        ForEachItemLine(*report, use);
    };
}

TFileReportSource::TFileReportSource(std::vector<std::string> paths) : walk_(std::move(paths)) {}

bool TFileReportSource::Next(TSourcedReport& report) {
    TFoundFile found;
    if (!walk_.Next(found)) return false;
    report = TSourcedReport();
    std::string error;
    if (found.Error.empty()) {
        ReadFileTextInto(found.Name, file_);
        // Frees the report of the call before, so look-ups bound to that one must not be used from
        // here on.
        report_ = std::make_unique<TCheckedReport>();
        if (LoadReportText(file_, *report_, error) == TLoadResult::Loaded) {
            report.Row = RowOfReport(found.Name, *report_);
            BindItems(report, *report_);
        }
    } else {
        error = found.Error;
    }
    if (!error.empty()) {
        report.Row.File = found.Name;
        report.Row.Error = error;
    }
    // Set last, as RowOfReport's result replaces the whole row.
    if (found.DeliveryListed) report.Row.Delivery = KeptDeliveryOf(found.Name);
    return true;
}
