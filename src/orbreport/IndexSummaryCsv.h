#pragma once
// The CSV rows of "orbreport summary --db" written straight from the index's rows.

#include <iosfwd>

class TIndexReportSource;

// Writes the CSV line of every report of Source (no folding, no unusual values), in order, as
// the rows are read, the same bytes as the line of its file; true when any report was refused.
bool WriteIndexSummaryCsv(TIndexReportSource& source, std::ostream& out);
