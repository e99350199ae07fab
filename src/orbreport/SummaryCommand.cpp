#include "SummaryCommand.h"

#include <algorithm>
#include <deque>
#include <future>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

#include "ExitCodes.h"
#include "IndexReportSource.h"
#include "OptionValue.h"
#include "OrderedRows.h"
#include "ReportRows.h"
#include "SqlDatabase.h"
#include "TextForms.h"

namespace {

// A table cell other than the file name holds at most this many characters, so that one long
// value keeps the rest legible.
constexpr std::size_t kCellLimit = 32;

enum class Format { Table, Csv, Json };

const char* const kColumns[] = {"file",      "rid",     "type",      "flags",   "subject",
                                "build",     "version", "os",        "dbms",    "cpu",
                                "memory_mb", "locale",  "locale_id", "domains", "delivery",
                                "error"};

// The row's values in column order, in UTF-8.
std::vector<std::string> Cells(const TReportRow& row) {
    return {ShownFileName(row.File),  Utf8OfAnsi(row.RID),
            Utf8OfAnsi(row.Type),     Utf8OfAnsi(JoinedNames(row.Flags)),
            Utf8OfAnsi(row.Subject),  Utf8OfAnsi(row.Build),
            Utf8OfAnsi(row.Version),  Utf8OfAnsi(row.OS),
            Utf8OfAnsi(row.DBMS),     Utf8OfAnsi(row.CPU),
            Utf8OfAnsi(row.MemoryMB), Utf8OfAnsi(row.Locale),
            Utf8OfAnsi(row.LocaleID), Utf8OfAnsi(JoinedNames(row.Domains)),
            Utf8OfAnsi(row.Delivery), Utf8OfAnsi(row.Error)};
}

std::string CsvHeader() {
    std::string line;
    for (const char* column : kColumns) line += (line.empty() ? "" : ",") + std::string(column);
    return line + "\r\n";
}

void FormCsv(const TReportRow& row, TFormedRow& formed) {
    std::string& line = formed.Text;
    bool first = true;
    for (const auto& cell : Cells(row)) {
        if (!first) line += ',';
        first = false;
        line += CsvField(cell);
    }
    line += "\r\n";
}

nlohmann::ordered_json Strings(const std::vector<std::string>& parts) {
    auto list = nlohmann::ordered_json::array();
    for (const auto& part : parts) list.push_back(Utf8OfAnsi(part));
    return list;
}

// One item of the JSON list as the whole list's dump with an indent of 2 shows it: every line
// of the item's own dump two blanks further in (a dumped string holds no line break).
void FormJson(const TReportRow& row, TFormedRow& formed) {
    const std::vector<std::string> cells = Cells(row);
    nlohmann::ordered_json item;
    for (std::size_t i = 0; i + 1 < std::size(kColumns); ++i) item[kColumns[i]] = cells[i];
    item["flags"] = Strings(row.Flags);
    item["domains"] = Strings(row.Domains);
    item["error"] =
        row.Error.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(cells.back());
    const std::string dumped = item.dump(2);
    std::string& text = formed.Text;
    text.reserve(dumped.size() + dumped.size() / 8 + 2);
    text += "  ";
    for (const char c : dumped) {
        text += c;
        if (c == '\n') text += "  ";
    }
}

// Line breaks and tabs would tear the table apart; they show as blanks, other control
// characters, which a terminal would obey, escaped.
std::string Flattened(const std::string& text) {
    std::string flat = text;
    for (char& c : flat)
        if (c == '\r' || c == '\n' || c == '\t') c = ' ';
    return Utf8TerminalText(flat);
}

std::string TableCell(const std::string& text) {
    return Utf8Truncated(Flattened(text), kCellLimit);
}

// The table leaves out the locale identifier and the error column: a failed file's error
// takes the place of its values.
const std::size_t kTableColumns[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14};

void FormTableLine(const TReportRow& row, TFormedRow& formed) {
    const std::vector<std::string> cells = Cells(row);
    if (!row.Error.empty()) {
        formed.Cells = {Flattened(cells[0]), "error: " + Flattened(cells.back())};
        return;
    }
    for (std::size_t c : kTableColumns)
        formed.Cells.push_back(c == 0 ? Flattened(cells[c]) : TableCell(cells[c]));
}

// The table's lines, kept until all are known, since every column is as wide as its widest
// cell.
class TTable {
public:
    TTable() {
        std::vector<std::string> header;
        for (std::size_t c : kTableColumns) {
            std::string name = kColumns[c];
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
            header.push_back(name);
        }
        Add(std::move(header));
    }
    void Add(std::vector<std::string> line) {
        const std::size_t measured = line.size() == std::size(kTableColumns) ? line.size() : 1;
        for (std::size_t c = 0; c < measured; ++c)
            widths_[c] = std::max(widths_[c], Utf8Length(line[c]));
        lines_.push_back(std::move(line));
    }
    void Write(std::ostream& out) const {
        for (const auto& line : lines_) {
            std::string text;
            for (std::size_t c = 0; c < line.size(); ++c) {
                text += line[c];
                if (c + 1 < line.size())
                    text += std::string(widths_[c] - Utf8Length(line[c]) + 2, ' ');
            }
            while (!text.empty() && text.back() == ' ') text.pop_back();
            out << text << "\n";
        }
    }

private:
    std::vector<std::vector<std::string>> lines_;
    std::size_t widths_[std::size(kTableColumns)] = {};
};

// Forms the rows of Source as FormRowsInOrder does for files: read on the calling thread, a
// batch at a time formed on a thread of its own, used in order. Threads batches at most are
// formed at once; their reports are read into again once used, so that their strings are.
void FormSourceRows(IReportSource& source, unsigned threads, const TRowFormer& form,
                    const TFormedRowUse& use) {
    constexpr std::size_t kBatch = 1024;
    using TReports = std::vector<TSourcedReport>;
    struct TFormed {
        std::vector<TFormedRow> Rows;
        TReports Reports;
    };
    std::deque<std::future<TFormed>> forming;
    std::vector<TReports> used;
    const auto useFirst = [&] {
        TFormed formed = forming.front().get();
        forming.pop_front();
        for (TFormedRow& row : formed.Rows) use(row);
        used.push_back(std::move(formed.Reports));
    };
    for (bool more = true; more;) {
        TReports reports;
        if (!used.empty()) {
            reports = std::move(used.back());
            used.pop_back();
        }
        reports.resize(kBatch);
        std::size_t count = 0;
        while (count < kBatch && (more = source.Next(reports[count]))) ++count;
        if (count == 0) break;
        if (forming.size() >= std::max(1u, threads)) useFirst();
        // Formed on the calling thread, when it is used, if no thread can be started.
        const auto policy = std::launch::async | std::launch::deferred;
        forming.push_back(
            std::async(policy, [&form, count, reports = std::move(reports)]() mutable {
                TFormed formed;
                formed.Rows.resize(count);
                for (std::size_t i = 0; i < count; ++i) {
                    formed.Rows[i].Failed = !reports[i].Row.Error.empty();
                    form(reports[i].Row, formed.Rows[i]);
                }
                formed.Reports = std::move(reports);
                return formed;
            }));
    }
    while (!forming.empty()) useFirst();
}

}  // namespace

int RunSummaryCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Format format = Format::Table;
    std::vector<std::string> paths;
    std::optional<std::string> db;
    std::string dbName;
    bool optionsEnd = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnd || arg.empty() || arg[0] != '-' || arg == "-") {
            paths.push_back(arg);
        } else if (arg == "--") {
            optionsEnd = true;
        } else if (const TOptionValue taken =
                       TakeFileOption(args, i, "--db", dbName, "summary", err);
                   taken != TOptionValue::Other) {
            if (taken == TOptionValue::Missing) return ecUsage;
            db = dbName;
        } else if (arg == "--format" || arg.rfind("--format=", 0) == 0) {
            std::string value;
            if (arg == "--format") {
                if (++i == args.size()) {
                    err << "orbreport: summary: --format needs a value\n";
                    return ecUsage;
                }
                value = args[i];
            } else {
                value = arg.substr(9);
            }
            if (value == "table")
                format = Format::Table;
            else if (value == "csv")
                format = Format::Csv;
            else if (value == "json")
                format = Format::Json;
            else {
                err << "orbreport: summary: unknown format \"" << value
                    << "\" (table, csv or json)\n";
                return ecUsage;
            }
        } else {
            err << "orbreport: summary: unknown option \"" << arg << "\"\n";
            return ecUsage;
        }
    }
    if (db && !paths.empty()) {
        err << "orbreport: summary: give PATH... or --db FILE, not both\n";
        return ecUsage;
    }
    if (paths.empty() && !db) {
        err << "orbreport: summary: no PATH given\n";
        return ecUsage;
    }
    bool failed = false;
    TReportFileWalk walk(paths);
    const TFoundFileSource found = [&walk](TFoundFile& file) { return walk.Next(file); };
    const unsigned threads = LoadingThreads();
    std::unique_ptr<TIndexReportSource> index;
    const auto formRows = [&](const TRowFormer& form, const TFormedRowUse& use) {
        if (index)
            FormSourceRows(*index, threads, form, use);
        else
            FormRowsInOrder(found, threads, form, use);
    };
    try {
        if (db) index = TIndexReportSource::Open(*db);
        switch (format) {
            case Format::Table: {
                TTable table;
                formRows(FormTableLine, [&](TFormedRow& row) {
                    failed = failed || row.Failed;
                    table.Add(std::move(row.Cells));
                });
                table.Write(out);
                break;
            }
            case Format::Csv:
                out << CsvHeader();
                formRows(FormCsv, [&](TFormedRow& row) {
                    failed = failed || row.Failed;
                    out << row.Text;
                });
                break;
            case Format::Json: {
                bool first = true;
                formRows(FormJson, [&](TFormedRow& row) {
                    failed = failed || row.Failed;
                    out << (first ? "[\n" : ",\n") << row.Text;
                    first = false;
                });
                out << (first ? "[]\n" : "\n]\n");
                break;
            }
        }
    } catch (const EReportIndexError& e) {
        err << "orbreport: summary: " << ShownFileName(*db) << ": " << TerminalText(e.what())
            << "\n";
        return ecUsage;
    }
    return failed ? ecRefused : ecOk;
}
