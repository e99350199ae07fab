/*
 * Turns one report row and its notes into UTF-8 cells, and those cells into CSV text. Cells fixes
 * the column order that both CSV forms build on: CsvLine writes the whole line, while CsvLineParts
 * leaves a gap for the delivery cell, which CsvDeliveryCell fills.
 */
#include "SummaryCells.h"

#include <algorithm>
#include <cstdint>

#include "PrivacyCheck.h"
#include "ReportFlags.h"
#include "TextForms.h"

namespace {

// The place of the delivery cell among Cells.
constexpr std::size_t kDeliveryCell = 14;

// Appends Cells from First up to End (at most all), each a CSV field, parted by commas.
void AppendCsvCells(std::string& out, const std::vector<std::string>& cells, std::size_t first,
                    std::size_t end) {
    for (std::size_t c = first; c < std::min(end, cells.size()); ++c) {
        if (c > first) out += ',';
        out += CsvField(cells[c]);
    }
}

}  // namespace

TRowNotes OwnNotes(const TSourcedReport& report) {
    TRowNotes notes;
    // A row with an error keeps empty marks and an empty privacy cell; nothing is looked up in its
    // items.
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
    // The count follows the 18 fixed cells, at index 18, so the places of the others hold whether
    // rows are folded or not.
    if (notes.Reports > 0) cells.push_back(std::to_string(notes.Reports));
    return cells;
}

TCsvLineParts CsvLineParts(const TReportRow& row, const TRowNotes& notes) {
    const std::vector<std::string> cells = Cells(row, notes);
    const std::size_t end = cells.size() - (notes.Reports > 0 ? 1 : 0);
    TCsvLineParts parts;
    AppendCsvCells(parts.Head, cells, 0, kDeliveryCell);
    // AppendCsvCells puts commas only between cells, so those on both sides of the gap are added
    // by hand. Head, delivery cell and Tail then join into the line CsvLine gives without a count.
    parts.Head += ',';
    parts.Tail += ',';
    AppendCsvCells(parts.Tail, cells, kDeliveryCell + 1, end);
    parts.Tail += "\r\n";
    return parts;
}

std::string CsvDeliveryCell(const std::string& delivery) {
    return CsvField(Utf8OfAnsi(delivery));
}

std::string CsvLine(const TReportRow& row, const TRowNotes& notes) {
    std::string line;
    AppendCsvCells(line, Cells(row, notes), 0, SIZE_MAX);
    return line + "\r\n";
}
