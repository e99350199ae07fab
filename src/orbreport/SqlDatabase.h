#pragma once
// An SQLite database and its prepared statements as owned handles. Every value reaches a
// statement as a bound parameter, never inside its text.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// A failure of the index of reports: its message says what and, where the system told, why.
class EReportIndexError : public std::runtime_error {
public:
    explicit EReportIndexError(const std::string& message, int code = 0)
        : std::runtime_error(message), code_(code) {}
    // The SQLite result code (primary), 0 when the failure is not SQLite's.
    int Code() const { return code_; }

private:
    int code_;
};

class TSqlDatabase {
public:
    // Opens File read-write, made when missing (Create), or read-only; raises when it cannot.
    TSqlDatabase(const std::string& file, bool create, bool readOnly = false);
    ~TSqlDatabase();
    TSqlDatabase(const TSqlDatabase&) = delete;
    TSqlDatabase& operator=(const TSqlDatabase&) = delete;

    sqlite3* Handle() const { return db_; }
    // Runs SQL text without parameters (schema, pragmas, transaction control).
    void Exec(const char* sql);
    // Raises the database's last error, worded for What ("cannot read the index").
    [[noreturn]] void Fail(const std::string& what, int code) const;
    int64_t LastInsertId() const;

private:
    sqlite3* db_ = nullptr;
};

class TSqlStatement {
public:
    TSqlStatement(TSqlDatabase& db, const char* sql);
    ~TSqlStatement();
    TSqlStatement(const TSqlStatement&) = delete;
    TSqlStatement& operator=(const TSqlStatement&) = delete;

    // Parameters count from 1; a text is bound as it stands (its bytes are not copied, so it
    // must live until the statement is stepped).
    TSqlStatement& Bind(int index, int64_t value);
    TSqlStatement& Bind(int index, std::string_view text);
    // The same bytes as a blob.
    TSqlStatement& BindBlob(int index, std::string_view bytes);
    TSqlStatement& BindNull(int index);
    // Steps once: true while there is a row.
    bool Step();
    // Steps a statement that gives no rows, then makes it ready again.
    void Run();
    // Ready to run again; the parameters keep their values until bound anew.
    void Reset();

    bool IsNull(int column) const;
    int64_t Int(int column) const;
    // The column's bytes, valid until the next step; empty for NULL.
    std::string_view Text(int column) const;
    // The column's bytes as a blob, valid until the next step; empty for NULL.
    std::string_view Blob(int column) const;

private:
    TSqlDatabase& db_;
    sqlite3_stmt* stmt_ = nullptr;
};
