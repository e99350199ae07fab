#include "DashboardCommand.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>

#include "CommandOptions.h"
#include "DashboardPage.h"
#include "DuplicateFolding.h"
#include "ExitCodes.h"
#include "FileReadAhead.h"
#include "FileReportSource.h"
#include "HostPath.h"
#include "IndexReportSource.h"
#include "OptionValue.h"
#include "OutputFile.h"
#include "ReportFlags.h"
#include "ReportPage.h"
#include "ReportRows.h"
#include "SqlDatabase.h"
#include "TextForms.h"

namespace fs = std::filesystem;

namespace {

// The characters of a page name's stem kept from its report file's name: a name of any length
// still fits the system's limit with a number and ".html" added.
constexpr std::size_t kPageStemLimit = 200;

// Page names for the reports beside the dashboard: the report file's name with ".html", reduced
// to characters every file system and address keep, numbered when two would be the same (also
// in a file system that ignores case) or would be the name of a file read.
class TPageNames {
public:
    // The dashboard's own name is reserved first, so a report cannot take it: beside "index.html",
    // "index.xml" gets "index-2.html".
    explicit TPageNames(const std::string& dashboardName) { taken_.insert(Folded(dashboardName)); }

    void Take(const std::string& name) { taken_.insert(Folded(name)); }

    std::string Next(const std::string& reportFile) {
        std::string stem =
            HostPathFromSystem(SystemPath(reportFile).stem()).substr(0, kPageStemLimit);
        for (char& c : stem) {
            const auto u = static_cast<unsigned char>(c);
            if (!(std::isalnum(u) && u < 0x80) && c != '-' && c != '_' && c != '.') c = '_';
        }
        if (stem.empty() || stem[0] == '.') stem = "report" + stem;
        std::string name = stem + ".html";
        for (int n = 2; !taken_.insert(Folded(name)).second; ++n)
            name = stem + "-" + std::to_string(n) + ".html";
        return name;
    }

private:
    static std::string Folded(std::string name) {
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return name;
    }
    std::set<std::string> taken_;
};

// The address of a page beside this one: its name in UTF-8, every byte outside the characters an
// address keeps as they are percent-encoded.
std::string AddressOf(const std::string& fileName) {
    static const char digits[] = "0123456789ABCDEF";
    std::string address;
    for (char c : Utf8OfFileName(fileName)) {
        const auto u = static_cast<unsigned char>(c);
        if ((std::isalnum(u) && u < 0x80) || c == '-' || c == '_' || c == '.' || c == '~') {
            address += c;
        } else {
            // The high half of the byte comes first, so a space (0x20) becomes "%20".
            address += '%';
            address += digits[u >> 4];
            address += digits[u & 0xF];
        }
    }
    return address;
}

// The groups the dashboard charts: by build, database server, operating system and locale.
class TChartGroups {
public:
    TChartGroups() {
        for (const auto& [title, name] : kCharts) {
            TReportField field;
            std::string error;
            ParseReportField(name, field, error);
            groups_.emplace_back(std::vector<TReportField>{field});
        }
    }
    void Add(const TSourcedReport& report) {
        for (TReportGroups& groups : groups_) groups.Add(report);
    }
    std::vector<TGroupChart> Charts() const {
        std::vector<TGroupChart> charts;
        for (std::size_t c = 0; c < groups_.size(); ++c)
            charts.push_back({kCharts[c].first, groups_[c].Groups()});
        return charts;
    }

private:
    static constexpr std::pair<const char*, const char*> kCharts[] = {
        {"Product build", "build"},
        {"Database server", "dbms"},
        {"Operating system", "os"},
        {"Locale", "locale"}};
    std::vector<TReportGroups> groups_;
};

}  // namespace

// The folder a file is in, its links resolved, as a text that compares; empty when unknown.
std::string FolderOf(const fs::path& file) {
    std::error_code ec;
    const fs::path folder = fs::weakly_canonical(fs::absolute(file, ec).parent_path(), ec);
    return ec ? std::string() : HostPathFromSystem(folder);
}

