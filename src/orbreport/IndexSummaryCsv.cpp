/*
 * Joins the stored head, the delivery cell and the tail of each line in a buffer written out in
 * large pieces.
 */
#include "IndexSummaryCsv.h"

#include <ostream>
#include <string>
#include <string_view>

#include "IndexReportSource.h"
#include "SummaryCells.h"

bool WriteIndexSummaryCsv(TIndexReportSource& source, std::ostream& out) {
    constexpr std::size_t kFlushAt = std::size_t{1} << 20;
    std::string text;
    // The size is checked after a line is appended, so the extra bytes leave room for the line
    // that crosses the mark.
    text.reserve(kFlushAt + 4096);
    bool failed = false;
    source.ForEachSummaryLine([&](const TStoredSummaryLine& line) {
        failed = failed || !line.Loaded;
        text.append(line.Head);
        if (!line.Delivery.empty()) text += CsvDeliveryCell(std::string(line.Delivery));
        text.append(line.Tail);
        if (text.size() >= kFlushAt) {
            out << text;
            text.clear();
        }
    });
    out << text;
    return failed;
}
