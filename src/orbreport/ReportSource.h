#pragma once
// Where the receiving-side commands that compare many reports take them from: report files found
// in folders, or an index of them. Both give the same rows and the same item values.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "ReportRows.h"

// What an index keeps of a loaded report beside its row, found when it was indexed by the code
// that finds it in a report's items (StoredFacts.h), so that a query need not read the items.
struct TStoredFacts {
    // PrivacyStateOf: whether a token stands in an item, and the findings left.
    bool Hidden = false;
    std::size_t Left = 0;
    // OwnMarks: "RegClientVersion" and "RegServerVersion" both known and different.
    bool ClientServerDiffer = false;
    // MachineOf.
    std::string Machine;
};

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
    // Set by an index for a loaded report: what the marks, the machine and the privacy column
    // are then taken from instead of the items.
    std::optional<TStoredFacts> Stored;
};

// Reports one at a time, in the order of the files.
class IReportSource {
public:
    virtual ~IReportSource() = default;
    // The next report into Report; false when there are no more.
    virtual bool Next(TSourcedReport& report) = 0;
};
