#pragma once
// Received report files as rows: where they are, how they load, and the facts a reader of many
// reports compares them by.

#include <string>
#include <vector>

#include "FeedbackReport.h"
#include "FileReadAhead.h"

// One report file. Report texts are code-page bytes as the document holds them; File is the name
// as given or found (the host's bytes), Error the reason the file was refused (empty when it
// loaded), also code-page text since it may quote the document.
struct TReportRow {
    std::string File;
    std::string Error;
    std::string RID;
    std::string Type;
    std::vector<std::string> Flags;
    std::string Subject;
    std::string Build;
    std::string Version;
    std::string OS;
    std::string DBMS;
    std::string CPU;
    std::string MemoryMB;
    std::string Locale;
    std::string LocaleID;
    std::vector<std::string> Domains;
    // What became of a report the wizard kept (KeptReports.h); empty for a received file.
    std::string Delivery;
};

// The report files named by Paths, in order: a file as it is (whatever its name), a folder as
// every "*.xml" file below it, in name order. A path that does not exist is kept, so that its
// row tells so.
std::vector<std::string> FindReportFiles(const std::vector<std::string>& paths);

enum class TLoadResult { Loaded, Unreadable, Refused };
// Loads the file read into Report as "orbreport format" does (check also wants the document
// whole); Error says why when the file could not be read or the document is refused.
TLoadResult LoadReportText(const TFileText& file, TFeedbackReport& report, std::string& error);
// The same for the file Path, read here.
TLoadResult LoadReportFile(const std::string& path, TFeedbackReport& report, std::string& error);

// The value of the first line "Key=..." of the first domain named Domain; empty when none.
std::string ItemValue(const TFeedbackReport& report, const std::string& domain,
                      const std::string& key);

// Names (flags, domains) joined by blanks for a single cell; an empty name, as a misspelled
// element in the root leaves it, shows as "(unnamed)".
std::string JoinedNames(const std::vector<std::string>& names);

// The row of a loaded report.
TReportRow RowOfReport(const std::string& file, const TFeedbackReport& report);
// The row of the file read: loaded and described, or carrying its error.
TReportRow ReadReportRow(const TFileText& file);