int RunDashboardCommand(const std::vector<std::string>& args, std::ostream& out,
                        std::ostream& err) {
    std::vector<std::string> paths;
    std::optional<std::string> output;
    std::vector<TReportField> unusualFields;
    bool force = false;
    std::optional<std::string> db;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string error;
        std::string dbName;
        if (MatchFieldOption(args, i, "--unusual", unusualFields, error)) {
            if (!error.empty()) {
                err << "orbreport: dashboard: " << TerminalText(error) << "\n";
                return ecUsage;
            }
        } else if (arg == "--force") {
            force = true;
        } else if (arg == "-o" || arg == "--output") {
            if (++i == args.size()) {
                err << "orbreport: dashboard: " << arg << " needs a file name\n";
                return ecUsage;
            }
            output = args[i];
        } else if (const TOptionMatch taken =
                       TakeFileOption(args, i, "--db", dbName, "dashboard", err);
                   taken != TOptionMatch::None) {
            if (taken == TOptionMatch::Missing) return ecUsage;
            db = dbName;
        } else if (arg.size() > 1 && arg[0] == '-') {
            err << "orbreport: dashboard: unknown option \"" << TerminalText(arg) << "\"\n";
            return ecUsage;
        } else {
            paths.push_back(arg);
        }
    }
    if (paths.empty() == !db || !output) {
        err << "orbreport: dashboard: usage: dashboard [--unusual FIELD] PATH... | --db FILE -o "
               "OUT.html\n";
        return ecUsage;
    }
    if (*output == "-") {
        err << "orbreport: dashboard: the pages are written beside OUT.html; \"-\" is no file\n";
        return ecUsage;
    }
    const fs::path dashboard = SystemPath(*output);
    const auto sayIndexError = [&](const EReportIndexError& e) {
        err << "orbreport: dashboard: " << ShownFileName(*db) << ": " << TerminalText(e.what())
            << "\n";
        return ecUsage;
    };
    std::unique_ptr<TIndexReportSource> index;
    std::vector<TFoundFile> found;
    try {
        if (db) {
            index = TIndexReportSource::Open(*db);
            for (std::string& name : index->Files()) found.push_back({std::move(name), {}});
        } else {
            found = FindReportFiles(paths);
        }
    } catch (const EReportIndexError& e) {
        return sayIndexError(e);
    }
    const std::string dashboardName = HostPathFromSystem(dashboard.filename());
    TPageNames names(dashboardName);
    // No page, and not the dashboard, takes the place of a file read.
    const std::string outputFolder = FolderOf(dashboard);
    std::map<std::string, std::string> folders;
    std::error_code ignored;
    const bool outputExists = fs::exists(dashboard, ignored);
    if (outputExists && db && IsSameFile(*output, *db)) {
        SayOutputIsInput(*output, *db, err);
        return ecUsage;
    }
    for (const TFoundFile& file : found) {
        if (outputExists && IsSameFile(*output, file.Name)) {
            SayOutputIsInput(*output, file.Name, err);
            return ecUsage;
        }
        const fs::path path = SystemPath(file.Name);
        auto [folder, added] = folders.try_emplace(HostPathFromSystem(path.parent_path()));
        if (added) folder->second = FolderOf(path);
        if (folder->second == outputFolder) names.Take(HostPathFromSystem(path.filename()));
    }
    std::error_code folderError;
    if (!dashboard.parent_path().empty()) fs::create_directories(dashboard.parent_path(), folderError);
    if (folderError) {
        err << "orbreport: " << ShownFileName(HostPathFromSystem(dashboard.parent_path()))
            << ": cannot make the folder (" << SystemReason(folderError) << ")\n";
        return ecUsage;
    }
    const std::string backLink = AddressOf(dashboardName);
    std::vector<TUnusualValues> unusual(unusualFields.begin(), unusualFields.end());
    std::vector<TDashboardEntry> entries;
    TChartGroups charts;
    // Per entry, its place for each field asked about (--unusual).
    std::vector<std::vector<TUnusualValues::TPlace>> places;
    bool failed = false;
    bool unwritten = false;
    const auto writePage = [&](TDashboardEntry& entry, const TFeedbackReport& report) {
        const std::string pagePath =
            HostPathFromSystem(dashboard.parent_path() / SystemPath(entry.Page));
        // A page that cannot be written is said, and the dashboard lists its report all the same.
        if (!WriteOutputFile(pagePath, ReportPageHtml(report, entry.Row.File, backLink, entry.Marks),
                             out, err, force)) {
            entry.Page.clear();
            unwritten = true;
        }
    };
    // A report with its items (Report null for a refused file) as the next entry with its page.
    const auto add = [&](const TSourcedReport& sourced, const TFeedbackReport* report) {
        TDashboardEntry entry;
        places.emplace_back();
        entry.Row.File = sourced.Row.File;
        if (!report) {
            entry.Row.Error = sourced.Row.Error;
            failed = true;
            entries.push_back(std::move(entry));
            return;
        }
        charts.Add(sourced);
        for (TUnusualValues& values : unusual) places.back().push_back(values.Add(sourced));
        entry.Row = sourced.Row;
        entry.Marks = OwnValueMarks(sourced);
        entry.DuplicateKey = DuplicateKey(sourced);
        entry.Page = names.Next(sourced.Row.File);
        writePage(entry, *report);
        entries.push_back(std::move(entry));
    };
    // The reports whose pages are made again: the entries' places in order.
    const auto again = [&](const std::vector<std::size_t>& marked) {
        if (marked.empty()) return;
        std::size_t m = 0;
        if (index) {
            // The index read afresh, its reports counted up to each marked one.
            std::unique_ptr<TIndexReportSource> reread = TIndexReportSource::Open(*db);
            std::size_t e = 0;
            for (TSourcedReport report; m < marked.size() && reread->Next(report); ++e) {
                if (e != marked[m]) continue;
                const TFeedbackReport* whole = reread->Whole();
                if (whole && report.Row.File == entries[e].Row.File) writePage(entries[e], *whole);
                ++m;
            }
            return;
        }
        for (; m < marked.size(); ++m) {
            TCheckedReport report;
            std::string error;
            if (LoadReportFile(entries[marked[m]].Row.File, report, error) == TLoadResult::Loaded)
                writePage(entries[marked[m]], report);
        }
    };
    try {
        if (index) {
            for (TSourcedReport sourced; index->Next(sourced);) {
                const TFeedbackReport* whole = index->Whole();
                // The row as the file's report gives it, so that both sources show one row.
                if (whole) sourced.Row = RowOfReport(sourced.Row.File, *whole);
                add(sourced, whole);
            }
        } else {
            std::size_t next = 0;
            ReadFilesAhead(NamesOf(found), [&](const TFileText& read) {
                TFileText storage;
                const TFileText& file = FileOrFindError(found[next++], read, storage);
                TCheckedReport report;
                std::string error;
                TSourcedReport sourced;
                sourced.Row.File = file.Name;
                if (LoadReportText(file, report, error) != TLoadResult::Loaded) {
                    sourced.Row.Error = error;
                    add(sourced, nullptr);
                    return;
                }
                sourced.Row = RowOfReport(file.Name, report);
                BindItems(sourced, report);
                add(sourced, &report);
            });
        }
        // Values unusual within their builds are known only now: their reports' pages are made
        // again.
        std::vector<std::size_t> marked;
        for (std::size_t e = 0; e < entries.size(); ++e) {
            TDashboardEntry& entry = entries[e];
            bool isMarked = false;
            for (std::size_t u = 0; u < places[e].size(); ++u)
                if (unusual[u].IsUnusual(places[e][u])) {
                    entry.Marks.push_back(unusual[u].ValueMark());
                    isMarked = true;
                }
            if (isMarked && !entry.Page.empty()) marked.push_back(e);
        }
        again(marked);
    } catch (const EReportIndexError& e) {
        return sayIndexError(e);
    }
    if (!WriteOutputFile(*output, DashboardHtml(entries, charts.Charts()), out, err, force) || unwritten)
        return ecUsage;
    return failed ? ecRefused : ecOk;
}
