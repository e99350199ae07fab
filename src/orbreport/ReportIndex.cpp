/*
 * Opens the SQLite index of reports, making its tables when the file is empty, and converts lists
 * of names to and from the text of one column. A database is told by its application id, schema
 * version and number of objects, and is refused unless these show this schema or an empty file.
 * The tables are made under the write lock, after the marks are read a second time, so that two
 * programs starting together make them once.
 */
#include "ReportIndex.h"

#include <sqlite3.h>

#include "ItemColumns.h"

namespace {

// An item's row does not name its report: items belong to a report only through its first_item and
// item_count, so their ids must stay in unbroken runs. CheckMarks compares nothing but the
// version, so a change to these tables needs a new kIndexSchemaVersion.
const char* const kSchema =
    "CREATE TABLE roots(id INTEGER PRIMARY KEY, position INTEGER NOT NULL,"
    " path TEXT NOT NULL UNIQUE);"
    "CREATE TABLE reports(id INTEGER PRIMARY KEY, root INTEGER NOT NULL,"
    " file TEXT NOT NULL UNIQUE, size INTEGER, mtime_ns INTEGER, error TEXT, delivery TEXT,"
    " rid TEXT, type TEXT, flags TEXT, subject TEXT,"
    " build TEXT, version TEXT, os TEXT, dbms TEXT, cpu TEXT, memory_mb TEXT, locale TEXT,"
    " locale_id TEXT, domains TEXT, hidden INTEGER, details_left INTEGER,"
    " client_server_differ INTEGER, machine TEXT, first_domain INTEGER, domain_count INTEGER,"
    " first_item INTEGER, item_count INTEGER);"
    "CREATE INDEX reports_order ON reports(root, file);"
    "CREATE TABLE report_texts(id INTEGER PRIMARY KEY, csv_head TEXT NOT NULL,"
    " csv_tail TEXT NOT NULL, body TEXT, generator TEXT);"
    "CREATE TABLE domains(id INTEGER PRIMARY KEY, report INTEGER NOT NULL,"
    " place INTEGER NOT NULL, name TEXT NOT NULL, first_item INTEGER NOT NULL,"
    " item_count INTEGER NOT NULL);"
    "CREATE TABLE item_names(id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE);"
    "CREATE TABLE items(id INTEGER PRIMARY KEY, name INTEGER NOT NULL, value TEXT);"
    "CREATE TABLE meta(key TEXT PRIMARY KEY, value) WITHOUT ROWID;";

struct TIndexMarks {
    int64_t ApplicationId = 0;
    int64_t Version = 0;
    int64_t Objects = 0;
};

TIndexMarks ReadMarks(TSqlDatabase& db) {
    TIndexMarks marks;
    try {
        TSqlStatement id(db, "PRAGMA application_id");
        if (id.Step()) marks.ApplicationId = id.Int(0);
        TSqlStatement version(db, "PRAGMA user_version");
        if (version.Step()) marks.Version = version.Int(0);
        TSqlStatement objects(db, "SELECT count(*) FROM sqlite_schema");
        if (objects.Step()) marks.Objects = objects.Int(0);
    } catch (const EReportIndexError& e) {
        // SQLite looks at a file's content at the first read and not when opening it, so a file of
        // another kind shows itself here.
        if (e.Code() == SQLITE_NOTADB)
            throw EReportIndexError("not an index of reports (not an SQLite database)", e.Code());
        throw;
    }
    return marks;
}

// True when the database holds nothing yet; raises when it holds something other than an index
// of this schema.
bool CheckMarks(const TIndexMarks& marks) {
    if (marks.ApplicationId == kIndexApplicationId) {
        if (marks.Version == kIndexSchemaVersion) return false;
        const std::string found = std::to_string(marks.Version);
        const std::string own = std::to_string(kIndexSchemaVersion);
        if (marks.Version > kIndexSchemaVersion)
            throw EReportIndexError("an index of a newer orbreport (schema " + found +
                                    "; this one reads schema " + own + ")");
        throw EReportIndexError("an index of an older schema (" + found +
                                ") that this orbreport cannot upgrade (it reads schema " + own +
                                "); make the index anew in another file");
    }
    // Both numbers are 0 in any SQLite database that never set them, so the count of objects is
    // what tells an empty file from another program's database.
    if (marks.ApplicationId == 0 && marks.Version == 0 && marks.Objects == 0) return true;
    throw EReportIndexError("not an index of reports (an SQLite database of another kind)");
}

}  // namespace

const char* const kRowColumns =
    "file, error, rid, type, flags, subject, build, version, os, dbms, cpu, memory_mb, locale,"
    " locale_id, domains, delivery, hidden, details_left, client_server_differ, machine,"
    " first_domain, domain_count, first_item, item_count";

const char* const kIdsInFileOrder = "ids_in_file_order";

