#include "DashboardCommand.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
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
#include "OutputFile.h"
#include "ReportFlags.h"
#include "ReportPage.h"
#include "ReportRows.h"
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
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string error;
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
        } else if (arg.size() > 1 && arg[0] == '-') {
            err << "orbreport: dashboard: unknown option \"" << TerminalText(arg) << "\"\n";
            return ecUsage;
        } else {
            paths.push_back(arg);
        }
    }
    if (paths.empty() || !output) {
        err << "orbreport: dashboard: usage: dashboard PATH... [--unusual FIELD] -o OUT.html\n";
        return ecUsage;
    }
    if (*output == "-") {
        err << "orbreport: dashboard: the pages are written beside OUT.html; \"-\" is no file\n";
        return ecUsage;
    }
    const fs::path dashboard = SystemPath(*output);
    const std::vector<TFoundFile> found = FindReportFiles(paths);
    const std::string dashboardName = HostPathFromSystem(dashboard.filename());
    TPageNames names(dashboardName);
    // No page, and not the dashboard, takes the place of a file read.
    const std::string outputFolder = FolderOf(dashboard);
    std::map<std::string, std::string> folders;
    std::error_code ignored;
    const bool outputExists = fs::exists(dashboard, ignored);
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
    std::size_t next = 0;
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
    ReadFilesAhead(NamesOf(found), [&](const TFileText& read) {
        TFileText storage;
        const TFileText& file = FileOrFindError(found[next++], read, storage);
        TCheckedReport report;
        TDashboardEntry entry;
        std::string error;
        places.emplace_back();
        if (LoadReportText(file, report, error) != TLoadResult::Loaded) {
            entry.Row.File = file.Name;
            entry.Row.Error = error;
            failed = true;
            entries.push_back(std::move(entry));
            return;
        }
        TSourcedReport sourced;
        sourced.Row = RowOfReport(file.Name, report);
        BindItems(sourced, report);
        charts.Add(sourced);
        for (TUnusualValues& values : unusual) places.back().push_back(values.Add(sourced));
        entry.Row = sourced.Row;
        entry.Marks = OwnValueMarks(sourced);
        entry.DuplicateKey = DuplicateKey(sourced);
        entry.Page = names.Next(file.Name);
        writePage(entry, report);
        entries.push_back(std::move(entry));
    });
    // Values unusual within their builds are known only now: their reports' pages are made again.
    for (std::size_t e = 0; e < entries.size(); ++e) {
        TDashboardEntry& entry = entries[e];
        bool marked = false;
        for (std::size_t u = 0; u < places[e].size(); ++u)
            if (unusual[u].IsUnusual(places[e][u])) {
                entry.Marks.push_back(unusual[u].ValueMark());
                marked = true;
            }
        if (!marked || entry.Page.empty()) continue;
        TCheckedReport report;
        std::string error;
        if (LoadReportFile(entry.Row.File, report, error) == TLoadResult::Loaded)
            writePage(entry, report);
    }
    if (!WriteOutputFile(*output, DashboardHtml(entries, charts.Charts()), out, err, force) || unwritten)
        return ecUsage;
    return failed ? ecRefused : ecOk;
}
