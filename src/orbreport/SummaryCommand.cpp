/*
 * Parses the summary options, reads reports from files or from an index, and writes their rows as
 * a table, CSV or JSON. Forming a row may happen on another thread; the formed rows are then used
 * one by one. Without --fold and --unusual the forming step already makes the finished line; with
 * either, it keeps only facts, and THeldRows completes the notes once the last row has arrived.
 * Both ways share TableLine, CsvLine and JsonItem, which take their values from Cells by column
 * index. The plain CSV of an index is left to WriteIndexSummaryCsv.
 */
#include "SummaryCommand.h"

#include <algorithm>
#include <deque>
#include <future>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <unordered_map>

#include "CommandOptions.h"
#include "DuplicateFolding.h"
#include "ExitCodes.h"
#include "FileReportSource.h"
#include "IndexReportSource.h"
#include "IndexSummaryCsv.h"
#include "OptionValue.h"
#include "OrderedRows.h"
#include "PrivacyCheck.h"
#include "ReportFlags.h"
#include "ReportRows.h"
#include "SqlDatabase.h"
#include "SummaryCells.h"
#include "TextForms.h"
#include "TextTable.h"

namespace {

// The names stand in the order in which Cells gives its values. JsonItem and the table pair the
// two by index, so a column added, moved or taken out here needs the same change in Cells,
// kErrorColumn and kTableColumns.
const char* const kColumns[] = {"file",      "rid",     "type",      "flags",   "subject",
                                "build",     "version", "os",        "dbms",    "cpu",
                                "memory_mb", "locale",  "locale_id", "domains", "delivery",
                                "error",     "marks",   "privacy"};
constexpr std::size_t kErrorColumn = 15;
// With --fold, the number of reports each row stands for.
const char* const kFoldColumn = "reports";

std::string CsvHeader(bool folded) {
    std::string line;
    for (const char* column : kColumns) line += (line.empty() ? "" : ",") + std::string(column);
    if (folded) line += std::string(",") + kFoldColumn;
    return line + "\r\n";
}

nlohmann::ordered_json Strings(const std::vector<std::string>& parts) {
    // Starting from array() makes an empty list show as [] and not as null.
    auto list = nlohmann::ordered_json::array();
    for (const auto& part : parts) list.push_back(Utf8OfAnsi(part));
    return list;
}

// One item of the JSON list as the whole list's dump with an indent of 2 shows it: every line
// of the item's own dump two blanks further in (a dumped string holds no line break).
std::string JsonItem(const TReportRow& row, const TRowNotes& notes) {
    const std::vector<std::string> cells = Cells(row, notes);
    nlohmann::ordered_json item;
    // All columns are set first because ordered_json keeps its keys in the order they were added;
    // the assignments below replace values in place and move nothing.
    for (std::size_t i = 0; i < std::size(kColumns); ++i) item[kColumns[i]] = cells[i];
    item["flags"] = Strings(row.Flags);
    item["domains"] = Strings(row.Domains);
    // A loaded report has null for its error and a failed one null for its privacy, so a reader
    // can tell a value that does not apply from an empty text.
    item["error"] = row.Error.empty() ? nlohmann::ordered_json()
                                      : nlohmann::ordered_json(cells[kErrorColumn]);
    item["marks"] = Strings(notes.Marks);
    if (row.Error.empty()) item["privacy"] = notes.Privacy;
    else item["privacy"] = nullptr;
    if (notes.Reports > 0) item[kFoldColumn] = notes.Reports;
    // dump throws on a string that is not valid UTF-8, so whatever goes into the item must have
    // been converted before.
    const std::string dumped = item.dump(2);
    std::string text;
    text.reserve(dumped.size() + dumped.size() / 8 + 2);
    text += "  ";
    for (const char c : dumped) {
        text += c;
        if (c == '\n') text += "  ";
    }
    return text;
}

// The table leaves out the locale identifier and the error column: a failed file's error
// takes the place of its values.
const std::size_t kTableColumns[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 16, 17};

std::vector<std::string> TableLine(const TReportRow& row, const TRowNotes& notes) {
    const std::vector<std::string> cells = Cells(row, notes);
    // A failed row has two cells however many the header has, and its fold count is not shown.
    if (!row.Error.empty()) return {Flattened(cells[0]), "error: " + Flattened(cells[kErrorColumn])};
    std::vector<std::string> line;
    for (std::size_t c : kTableColumns)
        line.push_back(c == 0 ? Flattened(cells[c]) : TableCell(cells[c]));
    // The last cell is the fold count here, as Cells adds it at the end when Reports is above 0.
    if (notes.Reports > 0) line.push_back(cells.back());
    return line;
}

std::vector<std::string> TableHeader(bool folded) {
    std::vector<std::string> header;
    for (std::size_t c : kTableColumns) header.push_back(kColumns[c]);
    if (folded) header.push_back(kFoldColumn);
    // The lambda takes an unsigned char because toupper is undefined for a negative char.
    for (std::string& name : header)
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    return header;
}

// What a loading thread keeps of a report for a summary made once every row is known, in
// TFormedRow::Facts: its notes, its machine and copies' key, and its values of the fields asked
// about (--unusual).
enum TFact : std::size_t { fPrivacy, fMarks, fMachine, fDuplicateKey, fFieldValues };

// Packs the facts in the places TFact names, then one value per field in the order of Unusual, so
// the value of field u is found at fFieldValues + u. The marks share one string, each ended by a
// line break, which NotesOfFacts splits again.
std::vector<std::string> FactsOf(const TSourcedReport& report,
                                 const std::vector<TUnusualValues>& unusual) {
    const TRowNotes notes = OwnNotes(report);
    std::string marks;
    for (const std::string& mark : notes.Marks) marks += mark + '\n';
    std::vector<std::string> facts = {notes.Privacy, marks, MachineOf(report),
                                      DuplicateKey(report)};
    for (const TUnusualValues& values : unusual) facts.push_back(FieldValue(report, values.Field()));
    return facts;
}

TRowNotes NotesOfFacts(const std::vector<std::string>& facts) {
    TRowNotes notes;
    notes.Privacy = facts[fPrivacy];
    const std::string& marks = facts[fMarks];
    // The marks "a\nb\n" give the pieces a and b, and an empty string gives none. This rests on no
    // mark holding a line break itself; one that did would come back as two.
    for (std::size_t start = 0, end; (end = marks.find('\n', start)) != std::string::npos;
         start = end + 1)
        notes.Marks.push_back(marks.substr(start, end - start));
    return notes;
}

// Rows kept until all are known: copies of one report folded into the first, and values
// unusual within their builds marked.
class THeldRows {
public:
    // Unusual is held by reference and changed by Add, so it must outlive this object and keep the
    // order of fields that FactsOf used.
    THeldRows(bool fold, std::vector<TUnusualValues>& unusual) : fold_(fold), unusual_(unusual) {}

