#pragma once
// The cells of a summary row, and its line in CSV.

#include <cstddef>
#include <string>
#include <vector>

#include "ReportRows.h"
#include "ReportSource.h"

// What a row shows beyond the report's own fields: what stands out, whether its details were
// hidden and what is left, and, folded, how many copies it stands for (0 when not folded).
struct TRowNotes {
    std::vector<std::string> Marks;
    std::string Privacy;
    std::size_t Reports = 0;
};

// The notes of Report on its own: its marks and its privacy column.
TRowNotes OwnNotes(const TSourcedReport& report);

// The row's values in column order, in UTF-8.
std::vector<std::string> Cells(const TReportRow& row, const TRowNotes& notes);

// A CSV line of a row without its fold count, in the two parts around its delivery cell, which
// a later run of the index may change: the cells before it, each followed by a comma, and the
// comma after it with the cells after it and the line's end.
struct TCsvLineParts {
    std::string Head;
    std::string Tail;
};
TCsvLineParts CsvLineParts(const TReportRow& row, const TRowNotes& notes);
// The delivery cell between them.
std::string CsvDeliveryCell(const std::string& delivery);

// The row's CSV line, its fold count last when it has one.
std::string CsvLine(const TReportRow& row, const TRowNotes& notes);
