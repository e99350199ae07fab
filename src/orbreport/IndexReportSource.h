#pragma once
// The reports of an index made by "orbreport index", one at a time, in the order of their files:
// the folders in the order the last run was given them, each one's files in name order, as
// the files themselves give them. Each report's Item and Lines are those its file gives.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FeedbackReport.h"
#include "ReportSource.h"

// A report's row as the index keeps it, its texts as stored (NULL as empty; flags and domains
// joined as JoinedNames joins them), valid during the call it is handed to.
struct TStoredRowView {
    enum TText : std::size_t {
        tFile, tError, tRID, tType, tFlags, tSubject, tBuild, tVersion, tOS, tDBMS, tCPU,
        tMemoryMB, tLocale, tLocaleID, tDomains, tDelivery, tMachine, tTextCount
    };
    // Those asked for; the others empty.
    std::array<std::string_view, tTextCount> Texts;
    // The report's key, for StoredItem.
    int64_t Id = 0;
    // Its file loaded (no error).
    bool Loaded = false;
};

// The columns of the table "reports" that hold the texts of TStoredRowView, in its order.
inline const char* const kStoredRowColumns[TStoredRowView::tTextCount] = {
    "file",   "error",     "rid",     "type",     "flags",  "subject",
    "build",  "version",   "os",      "dbms",     "cpu",    "memory_mb",
    "locale", "locale_id", "domains", "delivery", "machine"};

// A report's summary line as the index keeps it (SummaryCells.h: CsvLineParts), its delivery
// record apart, valid during the call it is handed to.
struct TStoredSummaryLine {
    std::string_view Head, Delivery, Tail;
    // Its file loaded (no error).
    bool Loaded = false;
};

class TIndexReportSource : public IReportSource {
public:
    // Opens the index File for reading. Raises EReportIndexError (SqlDatabase.h) when it cannot
    // be opened, is no index or is one of another schema, or when this build has no index.
    static std::unique_ptr<TIndexReportSource> Open(const std::string& file);

    // Each report's row in order, with the texts Wanted, read from the rows alone, without a
    // copy; those of them also in WhenRefused are read only of a refused report (empty else).
    virtual void ForEachRow(const std::vector<TStoredRowView::TText>& wanted,
                            const std::vector<TStoredRowView::TText>& whenRefused,
                            const std::function<void(const TStoredRowView& row)>& use) = 0;
    // Each report's summary line in order.
    virtual void ForEachSummaryLine(const std::function<void(const TStoredSummaryLine& line)>& use) = 0;
    // As ItemValue, of the report whose key is Report (loaded); valid until the next call.
    virtual std::string_view StoredItem(int64_t report, const std::string& domain,
                                        const std::string& key) = 0;
    // Reads the items Fields (domain and key) of every report in one pass, for StoredItem and
    // Item to find; those read before are not read again.
    virtual void ReadItems(const std::vector<std::pair<std::string, std::string>>& fields) = 0;
    // The names of all its files, in order.
    virtual std::vector<std::string> Files() = 0;
    // The current report whole, as its file loaded (flags, body, generator, domains and their
    // lines); null when its file was refused. Valid until the next report.
    virtual const TFeedbackReport* Whole() = 0;
    // The same, kept by the caller beyond the next report (for another thread, say).
    virtual std::shared_ptr<const TFeedbackReport> SharedWhole() = 0;
};
