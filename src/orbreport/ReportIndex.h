#pragma once
// The index of received reports: an SQLite database of the reports found in folders, their
// domains and their items, with the facts of a summary row kept beside each report. The README
// describes its tables.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "SqlDatabase.h"

// The schema this program makes and reads; kept in the database's user_version.
constexpr int kIndexSchemaVersion = 3;
// What marks a database as an index of reports: its application_id, "ORBI".
constexpr int kIndexApplicationId = 0x4F524249;

// Opens the index File, waiting up to BusyTimeoutMs for another program's lock. Writable: made
// with its tables when the file is missing or empty, its journal a write-ahead log. Raises when
// the file is no index, is one of another schema, or cannot be opened.
std::unique_ptr<TSqlDatabase> OpenReportIndex(const std::string& file, bool writable,
                                              int busyTimeoutMs);

// The key in the table "meta" whose value is 1 when the reports' ids ascend in the order of
// their files (the folders in their order, each folder's files by name), as in an index made in
// one run, so that its rows are read in the table's own order; 0 when they do not.
extern const char* const kIdsInFileOrder;
// Whether they do, found from the index of the files' names.
bool ReportIdsInFileOrder(TSqlDatabase& db);

// A list of names (flags, domains) as the index keeps it in one column: a JSON array of strings,
// every byte beyond ASCII and every control character as "\u00XX", so that the code-page bytes
// come back unchanged.
std::string ListColumnText(const std::vector<std::string>& names);
// The names of such a column; raises when it is no such list.
std::vector<std::string> ListColumnNames(std::string_view text);
// The same into Names, whose strings are used again.
void ReadListColumn(std::string_view text, std::vector<std::string>& names);

// The columns of the table "reports" that make a summary row, in TReportRow's order, then those
// of its TStoredFacts, then the first ids and the numbers of its domains and items.
extern const char* const kRowColumns;
