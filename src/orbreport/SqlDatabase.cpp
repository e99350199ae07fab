/*
 * Wraps a SQLite connection and its prepared statements so that failures arrive as
 * EReportIndexError, carrying a readable reason and the primary result code. A statement is
 * prepared once, then bound, stepped and reset as often as needed. It keeps a reference to its
 * database and must be destroyed first: sqlite3_close refuses to close a connection that still has
 * statements.
 */
#include "SqlDatabase.h"

#include <sqlite3.h>

#include <mutex>
#include <system_error>

#include "FileReadAhead.h"

namespace {

// SQLite's words for Code, with the system's reason when a call of the system failed.
std::string Reason(sqlite3* db, int code) {
    // Without a handle just the general words for the code are available. The low byte of an
    // extended code is its primary code: 266 (a failed read) gives 10, SQLITE_IOERR.
    std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    const int primary = code & 0xFF;
    if (db && (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN)) {
        if (const int error = sqlite3_system_errno(db))
            reason = SystemReason(std::error_code(error, std::generic_category()));
    }
    return reason;
}

}  // namespace

TSqlDatabase::TSqlDatabase(const std::string& file, bool create, bool readOnly) {
    // No count of the memory in use: it takes a lock at every allocation.
    static std::once_flag configured;
    // SQLite accepts this setting only before it is initialised, which the first open does, so it
    // is made once, ahead of any open here.
    std::call_once(configured, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
    // Create has no effect together with readOnly. With NOMUTEX SQLite does not lock the
    // connection itself, so two threads must not use it at the same time.
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) |
                      (create && !readOnly ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
    const int code = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
    if (code != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message, so the reason is
        // read before closing. The close is needed here because the destructor does not run when
        // the constructor throws.
        const std::string reason = Reason(db_, code);
        sqlite3_close(db_);
        db_ = nullptr;
        throw EReportIndexError("cannot open the index (" + reason + ")", code & 0xFF);
    }
    sqlite3_extended_result_codes(db_, 1);
}

TSqlDatabase::~TSqlDatabase() {
    sqlite3_close(db_);
}

void TSqlDatabase::Exec(const char* sql) {
    if (const int code = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); code != SQLITE_OK)
        Fail("cannot use the index", code);
}

// The message comes from the connection's latest error, so call this before another SQLite call
// replaces it.
void TSqlDatabase::Fail(const std::string& what, int code) const {
    const int primary = code & 0xFF;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        throw EReportIndexError(
            "the index is locked by another program (" + Reason(db_, code) + ")", primary);
    throw EReportIndexError(what + " (" + Reason(db_, code) + ")", primary);
}

int64_t TSqlDatabase::LastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}

TSqlStatement::TSqlStatement(TSqlDatabase& db, const char* sql) : db_(db) {
    if (const int code =
            sqlite3_prepare_v3(db.Handle(), sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
        code != SQLITE_OK)
        db.Fail("cannot read the index", code);
}

TSqlStatement::~TSqlStatement() {
    sqlite3_finalize(stmt_);
}

TSqlStatement& TSqlStatement::Bind(int index, int64_t value) {
    if (const int code = sqlite3_bind_int64(stmt_, index, value); code != SQLITE_OK)
        db_.Fail("cannot use the index", code);
    return *this;
}

// SQLITE_STATIC means SQLite keeps the pointer without copying: the text must stay alive and
// unchanged until the statement has run or the parameter is bound anew. Indexes start at 1.
// BindBlob has the same rule.
TSqlStatement& TSqlStatement::Bind(int index, std::string_view text) {
    // A non-null pointer, so that an empty text is stored as an empty text, not as NULL.
    if (const int code = sqlite3_bind_text64(stmt_, index, text.empty() ? "" : text.data(),
                                             text.size(), SQLITE_STATIC, SQLITE_UTF8);
        code != SQLITE_OK)
        db_.Fail("cannot use the index", code);
    return *this;
}

TSqlStatement& TSqlStatement::BindBlob(int index, std::string_view bytes) {
    if (const int code = sqlite3_bind_blob64(stmt_, index, bytes.empty() ? "" : bytes.data(),
                                             bytes.size(), SQLITE_STATIC);
        code != SQLITE_OK)
        db_.Fail("cannot use the index", code);
    return *this;
}

TSqlStatement& TSqlStatement::BindNull(int index) {
    if (const int code = sqlite3_bind_null(stmt_, index); code != SQLITE_OK)
        db_.Fail("cannot use the index", code);
    return *this;
}

bool TSqlStatement::Step() {
    const int code = sqlite3_step(stmt_);
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) return false;
    // The reset ends the failed run, and SQLite reports that run's error again from it, so the
    // message Fail reads still fits.
    sqlite3_reset(stmt_);
    db_.Fail((sqlite3_stmt_readonly(stmt_) ? "cannot read the index" : "cannot write the index"),
             code);
}

// Rows are stepped over and dropped. The reset makes the statement ready for new values; old
// bindings survive it until replaced.
void TSqlStatement::Run() {
    while (Step()) {
    }
    Reset();
}

void TSqlStatement::Reset() {
    sqlite3_reset(stmt_);
}

bool TSqlStatement::IsNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

int64_t TSqlStatement::Int(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

// The view lasts until the next step or reset. The text is fetched before its length, since
// fetching may convert the value and change the byte count. NULL gives an empty view, which IsNull
// tells from an empty text.
std::string_view TSqlStatement::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    if (!text) return {};
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))};
}

std::string_view TSqlStatement::Blob(int column) const {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
    if (!bytes) return {};
    return {bytes, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))};
}
