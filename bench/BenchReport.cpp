/*
 * Fills a report with fixed header fields and generated item lines, so equal counts give equal
 * reports that can be compared after a load.
 */
#include "BenchReport.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

// I in six digits, so that every size of report has lines of the same length.
std::string Padded(int i) {
    char text[16];
    std::snprintf(text, sizeof text, "%06d", i);
    return text;
}

}  // namespace

void FillBenchReport(TFeedbackReport& report, int itemCount) {
    report.RID = "3FA9C";
    report.Subject = "Print preview freezes";
    report.Body = "Open any letter.\r\nPress Preview & wait.\r\n";
    report.FeedbackType = fdtMediumError;
    report.SetBugFlags(BugFlag(bfRepeatable) | BugFlag(bfLogIncluded));
    report.ReportGenerator = "bugnote.exe, 1.2.0.34";
    report.ClearChildren();
    for (int d = 0; d < kDomainCount; ++d) {
        auto domain = std::make_unique<TEnvirInfo>();
        domain->DomainName = DomainNameOf(d);
        // Neighbouring domains share a bound, so no item is lost or doubled: 1000 items over six
        // domains give 0 to 166, then 166 to 333. The product must fit an int.
        const int first = itemCount * d / kDomainCount;
        const int last = itemCount * (d + 1) / kDomainCount;
        for (int i = first; i < last; ++i) {
            const std::string number = Padded(i);
            std::string line = domain->DomainName + "Key" + number + "=Value of item " + number +
                               ", build 1.2.0.34";
            // Remainders 5 and 9 never meet, so a line gets at most one suffix.
            if (i % 16 == 5) line += " & co";
            if (i % 32 == 9) line += " <default>";
            domain->Items()->Add(std::move(line));
        }
        report.AddChild(std::move(domain));
    }
}