// Walks the ids folder by folder and asks that each be greater than the one before, across folders
// too. Ids 1, 2 in one folder and 3 in the next are in order; a file with id 7 sorting between 1
// and 2 is not, as 2 follows 7.
bool ReportIdsInFileOrder(TSqlDatabase& db) {
    TSqlStatement roots(db, "SELECT id FROM roots ORDER BY position");
    TSqlStatement ids(db, "SELECT id FROM reports WHERE root = ?1 ORDER BY file");
    int64_t last = 0;
    while (roots.Step()) {
        ids.Bind(1, roots.Int(0));
        while (ids.Step()) {
            if (ids.Int(0) <= last) return false;
            last = ids.Int(0);
        }
        // SQLite takes no new binding for a statement that is still stepped, so it is reset before
        // the next folder.
        ids.Reset();
    }
    return true;
}

std::unique_ptr<TSqlDatabase> OpenReportIndex(const std::string& file, bool writable,
                                              int busyTimeoutMs) {
    std::unique_ptr<TSqlDatabase> db;
    try {
        db = std::make_unique<TSqlDatabase>(file, writable);
    } catch (const EReportIndexError&) {
        // A reader of an index it may not write.
        if (writable) throw;
        db = std::make_unique<TSqlDatabase>(file, false, true);
    }
    // Set before the marks are read, since that read too may meet another program's lock.
    sqlite3_busy_timeout(db->Handle(), busyTimeoutMs);
    if (!CheckMarks(ReadMarks(*db))) {
        if (writable) db->Exec("PRAGMA journal_mode=WAL");
        return db;
    }
    if (!writable) throw EReportIndexError("holds no index yet (orbreport index makes one)");
    // Of two runs making the index at once, the second finds it made.
    db->Exec("BEGIN IMMEDIATE");
    try {
        // The marks read before the lock may be out of date by now; this answer holds until the
        // commit.
        if (CheckMarks(ReadMarks(*db))) {
            db->Exec(kSchema);
            db->Exec(kItemColumnsSchema);
            // Written in the transaction that makes the tables, so that a failure leaves the file
            // empty and a later run can start again.
            db->Exec(("PRAGMA application_id=" + std::to_string(kIndexApplicationId) +
                      ";PRAGMA user_version=" + std::to_string(kIndexSchemaVersion))
                         .c_str());
        }
        db->Exec("COMMIT");
    } catch (...) {
        // The result is ignored, so that the caller gets the error that caused the rollback.
        sqlite3_exec(db->Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    // SQLite cannot switch to a write-ahead log inside a transaction, so this waits for the
    // commit.
    db->Exec("PRAGMA journal_mode=WAL");
    return db;
}

std::string ListColumnText(const std::vector<std::string>& names) {
    static const char digits[] = "0123456789abcdef";
    std::string text = "[";
    for (const std::string& name : names) {
        if (text.size() > 1) text += ',';
        text += '"';
        for (const char c : name) {
            // A plain char may be signed, and a byte from 0x80 up would then give a negative index
            // into the digits.
            const auto u = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                text += '\\';
                text += c;
            } else if (u < 0x20 || u >= 0x7F) {
                text += "\\u00";
                text += digits[u >> 4];
                text += digits[u & 0xF];
            } else {
                text += c;
            }
        }
        text += '"';
    }
    return text + "]";
}

namespace {

[[noreturn]] void Damaged() {
    throw EReportIndexError("the index is damaged (a list column is not a JSON array of names)");
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    Damaged();
}

}  // namespace

std::vector<std::string> ListColumnNames(std::string_view text) {
    std::vector<std::string> names;
    ReadListColumn(text, names);
    return names;
}

// Overwrites the strings Names already has, adds more only when they run out, and cuts the rest
// off at the end. When it raises, Names may hold part of the new list.
void ReadListColumn(std::string_view text, std::vector<std::string>& names) {
    std::size_t count = 0;
    std::size_t i = 0;
    // False at the end of the text as well, so that a text cut short ends in Damaged and not in a
    // read beyond it.
    const auto at = [&](char c) { return i < text.size() && text[i] == c; };
    if (!at('[')) Damaged();
    ++i;
    if (at(']') && i + 1 == text.size()) {
        names.clear();
        return;
    }
    for (;;) {
        if (!at('"')) Damaged();
        if (count == names.size()) names.emplace_back();
        std::string& name = names[count++];
        name.clear();
        for (++i; !at('"'); ++i) {
            if (i >= text.size()) Damaged();
            if (text[i] != '\\') {
                name += text[i];
                continue;
            }
            if (++i >= text.size()) Damaged();
            if (text[i] == 'u') {
                // Here i stands on the "u", and its four digits at i + 1 to i + 4 must all lie
                // within the text.
                if (i + 4 >= text.size()) Damaged();
                int value = 0;
                // For "00e9" the value goes 0, 0, 14, 233.
                for (int k = 1; k <= 4; ++k) value = value * 16 + HexDigit(text[i + k]);
                // Each escape stands for one byte, so a greater value cannot be put back.
                if (value > 0xFF) Damaged();
                name += static_cast<char>(value);
                // Leaves i on the last digit; the loop's own step moves past it.
                i += 4;
            } else {
                name += text[i];
            }
        }
        ++i;
        // The bracket must be the last character: text after the list counts as damage.
        if (at(']') && i + 1 == text.size()) {
            names.resize(count);
            return;
        }
        if (!at(',')) Damaged();
        ++i;
    }
}
