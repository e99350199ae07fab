/*
 * Builds a set of linked pages from report files. Each file that loads gets a page of its own and
 * a row that names it; a refused file gets a row with its error and no page. The pages are written
 * while the files are being read, and the dashboard comes last, once all of them are in place.
 * TPageNames picks file names that cannot collide, and AddressOf makes the link back to the
 * dashboard.
 */
#include "DashboardCommand.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <ostream>
#include <set>

#include "DashboardPage.h"
#include "ExitCodes.h"
#include "KvFileUtils.h"
#include "ReportPage.h"
#include "TextForms.h"

namespace fs = std::filesystem;

namespace {

// Page names for the reports beside the dashboard: the report file's name with ".html", reduced
// to characters every file system and address keep, numbered when two would be the same (also
// in a file system that ignores case).
class TPageNames {
public:
    // The dashboard's own name is reserved first, so a report cannot take it: beside "index.html",
    // "index.xml" gets "index-2.html".
    explicit TPageNames(const std::string& dashboardName) { taken_.insert(Folded(dashboardName)); }

    std::string Next(const std::string& reportFile) {
        std::string stem = fs::path(reportFile).stem().string();
        for (char& c : stem) {
            const auto u = static_cast<unsigned char>(c);
            // Works byte by byte, so a character of several bytes becomes several underscores. The
            // limit of 0x80 keeps the result ASCII even where the locale counts higher codes as
            // letters.
            if (!(std::isalnum(u) && u < 0x80) && c != '-' && c != '_' && c != '.') c = '_';
        }
        // Avoids a nameless or hidden page: a stem of ".x" becomes "report.x".
        if (stem.empty() || stem[0] == '.') stem = "report" + stem;
        std::string name = stem + ".html";
        // The insert both tests and reserves the name, and the loop ends at the first one that is
        // free. After "a.xml" has taken "a.html", "A.xml" gets "A-2.html", because the names are
        // compared in lower case.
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

}  // namespace

int RunDashboardCommand(const std::vector<std::string>& args, std::ostream& out,
                        std::ostream& err) {
    std::vector<std::string> paths;
    std::optional<std::string> output;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "-o" || arg == "--output") {
            if (++i == args.size()) {
                err << "orbreport: dashboard: " << arg << " needs a file name\n";
                return ecUsage;
            }
            output = args[i];
        } else if (arg.size() > 1 && arg[0] == '-') {
            err << "orbreport: dashboard: unknown option \"" << arg << "\"\n";
            return ecUsage;
        } else {
            paths.push_back(arg);
        }
    }
    if (paths.empty() || !output) {
        err << "orbreport: dashboard: usage: dashboard PATH... -o OUT.html\n";
        return ecUsage;
    }
    const fs::path dashboard(*output);
    const std::string dashboardName = dashboard.filename().string();
    TPageNames names(dashboardName);
    const std::string backLink = AddressOf(dashboardName);
    std::vector<TDashboardEntry> entries;
    bool failed = false;
    std::string unwritten;
    // The callback changes the locals above by reference and unwritten is tested right after this
    // call, so the callbacks must run one at a time and be finished when it returns.
    ReadFilesAhead(FindReportFiles(paths), [&](const TFileText& file) {
        // After a failed write the remaining files are passed over, since no dashboard will be
        // written.
        if (!unwritten.empty()) return;
        TFeedbackReport report;
        TDashboardEntry entry;
        std::string error;
        if (LoadReportText(file, report, error) != TLoadResult::Loaded) {
            entry.Row.File = file.Name;
            entry.Row.Error = error;
            failed = true;
            entries.push_back(std::move(entry));
            return;
        }
        entry.Row = RowOfReport(file.Name, report);
        entry.Page = names.Next(file.Name);
        // The page goes into the dashboard's folder, while entry.Page holds the bare name, so the
        // set of pages can be moved together.
        const std::string pagePath = (dashboard.parent_path() / entry.Page).string();
        if (!WriteFileReplacing(pagePath, ReportPageHtml(report, file.Name, backLink)))
            unwritten = pagePath;
        entries.push_back(std::move(entry));
    });
    // Stops before the dashboard is written, leaving an existing one as it was. Pages already
    // written remain.
    if (!unwritten.empty()) {
        err << "orbreport: " << unwritten << ": cannot write the file\n";
        return ecUsage;
    }
    if (!WriteFileReplacing(*output, DashboardHtml(entries))) {
        err << "orbreport: " << *output << ": cannot write the file\n";
        return ecUsage;
    }
    return failed ? ecRefused : ecOk;
}
