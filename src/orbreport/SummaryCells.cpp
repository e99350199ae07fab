#include "SummaryCells.h"

#include "PrivacyCheck.h"
#include "ReportFlags.h"
#include "TextForms.h"

namespace {

// The place of the delivery cell among Cells.
constexpr std::size_t kDeliveryCell = 14;

}  // namespace

TRowNotes OwnNotes(const TSourcedReport& report) {
    TRowNotes notes;
    if (!report.Row.Error.empty()) return notes;
    notes.Marks = OwnMarks(report);
    notes.Privacy = PrivacyText(PrivacyStateOf(report));
    return notes;
}

std::vector<std::string> Cells(const TReportRow& row, const TRowNotes& notes) {
    std::string marks;
    for (const std::string& mark : notes.Marks) marks += (marks.empty() ? "" : "; ") + mark;
    std::vector<std::string> cells = {
        ShownFileName(row.File),  Utf8OfAnsi(row.RID),
        Utf8OfAnsi(row.Type),     Utf8OfAnsi(JoinedNames(row.Flags)),
        Utf8OfAnsi(row.Subject),  Utf8OfAnsi(row.Build),
        Utf8OfAnsi(row.Version),  Utf8OfAnsi(row.OS),
        Utf8OfAnsi(row.DBMS),     Utf8OfAnsi(row.CPU),
        Utf8OfAnsi(row.MemoryMB), Utf8OfAnsi(row.Locale),
        Utf8OfAnsi(row.LocaleID), Utf8OfAnsi(JoinedNames(row.Domains)),
        Utf8OfAnsi(row.Delivery), Utf8OfAnsi(row.Error),
        Utf8OfAnsi(marks),        notes.Privacy};
    if (notes.Reports > 0) cells.push_back(std::to_string(notes.Reports));
    return cells;
}

TCsvLineParts CsvLineParts(const TReportRow& row, const TRowNotes& notes) {
    TRowNotes own = notes;
    own.Reports = 0;
    const std::vector<std::string> cells = Cells(row, own);
    TCsvLineParts parts;
    for (std::size_t c = 0; c < kDeliveryCell; ++c) parts.Head += CsvField(cells[c]) + ',';
    for (std::size_t c = kDeliveryCell + 1; c < cells.size(); ++c)
        parts.Tail += ',' + CsvField(cells[c]);
    parts.Tail += "\r\n";
    return parts;
}

std::string CsvDeliveryCell(const std::string& delivery) {
    return CsvField(Utf8OfAnsi(delivery));
}

std::string CsvLine(const TReportRow& row, const TRowNotes& notes) {
    // The same parts as an index keeps, so that both give the same bytes.
    const TCsvLineParts parts = CsvLineParts(row, notes);
    std::string line = parts.Head + CsvDeliveryCell(row.Delivery) + parts.Tail;
    if (notes.Reports > 0) line.insert(line.size() - 2, "," + std::to_string(notes.Reports));
    return line;
}
