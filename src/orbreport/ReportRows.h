#pragma once
// Received report files as rows: where they are, how they load, and the facts a reader of many
// reports compares them by.

#include <filesystem>
#include <string>
#include <vector>

#include "CheckedReport.h"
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

// A report file found, or an entry of a folder that could not be looked at (Error says why).
struct TFoundFile {
    std::string Name;
    std::string Error;
    // False for a file found in a folder whose listing held no delivery record for it
    // (KeptReports.h), so that none is looked for.
    bool DeliveryListed = true;
};

// The report files named by Paths, one at a time, in the order of FindReportFiles; only the
// entries of the folders on the way down to the file given last are held.
class TReportFileWalk {
public:
    explicit TReportFileWalk(std::vector<std::string> paths);
    // The next file; false when there are no more.
    bool Next(TFoundFile& file);

    // An entry of a folder listed: a file, or a sub-folder (Folder) to list when its turn comes.
    struct TEntry {
        std::string Key;
        TFoundFile Found;
        bool Folder = false;
    };

private:
    struct TFrame {
        std::vector<TEntry> Entries;
        std::size_t Next = 0;
    };
    void List(const std::string& folder);

    std::vector<std::string> paths_;
    std::size_t nextPath_ = 0;
    std::vector<TFrame> frames_;
};

// The report files named by Paths, in order: a file as it is (whatever its name), a folder as
// every "*.xml" file below it, in name order. A path that does not exist is kept, so that its
// row tells so; so is an "*.xml" entry of a folder that names nothing (a dangling or looping
// link) and a sub-folder that cannot be read.
std::vector<TFoundFile> FindReportFiles(const std::vector<std::string>& paths);
// The names of Found, in order.
std::vector<std::string> NamesOf(const std::vector<TFoundFile>& found);
// The file read for Found, or, when Found could not be looked at, a file carrying that error.
const TFileText& FileOrFindError(const TFoundFile& found, const TFileText& read, TFileText& storage);

enum class TLoadResult { Loaded, Unreadable, Refused };
// Loads the file read into Report as "orbreport check" does: a document that does not load, or
// is not a whole report document, is refused. Error says why when the file could not be read
// (or memory does not allow loading it) or the document is refused.
TLoadResult LoadReportText(const TFileText& file, TCheckedReport& report, std::string& error);
// The same through Engine (a thread's own; see LoadReportDocument).
TLoadResult LoadReportText(const TFileText& file, TCheckedReport& report, std::string& error,
                           TTagEngine& engine);
// The same for the file Path, read here.
TLoadResult LoadReportFile(const std::string& path, TCheckedReport& report, std::string& error);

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
// The same through Engine.
TReportRow ReadReportRow(const TFileText& file, TTagEngine& engine);