    // Moves the row out of Formed, so the caller must not read formed.Row afterwards. The first
    // report with a given key is the one whose row and notes stay, so the order of the calls
    // decides which copy is shown.
    void Add(TFormedRow& formed) {
        const std::vector<std::string>& facts = formed.Facts;
        // Every report counts for the values of its build, a copy folded away too.
        std::vector<TUnusualValues::TPlace> places;
        // A row with an error gets no places, so it neither counts among the values of a build nor
        // gets a mark in ForEach.
        if (formed.Row.Error.empty())
            for (std::size_t u = 0; u < unusual_.size(); ++u)
                places.push_back(unusual_[u].Add(formed.Row.Build, facts[fFieldValues + u],
                                                 facts[fMachine]));
        // A report with an empty key stands for itself; taking the empty text as a key would fold
        // all such rows into one.
        if (fold_ && !facts[fDuplicateKey].empty()) {
            // rows_.size() is the place the row will have once pushed below, and an index stays
            // right when the vector grows, where a pointer would not. Of three reports with one
            // key, the first is held with Reports 1 and the next two raise it to 3.
            const auto [place, added] = firstCopies_.try_emplace(facts[fDuplicateKey], rows_.size());
            if (!added) {
                ++rows_[place->second].Notes.Reports;
                return;
            }
        }
        THeld held{std::move(formed.Row), NotesOfFacts(facts), std::move(places)};
        // A count of 1 instead of 0 makes Cells add the fold column for a row without copies too,
        // so that each CSV line matches the folded header.
        if (fold_) held.Notes.Reports = 1;
        rows_.push_back(std::move(held));
    }

