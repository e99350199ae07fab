#pragma once
// Where the receiving-side commands that compare many reports take them from: report files found
// in folders, or an index of them. Both give the same rows and the same item values.

#include <cstddef>
#include <functional>
#include <string>

#include "ReportRows.h"

// One report as a command sees it: its row and, while it is the current one, its items.
struct TSourcedReport {
    TReportRow Row;
    // The value of the first line "Key=..." of the first domain named Domain, as ItemValue gives
    // it; empty when there is none or the report did not load. Valid until the next report.
    std::function<std::string(const std::string& domain, const std::string& key)> Item;
    // Every item line of every domain, in document order, handed to Use with the domain's place
    // (from 0) and name; empty when the source keeps no lines. Valid until the next report.
    using TLineUse = std::function<void(std::size_t domain, const std::string& domainName,
                                        const std::string& line)>;
    std::function<void(const TLineUse& use)> Lines;
};

// Reports one at a time, in the order of the files.
class IReportSource {
public:
    virtual ~IReportSource() = default;
    // The next report into Report; false when there are no more.
    virtual bool Next(TSourcedReport& report) = 0;
};
