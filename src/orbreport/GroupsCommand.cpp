/*
 * Counts reports by one or more fields and prints the groups as a table, CSV or JSON.
 * RunGroupsCommand reads the arguments, opens either the report files or the index database and
 * hands that source to WriteReportGroups, which fills one TReportGroups and passes the finished
 * groups to the writer of the chosen format. Table and CSV both take their rows from Cells, while
 * JSON is built from the group itself. Nothing goes to out until all reports are counted.
 */
#include "GroupsCommand.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>

#include "ExitCodes.h"
#include "FileReportSource.h"
#include "IndexGroups.h"
#include "IndexReportSource.h"
#include "OptionValue.h"
#include "ReportGroups.h"
#include "SqlDatabase.h"
#include "TextForms.h"
#include "TextTable.h"

namespace {

// These follow the field columns; Cells must push its last five values in this same order.
const char* const kCountColumns[] = {"reports", "entries", "machines", "types", "first"};

// Types by count, the most first: "fdtMediumError 4, fdtInfo 1".
std::vector<std::pair<std::string, std::size_t>> TypesByCount(const TReportGroup& group) {
    std::vector<std::pair<std::string, std::size_t>> types(group.Types.begin(), group.Types.end());
    // Stable, so types with equal counts keep the order they have in group.Types.
    std::stable_sort(types.begin(), types.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    return types;
}

std::string TypesText(const TReportGroup& group) {
    std::string text;
    for (const auto& [type, count] : TypesByCount(group))
        text += (text.empty() ? "" : ", ") + Utf8OfAnsi(type.empty() ? "(none)" : type) + " " +
                std::to_string(count);
    return text;
}

// The first entries, each with its number of reports when it folds copies: "AAAA1 (3), BBBB2".
std::string FirstText(const TReportGroup& group) {
    std::string text;
    for (const TGroupEntry& entry : group.First) {
        text += (text.empty() ? "" : ", ") + Utf8OfAnsi(entry.RID);
        if (entry.Reports > 1) text += " (" + std::to_string(entry.Reports) + ")";
    }
    // Entries may count more than First holds: with 5 entries and 3 of them in First, the text
    // ends in ", ...".
    if (group.Entries > group.First.size()) text += ", ...";
    return text;
}

std::vector<std::string> Cells(const TReportGroup& group) {
    std::vector<std::string> cells;
    for (const std::string& value : group.Values) cells.push_back(Utf8OfAnsi(value));
    cells.push_back(std::to_string(group.Reports));
    cells.push_back(std::to_string(group.Entries));
    cells.push_back(std::to_string(group.Machines.Count()));
    cells.push_back(TypesText(group));
    cells.push_back(FirstText(group));
    return cells;
}

std::vector<std::string> Header(const std::vector<TReportField>& fields) {
    std::vector<std::string> header;
    for (const TReportField& field : fields) header.push_back(Utf8TerminalText(Utf8OfAnsi(field.Name)));
    for (const char* column : kCountColumns) header.push_back(column);
    return header;
}

void WriteTable(const std::vector<TReportField>& fields, const std::vector<TReportGroup>& groups,
                std::ostream& out) {
    std::vector<std::string> header = Header(fields);
    // The lambda takes an unsigned char because std::toupper is undefined for negative values,
    // which UTF-8 bytes beyond ASCII can be as plain char.
    for (std::string& name : header)
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    TTextTable table(std::move(header));
    for (const TReportGroup& group : groups) {
        std::vector<std::string> cells = Cells(group);
        // The FIRST column. Cells adds five values even to a group without field values, so the
        // subtraction cannot wrap.
        const std::size_t last = cells.size() - 1;
        for (std::size_t c = 0; c < cells.size(); ++c)
            cells[c] = c == last ? Flattened(cells[c]) : TableCell(cells[c]);
        table.Add(std::move(cells));
    }
    table.Write(out);
}

void WriteCsv(const std::vector<TReportField>& fields, const std::vector<TReportGroup>& groups,
              std::ostream& out) {
    const auto line = [&out](const std::vector<std::string>& cells) {
        std::string text;
        for (const std::string& cell : cells) text += (text.empty() ? "" : ",") + CsvField(cell);
        out << text << "\r\n";
    };
    // Built here and not with Header, which also passes the field names through Utf8TerminalText
    // for the table.
    std::vector<std::string> header;
    for (const TReportField& field : fields) header.push_back(Utf8OfAnsi(field.Name));
    for (const char* column : kCountColumns) header.push_back(column);
    line(header);
    for (const TReportGroup& group : groups) line(Cells(group));
}

void WriteJson(const std::vector<TReportField>& fields, const std::vector<TReportGroup>& groups,
               std::ostream& out) {
    // An array from the start, so that no groups give [] and not null. The ordered form keeps keys
    // as they are set, fields first.
    auto list = nlohmann::ordered_json::array();
    for (const TReportGroup& group : groups) {
        nlohmann::ordered_json item;
        // Values runs parallel to fields: value f belongs to field f.
        for (std::size_t f = 0; f < fields.size(); ++f)
            item[Utf8OfAnsi(fields[f].Name)] = Utf8OfAnsi(group.Values[f]);
        item["reports"] = group.Reports;
        item["entries"] = group.Entries;
        item["machines"] = group.Machines.Count();
        // An object from the start, so a group without types gives {}. The order by count survives
        // as the order of insertion, and an empty type keeps its empty key here instead of
        // "(none)".
        auto types = nlohmann::ordered_json::object();
        for (const auto& [type, count] : TypesByCount(group)) types[Utf8OfAnsi(type)] = count;
        item["types"] = std::move(types);
        auto first = nlohmann::ordered_json::array();
        // Both inner pairs begin with a string, so the JSON library makes each entry an object and
        // not an array of arrays.
        for (const TGroupEntry& entry : group.First)
            first.push_back({{"rid", Utf8OfAnsi(entry.RID)}, {"reports", entry.Reports}});
        item["first"] = std::move(first);
        list.push_back(std::move(item));
    }
    // dump throws on text that is not valid UTF-8, so any string put in above has to pass through
    // Utf8OfAnsi first.
    out << list.dump(2) << "\n";
}

}  // namespace

// A refused report does not stop the count: with 10 files of which one is refused, the groups of
// the other 9 are written and the result is still ecRefused.
int WriteReportGroups(IReportSource& source, const std::vector<TReportField>& fields,
                      TOutputFormat format, std::ostream& out, std::ostream& err) {
    TReportGroups groups(fields);
    bool failed = false;
    // An index is counted by CountIndexGroups and not walked with Next here; both ways fill the
    // same groups, so the writers need not know the source.
    if (auto* index = dynamic_cast<TIndexReportSource*>(&source)) {
        failed = CountIndexGroups(*index, groups, err);
    } else {
        for (TSourcedReport report; source.Next(report);) {
            if (!report.Row.Error.empty()) {
                failed = true;
                err << "orbreport: " << ShownFileName(report.Row.File) << ": "
                    << TerminalText(report.Row.Error) << "\n";
                continue;
            }
            groups.Add(report);
        }
    }
    const std::vector<TReportGroup> found = groups.Groups();
    switch (format) {
        case TOutputFormat::Table:
            WriteTable(fields, found, out);
            break;
        case TOutputFormat::Csv:
            WriteCsv(fields, found, out);
            break;
        case TOutputFormat::Json:
            WriteJson(fields, found, out);
            break;
    }
    return failed ? ecRefused : ecOk;
}

int RunGroupsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    TOutputFormat format = TOutputFormat::Table;
    std::vector<TReportField> fields;
    std::vector<std::string> paths;
    std::optional<std::string> db;
    bool optionsEnd = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string value;
        // An empty argument and a lone "-" are paths, and so is everything after "--": "--by X --
        // -a" takes "-a" as a path. The test for empty must come before arg[0] is looked at.
        if (optionsEnd || arg.empty() || arg[0] != '-' || arg == "-") {
            paths.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnd = true;
            continue;
        }
        std::string error;
        if (const TOptionMatch by = MatchValueOption(args, i, "--by", value);
            by != TOptionMatch::None) {
            // Errors of --by and of the format option both end up in error, checked once below;
            // the empty branch only marks the argument as taken.
            if (by == TOptionMatch::Missing) error = "--by needs a value";
            else ParseReportFields(value, fields, error);
        } else if (MatchFormatOption(args, i, format, error)) {
        } else if (const TOptionMatch taken = TakeFileOption(args, i, "--db", value, "groups", err);
                   taken != TOptionMatch::None) {
            // No message here, as TakeFileOption was handed err itself.
            if (taken == TOptionMatch::Missing) return ecUsage;
            // When --db is given more than once, the last one counts.
            db = value;
        } else {
            error = "unknown option \"" + arg + "\"";
        }
        if (!error.empty()) {
            err << "orbreport: groups: " << TerminalText(error) << "\n";
            return ecUsage;
        }
    }
    if (fields.empty()) {
        err << "orbreport: groups: --by FIELD[,FIELD...] is needed\n";
        return ecUsage;
    }
    if (db && !paths.empty()) {
        err << "orbreport: groups: give PATH... or --db FILE, not both\n";
        return ecUsage;
    }
    if (paths.empty() && !db) {
        err << "orbreport: groups: no PATH given\n";
        return ecUsage;
    }
    // Past the checks above, exactly one of paths and db is given.
    if (!db) {
        TFileReportSource source(paths);
        return WriteReportGroups(source, fields, format, out, err);
    }
    // Covers the counting as well as the opening. An index error in either comes before the first
    // output, so out stays empty and the result is ecUsage, as for an input that cannot be read.
    try {
        const std::unique_ptr<TIndexReportSource> index = TIndexReportSource::Open(*db);
        return WriteReportGroups(*index, fields, format, out, err);
    } catch (const EReportIndexError& e) {
        err << "orbreport: groups: " << ShownFileName(*db) << ": " << TerminalText(e.what())
            << "\n";
        return ecUsage;
    }
}
