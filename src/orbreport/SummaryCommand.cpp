#include "SummaryCommand.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <ostream>

#include "ExitCodes.h"
#include "KeptReports.h"
#include "ReportRows.h"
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

void WriteCsv(const std::vector<TReportRow>& rows, std::ostream& out) {
    std::string line;
    for (const char* column : kColumns) line += (line.empty() ? "" : ",") + std::string(column);
    out << line << "\r\n";
    for (const auto& row : rows) {
        line.clear();
        bool first = true;
        for (const auto& cell : Cells(row)) {
            if (!first) line += ',';
            first = false;
            line += CsvField(cell);
        }
        out << line << "\r\n";
    }
}

nlohmann::ordered_json Strings(const std::vector<std::string>& parts) {
    auto list = nlohmann::ordered_json::array();
    for (const auto& part : parts) list.push_back(Utf8OfAnsi(part));
    return list;
}

void WriteJson(const std::vector<TReportRow>& rows, std::ostream& out) {
    auto list = nlohmann::ordered_json::array();
    for (const auto& row : rows) {
        const std::vector<std::string> cells = Cells(row);
        nlohmann::ordered_json item;
        for (std::size_t i = 0; i + 1 < std::size(kColumns); ++i) item[kColumns[i]] = cells[i];
        item["flags"] = Strings(row.Flags);
        item["domains"] = Strings(row.Domains);
        item["error"] =
            row.Error.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(cells.back());
        list.push_back(std::move(item));
    }
    out << list.dump(2) << "\n";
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

void WriteTable(const std::vector<TReportRow>& rows, std::ostream& out) {
    // The table leaves out the locale identifier and the error column: a failed file's error
    // takes the place of its values.
    const std::vector<std::size_t> shown = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14};
    std::vector<std::vector<std::string>> table;
    std::vector<std::string> header;
    for (std::size_t c : shown) {
        std::string name = kColumns[c];
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
        header.push_back(name);
    }
    table.push_back(header);
    for (const auto& row : rows) {
        const std::vector<std::string> cells = Cells(row);
        std::vector<std::string> line;
        if (!row.Error.empty()) {
            line = {Flattened(cells[0]), "error: " + Flattened(cells.back())};
        } else {
            for (std::size_t c : shown)
                line.push_back(c == 0 ? Flattened(cells[c]) : TableCell(cells[c]));
        }
        table.push_back(std::move(line));
    }
    std::vector<std::size_t> widths(shown.size(), 0);
    for (const auto& line : table) {
        const std::size_t measured = line.size() == shown.size() ? line.size() : 1;
        for (std::size_t c = 0; c < measured; ++c)
            widths[c] = std::max(widths[c], Utf8Length(line[c]));
    }
    for (const auto& line : table) {
        std::string text;
        for (std::size_t c = 0; c < line.size(); ++c) {
            text += line[c];
            if (c + 1 < line.size()) text += std::string(widths[c] - Utf8Length(line[c]) + 2, ' ');
        }
        while (!text.empty() && text.back() == ' ') text.pop_back();
        out << text << "\n";
    }
}

}  // namespace

int RunSummaryCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Format format = Format::Table;
    std::vector<std::string> paths;
    bool optionsEnd = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnd || arg.empty() || arg[0] != '-' || arg == "-") {
            paths.push_back(arg);
        } else if (arg == "--") {
            optionsEnd = true;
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
    if (paths.empty()) {
        err << "orbreport: summary: no PATH given\n";
        return ecUsage;
    }
    std::vector<TReportRow> rows;
    bool failed = false;
    const std::vector<TFoundFile> found = FindReportFiles(paths);
    std::size_t next = 0;
    ReadFilesAhead(NamesOf(found), [&](const TFileText& file) {
        TFileText storage;
        rows.push_back(ReadReportRow(FileOrFindError(found[next++], file, storage)));
        rows.back().Delivery = KeptDeliveryOf(file.Name);
        failed = failed || !rows.back().Error.empty();
    });
    switch (format) {
        case Format::Table:
            WriteTable(rows, out);
            break;
        case Format::Csv:
            WriteCsv(rows, out);
            break;
        case Format::Json:
            WriteJson(rows, out);
            break;
    }
    return failed ? ecRefused : ecOk;
}
