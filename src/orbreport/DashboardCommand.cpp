#include "DashboardCommand.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>

#include "DashboardPage.h"
#include "ExitCodes.h"
#include "FileReadAhead.h"
#include "IndexReportSource.h"
#include "OptionValue.h"
#include "OutputFile.h"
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
    explicit TPageNames(const std::string& dashboardName) { taken_.insert(Folded(dashboardName)); }

    void Take(const std::string& name) { taken_.insert(Folded(name)); }

    std::string Next(const std::string& reportFile) {
        std::string stem = fs::path(reportFile).stem().string().substr(0, kPageStemLimit);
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

}  // namespace

// The folder a file is in, its links resolved, as a text that compares; empty when unknown.
std::string FolderOf(const fs::path& file) {
    std::error_code ec;
    const fs::path folder = fs::weakly_canonical(fs::absolute(file, ec).parent_path(), ec);
    return ec ? std::string() : folder.string();
}

int RunDashboardCommand(const std::vector<std::string>& args, std::ostream& out,
                        std::ostream& err) {
    std::vector<std::string> paths;
    std::optional<std::string> output;
    std::optional<std::string> db;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string dbName;
        if (arg == "-o" || arg == "--output") {
            if (++i == args.size()) {
                err << "orbreport: dashboard: " << arg << " needs a file name\n";
                return ecUsage;
            }
            output = args[i];
        } else if (const TOptionValue taken =
                       TakeFileOption(args, i, "--db", dbName, "dashboard", err);
                   taken != TOptionValue::Other) {
            if (taken == TOptionValue::Missing) return ecUsage;
            db = dbName;
        } else if (arg.size() > 1 && arg[0] == '-') {
            err << "orbreport: dashboard: unknown option \"" << TerminalText(arg) << "\"\n";
            return ecUsage;
        } else {
            paths.push_back(arg);
        }
    }
    if (paths.empty() == !db || !output) {
        err << "orbreport: dashboard: usage: dashboard PATH... | --db FILE -o OUT.html\n";
        return ecUsage;
    }
    if (*output == "-") {
        err << "orbreport: dashboard: the pages are written beside OUT.html; \"-\" is no file\n";
        return ecUsage;
    }
    const fs::path dashboard(*output);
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
        err << "orbreport: dashboard: " << ShownFileName(*db) << ": " << TerminalText(e.what())
            << "\n";
        return ecUsage;
    }
    const std::string dashboardName = dashboard.filename().string();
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
        const fs::path path(file.Name);
        auto [folder, added] = folders.try_emplace(path.parent_path().string());
        if (added) folder->second = FolderOf(path);
        if (folder->second == outputFolder) names.Take(path.filename().string());
    }
    std::error_code folderError;
    if (!dashboard.parent_path().empty()) fs::create_directories(dashboard.parent_path(), folderError);
    if (folderError) {
        err << "orbreport: " << ShownFileName(dashboard.parent_path().string())
            << ": cannot make the folder (" << SystemReason(folderError) << ")\n";
        return ecUsage;
    }
    const std::string backLink = AddressOf(dashboardName);
    std::vector<TDashboardEntry> entries;
    bool failed = false;
    bool unwritten = false;
    // A report, or a file refused with Error, as the next entry with its page.
    const auto add = [&](const std::string& file, const TFeedbackReport* report,
                         const std::string& error) {
        TDashboardEntry entry;
        if (!report) {
            entry.Row.File = file;
            entry.Row.Error = error;
            failed = true;
            entries.push_back(std::move(entry));
            return;
        }
        entry.Row = RowOfReport(file, *report);
        entry.Page = names.Next(file);
        const std::string pagePath = (dashboard.parent_path() / entry.Page).string();
        // A page that cannot be written is said, and the dashboard lists its report all the same.
        if (!WriteOutputFile(pagePath, ReportPageHtml(*report, file, backLink), out, err)) {
            entry.Page.clear();
            unwritten = true;
        }
        entries.push_back(std::move(entry));
    };
    if (index) {
        try {
            for (TSourcedReport report; index->Next(report);)
                add(report.Row.File, index->Whole(), report.Row.Error);
        } catch (const EReportIndexError& e) {
            err << "orbreport: dashboard: " << ShownFileName(*db) << ": " << TerminalText(e.what())
                << "\n";
            return ecUsage;
        }
    } else {
        std::size_t next = 0;
        ReadFilesAhead(NamesOf(found), [&](const TFileText& read) {
            TFileText storage;
            const TFileText& file = FileOrFindError(found[next++], read, storage);
            TCheckedReport report;
            std::string error;
            const bool loaded = LoadReportText(file, report, error) == TLoadResult::Loaded;
            add(file.Name, loaded ? &report : nullptr, error);
        });
    }
    if (!WriteOutputFile(*output, DashboardHtml(entries), out, err) || unwritten) return ecUsage;
    return failed ? ecRefused : ecOk;
}