    // Each row in order with its notes complete.
    template <class Use>
    void ForEach(Use use) {
        // Whether a value is unusual can be asked only now, after Add has seen the last report.
        // The marks are appended to the held notes, so this must run just once; a second pass
        // would add them again.
        for (THeld& held : rows_) {
            for (std::size_t u = 0; u < held.Places.size(); ++u)
                if (unusual_[u].IsUnusual(held.Places[u])) held.Notes.Marks.push_back(unusual_[u].Mark());
            use(held.Row, held.Notes);
        }
    }

private:
    struct THeld {
        TReportRow Row;
        TRowNotes Notes;
        std::vector<TUnusualValues::TPlace> Places;
    };
    bool fold_;
    std::vector<TUnusualValues>& unusual_;
    std::vector<THeld> rows_;
    std::unordered_map<std::string, std::size_t> firstCopies_;
};

// Makes a row's form from its report as the commands over many reports see it, on a forming
// thread: it must use nothing shared that it changes.
using TSourcedFormer = std::function<void(const TSourcedReport& report, TFormedRow& formed)>;

// Forms the rows of Source as FormReportsInOrder does for files: read on the calling thread, a
// batch at a time formed on a thread of its own, used in order. Threads batches at most are
// formed at once; their reports are read into again once used, so that their strings are. Each
// report keeps its stored facts and its values of Fields, which are all that forming may look
// up, so that they outlast the next report read.
void FormSourceRows(TIndexReportSource& source, const std::vector<TReportField>& fields,
                    unsigned threads, const TSourcedFormer& form, const TFormedRowUse& use) {
    constexpr std::size_t kBatch = 1024;
    using TReports = std::vector<TSourcedReport>;
    struct TFormed {
        std::vector<TFormedRow> Rows;
        TReports Reports;
    };
    // The front is the oldest batch, and taking only from the front keeps the rows in order. If
    // reading or using throws, the destructors of these futures wait for batches already running,
    // so Form and Fields outlive the threads that refer to them.
    std::deque<std::future<TFormed>> forming;
    std::vector<TReports> used;
    const auto useFirst = [&] {
        // Waits for the batch, and raises here, on the calling thread, whatever forming it raised.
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
        // A batch read into again still holds its earlier reports past this count, so only the
        // first count elements may be looked at.
        std::size_t count = 0;
        // Next is not called once the batch is full, so more stays true then. With 2048 reports,
        // two full batches are formed, and a third round reads nothing and leaves at the break
        // below.
        while (count < kBatch && (more = source.Next(reports[count]))) {
            // No forming thread looks into the source itself.
            TSourcedReport& report = reports[count++];
            report.Lines = nullptr;
            if (!report.Row.Error.empty()) {
                report.Item = nullptr;
                continue;
            }
            // A field with Column set gets an empty text as its value, so that values[f] belongs
            // to fields[f] throughout.
            std::vector<std::string> values;
            for (const TReportField& field : fields)
                values.push_back(field.Column ? std::string() : report.Item(field.Domain, field.Key));
            // The new Item answers by domain and key for Fields alone and gives an empty string
            // for anything else. A forming step that comes to need another item must have it added
            // to Fields, or it will find nothing for reports of an index.
            report.Item = [&fields, values = std::move(values)](const std::string& domain,
                                                                 const std::string& key) {
                for (std::size_t f = 0; f < fields.size(); ++f)
                    if (fields[f].Domain == domain && fields[f].Key == key) return values[f];
                return std::string();
            };
        }
        if (count == 0) break;
        // With 4 threads the fifth batch waits here until the first has been used, which bounds
        // the reports held in memory. A thread count of 0 is taken as 1.
        if (forming.size() >= std::max(1u, threads)) useFirst();
        // Formed on the calling thread, when it is used, if no thread can be started.
        const auto policy = std::launch::async | std::launch::deferred;
        forming.push_back(
            std::async(policy, [&form, count, reports = std::move(reports)]() mutable {
                TFormed formed;
                formed.Rows.resize(count);
                for (std::size_t i = 0; i < count; ++i) {
                    formed.Rows[i].Failed = !reports[i].Row.Error.empty();
                    form(reports[i], formed.Rows[i]);
                }
                formed.Reports = std::move(reports);
                return formed;
            }));
    }
    while (!forming.empty()) useFirst();
}

}  // namespace

int RunSummaryCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    TOutputFormat format = TOutputFormat::Table;
    bool fold = false;
    std::vector<TReportField> unusualFields;
    std::vector<std::string> paths;
    // Being optional, it tells that --db was given whatever its name; a later --db replaces an
    // earlier one.
    std::optional<std::string> db;
    std::string dbName;
    bool optionsEnd = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string error;
        // An empty argument and a lone "-" count as paths, as does everything after "--".
        if (optionsEnd || arg.empty() || arg[0] != '-' || arg == "-") {
            paths.push_back(arg);
        } else if (arg == "--") {
            optionsEnd = true;
        } else if (arg == "--fold") {
            fold = true;
        } else if (const TOptionMatch taken =
                       TakeFileOption(args, i, "--db", dbName, "summary", err);
                   taken != TOptionMatch::None) {
            if (taken == TOptionMatch::Missing) return ecUsage;
            db = dbName;
        } else if (MatchFormatOption(args, i, format, error) ||
                   MatchFieldOption(args, i, "--unusual", unusualFields, error)) {
        } else {
            error = "unknown option \"" + arg + "\"";
        }
        // Errors of the chain above end up here together: a matched option with a bad value leaves
        // its text in error just as an unknown option does.
        if (!error.empty()) {
            err << "orbreport: summary: " << TerminalText(error) << "\n";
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
    // One entry per --unusual field, in the order of unusualFields; the facts and the places of a
    // held row are numbered the same way.
    std::vector<TUnusualValues> unusual(unusualFields.begin(), unusualFields.end());
    bool failed = false;
    TReportFileWalk walk(paths);
    const TFoundFileSource found = [&walk](TFoundFile& file) { return walk.Next(file); };
    const unsigned threads = LoadingThreads();
    try {
        // Stays null when reading files. formRows refers to it and looks only when called, so
        // opening the index further down comes in time.
        std::unique_ptr<TIndexReportSource> index;
        // Each report as the commands over many reports see it, to Form on a loading thread.
        const auto formRows = [&](const TSourcedFormer& form, const TFormedRowUse& use) {
            if (index) {
                FormSourceRows(*index, unusualFields, threads, form, use);
                return;
            }
            FormReportsInOrder(
                found, threads,
                [&form](const TReportRow& row, const TFeedbackReport* report, TFormedRow& formed) {
                    // Without a loaded report there is nothing to bind items from, and the view
                    // carries the row alone.
                    TSourcedReport view;
                    view.Row = row;
                    if (report) BindItems(view, *report);
                    form(view, formed);
                },
                use);
        };
        if (db) index = TIndexReportSource::Open(*db);
        // Folding and unusual values depend on reports still to come, so no row can be written
        // before the last one is in.
        const bool held = fold || !unusual.empty();
        if (held) {
            THeldRows rows(fold, unusual);
            formRows(
                [&](const TSourcedReport& report, TFormedRow& formed) {
                    formed.Facts = FactsOf(report, unusual);
                    // Copied, not moved: the report is const here, and one from an index goes back
                    // to be read into again.
                    formed.Row = report.Row;
                },
                [&](TFormedRow& row) {
                    // Noted before Add, so that a failed report counts for the exit code whatever
                    // folding does with its row.
                    failed = failed || row.Failed;
                    rows.Add(row);
                });
            switch (format) {
                case TOutputFormat::Table: {
                    TTextTable table(TableHeader(fold));
                    rows.ForEach([&](const TReportRow& row, const TRowNotes& notes) {
                        table.Add(TableLine(row, notes));
                    });
                    table.Write(out);
                    break;
                }
                case TOutputFormat::Csv:
                    out << CsvHeader(fold);
                    rows.ForEach([&](const TReportRow& row, const TRowNotes& notes) {
                        out << CsvLine(row, notes);
                    });
                    break;
                case TOutputFormat::Json: {
                    bool first = true;
                    rows.ForEach([&](const TReportRow& row, const TRowNotes& notes) {
                        // Opens the list before the first item and puts a comma before each later
                        // one, so no item needs to know whether another follows. Without any rows
                        // the list is still open to be written as "[]" after the loop.
                        out << (first ? "[\n" : ",\n") << JsonItem(row, notes);
                        first = false;
                    });
                    out << (first ? "[]\n" : "\n]\n");
                    break;
                }
            }
            return failed ? ecRefused : ecOk;
        }
        // Wraps a line maker into a TSourcedFormer. OwnNotes thus runs where the row is formed,
        // which may be another thread, and the using step has only finished cells or text to pass
        // on.
        const auto form = [](auto line) {
            return [line](const TSourcedReport& report, TFormedRow& formed) {
                line(report.Row, OwnNotes(report), formed);
            };
        };
        switch (format) {
            case TOutputFormat::Table: {
                // The table goes out only after the last row, while the CSV and JSON cases below
                // write each row as it comes.
                TTextTable table(TableHeader(false));
                formRows(
                    form([](const TReportRow& row, const TRowNotes& notes, TFormedRow& formed) {
                        formed.Cells = TableLine(row, notes);
                    }),
                    [&](TFormedRow& row) {
                        failed = failed || row.Failed;
                        table.Add(std::move(row.Cells));
                    });
                table.Write(out);
                break;
            }
            case TOutputFormat::Csv:
                out << CsvHeader(false);
                if (index) {
                    // This path goes round formRows, so no row reports a failure here; the answer
                    // of the call stands in for the flag the other cases gather.
                    failed = WriteIndexSummaryCsv(*index, out);
                    break;
                }
                formRows(
                    form([](const TReportRow& row, const TRowNotes& notes, TFormedRow& formed) {
                        formed.Text = CsvLine(row, notes);
                    }),
                    [&](TFormedRow& row) {
                        failed = failed || row.Failed;
                        out << row.Text;
                    });
                break;
            case TOutputFormat::Json: {
                bool first = true;
                formRows(
                    form([](const TReportRow& row, const TRowNotes& notes, TFormedRow& formed) {
                        formed.Text = JsonItem(row, notes);
                    }),
                    [&](TFormedRow& row) {
                        failed = failed || row.Failed;
                        out << (first ? "[\n" : ",\n") << row.Text;
                        first = false;
                    });
                out << (first ? "[]\n" : "\n]\n");
                break;
            }
        }
    } catch (const EReportIndexError& e) {
        // An index that cannot be opened or read ends with ecUsage, which keeps ecRefused for
        // reports that were refused.
        err << "orbreport: summary: " << ShownFileName(*db) << ": " << TerminalText(e.what())
            << "\n";
        return ecUsage;
    }
    return failed ? ecRefused : ecOk;
}
