/*
 * Finds report files, loads them and reduces each to a flat row of texts. Paths are expanded to
 * file names first; a file's text is then loaded into a report, from which RowOfReport picks its
 * values through ItemValue. A file that fails still yields a row, carrying its name and the error,
 * so callers can account for every file.
 */
#include "ReportRows.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "ReportDocument.h"

namespace fs = std::filesystem;

namespace {

bool HasXmlExtension(const fs::path& path) {
    std::string ext = path.extension().string();
    // Setting bit 0x20 lowers ASCII letters: "X" (0x58) becomes "x" (0x78), so ".XML" matches too.
    // The dot (0x2E) has the bit already and is unchanged.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(c | 0x20); });
    return ext == ".xml";
}

// Every "*.xml" file below Folder, in name order; folders it may not read are passed over.
void AddFolderFiles(const fs::path& folder, std::vector<std::string>& files) {
    // Kept apart from the caller's list so that sorting touches this folder's files alone and the
    // order of the given paths holds.
    std::vector<std::string> found;
    std::error_code ec;
    // The error code overload makes a folder that can't be opened add no files instead of
    // throwing.
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // A separate code, so that failing to get the type of one entry skips that entry without
        // ending the walk.
        std::error_code typeError;
        if (it->is_regular_file(typeError) && HasXmlExtension(it->path()))
            found.push_back(it->path().string());
    }
    // Directory iteration has no set order; sorting makes the result the same from run to run.
    std::sort(found.begin(), found.end());
    files.insert(files.end(), std::make_move_iterator(found.begin()),
                 std::make_move_iterator(found.end()));
}

std::vector<std::string> LinesOf(const TStringList& list) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(list.Count()));
    for (int i = 0; i < list.Count(); ++i) lines.push_back(list[i]);
    return lines;
}

}  // namespace

std::vector<std::string> FindReportFiles(const std::vector<std::string>& paths) {
    std::vector<std::string> files;
    for (const auto& path : paths) {
        // The code is not looked at: a path whose type can't be found is simply not a folder and
        // is kept as a file, and reading it later gives the reason.
        std::error_code ec;
        if (fs::is_directory(fs::path(path), ec))
            AddFolderFiles(fs::path(path), files);
        else
            files.push_back(path);
    }
    return files;
}

TLoadResult LoadReportText(const TFileText& file, TFeedbackReport& report, std::string& error) {
    // Tested before loading, since the text of an unread file must not be taken for an empty
    // document and reported as refused.
    if (!file.Error.empty()) {
        error = file.Error;
        return TLoadResult::Unreadable;
    }
    try {
        // Success leaves at once, so each path to the end of the function has set the error text.
        if (LoadReportDocument(file.Text, report)) return TLoadResult::Loaded;
        error = "no FeedbackReport element found";
    } catch (const Exception& e) {
        error = e.Message();
    } catch (const std::exception& e) {
        error = e.what();
    }
    return TLoadResult::Refused;
}

TLoadResult LoadReportFile(const std::string& path, TFeedbackReport& report, std::string& error) {
    // A failed read needs no handling here: it travels in the file's Error and comes back as
    // Unreadable.
    return LoadReportText(ReadFileText(path), report, error);
}

std::string ItemValue(const TFeedbackReport& report, const std::string& domain,
                      const std::string& key) {
    for (int d = 0; d < report.DomainCount(); ++d) {
        const TEnvirInfo& info = report.Domain(d);
        if (info.DomainName != domain) continue;
        const TStringList& items = *info.Items();
        for (int i = 0; i < items.Count(); ++i) {
            const std::string& line = items[i];
            // The size test comes first to keep the index in range. The "=" must follow the key
            // directly, so "DefaultLocale" (13 letters) does not match a line
            // "DefaultLocaleID=...", which has "I" at index 13.
            if (line.size() > key.size() && line[key.size()] == '=' &&
                line.compare(0, key.size(), key) == 0)
                return line.substr(key.size() + 1);
        }
        // The search ends with the first domain of that name, even when a later one of the same
        // name holds the key.
        return {};
    }
    return {};
}

std::string JoinedNames(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) {
        // A blank goes before each name but the first. An empty name still adds text, so the test
        // stays right after it.
        if (!text.empty()) text += ' ';
        text += name.empty() ? "(unnamed)" : name;
    }
    return text;
}

TReportRow RowOfReport(const std::string& file, const TFeedbackReport& report) {
    TReportRow row;
    row.File = file;
    row.RID = report.RID;
    const auto& typeNames = FeedbackTypeInfo().EnumNames;
    // An unknown type number leaves the field empty, as an index past the names must not be read.
    if (report.FeedbackType < typeNames.size()) row.Type = typeNames[report.FeedbackType];
    row.Flags = LinesOf(*report.BugFlagList());
    row.Subject = report.Subject;
    row.Build = ItemValue(report, "AppVer", "BuildVer");
    row.Version = ItemValue(report, "AppVer", "RegClientVersion");
    row.OS = ItemValue(report, "SysVer", "OSVersion");
    row.DBMS = ItemValue(report, "DBMS", "DBMSVersion");
    row.CPU = ItemValue(report, "CPU", "CPUName");
    row.MemoryMB = ItemValue(report, "CPU", "RAMTotal");
    row.Locale = ItemValue(report, "Locale", "DefaultLocale");
    row.LocaleID = ItemValue(report, "Locale", "DefaultLocaleID");
    // Each domain is listed, in document order and with repeats, also those that none of the
    // lookups above use.
    for (int d = 0; d < report.DomainCount(); ++d)
        row.Domains.push_back(report.Domain(d).DomainName);
    return row;
}

TReportRow ReadReportRow(const TFileText& file) {
    TFeedbackReport report;
    std::string error;
    if (LoadReportText(file, report, error) == TLoadResult::Loaded)
        return RowOfReport(file.Name, report);
    // A fresh row, so that nothing from a report that failed while loading shows beside its error.
    TReportRow row;
    row.File = file.Name;
    row.Error = error;
    return row;
}
