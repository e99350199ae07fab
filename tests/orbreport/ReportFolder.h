/*
 * Supplies command tests with input and results: ReportDocument and SystemMadeReport build report
 * text through the library, TempFolder::Write stores it, and RunCommand runs orbreport on the path
 * and captures exit code and output. ReadWholeFile reads back what a command wrote. A TempFolder
 * must outlive the commands that use its paths, since its destructor deletes them. The functions
 * are inline because several test sources include them.
 */
#pragma once
// Report documents in a temporary folder for the tests of summary, html and dashboard.

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "FeedbackReport.h"
#include "OrbReportCommands.h"

struct CliResult {
    int code;
    std::string out;
    std::string err;
};

// Standard input is empty here, so documents have to be passed as files.
inline CliResult RunCommand(const std::vector<std::string>& args) {
    std::istringstream in;
    std::ostringstream out, err;
    const int code = RunOrbReport(args, in, out, err);
    return {code, out.str(), err.str()};
}

// A new empty folder, removed with everything in it at the end of the test.
class TempFolder {
public:
    TempFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("orbreport-" + std::to_string(std::random_device()()))) {
        std::filesystem::create_directories(path_);
    }
    // The error_code overload reports a failed removal without throwing; an exception leaving a
    // destructor would end the test program.
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would delete the folder while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    // Writes Text byte for byte to Name below the folder, making its sub-folders.
    std::string Write(const std::string& name, const std::string& text) const {
        const std::filesystem::path file = path_ / name;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes here, before the caller can pass the path to a command. An
        // existing file of that name is overwritten.
        std::ofstream(file, std::ios::binary) << text;
        return file.string();
    }

private:
    std::filesystem::path path_;
};

// A file that cannot be opened gives an empty text.
inline std::string ReadWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Domain name and its item lines.
using DomainLines = std::pair<std::string, std::vector<std::string>>;

inline std::string ReportDocument(const std::string& rid, const std::string& subject,
                                  const std::string& body, TFeedbackType type, TBugFlags flags,
                                  const std::vector<DomainLines>& domains) {
    TFeedbackReport report;
    report.RID = rid;
    report.Subject = subject;
    report.Body = body;
    report.FeedbackType = type;
    report.SetBugFlags(flags);
    report.ReportGenerator = "bugnote.exe, 1.2.0.34";
    for (const auto& [name, lines] : domains) {
        auto domain = std::make_unique<TEnvirInfo>();
        domain->DomainName = name;
        for (const auto& line : lines) domain->Items()->Add(line);
        report.AddChild(std::move(domain));
    }
    return report.SaveToText();
}

// A report as the wizard makes it, with every item the summary reads.
inline std::string SystemMadeReport(const std::string& rid = "3FA9C",
                                    const std::string& build = "R1.2 build 34",
                                    const std::string& os = "Windows 10 Pro (Build 19045)") {
    // Summary tests compare against these values and also cut and misspell the resulting text, so
    // a change to an item here must be matched there.
    return ReportDocument(
        rid, "Print preview freezes", "Open any letter.\r\nPress Preview & wait.\r\n",
        fdtMediumError, BugFlag(bfRepeatable) | BugFlag(bfLogIncluded),
        {{"AppVer", {"AppName=Orbanel", "BuildVer=" + build, "RegClientVersion=1.2.0.34"}},
         {"DBMS", {"DBMSVersion=2.5.9.27139", "DBMSPath=C:\\Firebird"}},
         {"SysVer", {"OSVersion=" + os, "ComputerName=PC1"}},
         {"CPU", {"CPUType=Intel Pentium", "CPUName=Example CPU 2000", "RAMTotal=8192"}},
         {"Locale", {"DefaultLocale=Polish (Poland)", "DefaultLocaleID=$0415"}}});
}
