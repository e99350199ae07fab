/*
 * Finds report files under the given paths and turns each into a row. TReportFileWalk goes depth
 * first with a stack of sorted folder listings, handing out one file per call, and FindReportFiles
 * collects its results. Reading happens apart from the walk: LoadReportText takes text already
 * read, loads it through a tag engine and sorts failures into unreadable and refused.
 * ReadReportRow then gives either the facts taken by RowOfReport or a row carrying the error.
 * Errors thus travel as text in the results, so one bad file or folder does not end a run.
 */
#include "ReportRows.h"

#include <algorithm>
#include <utility>
#include <filesystem>
#include <iterator>
#include <new>
#include <string_view>
#include <system_error>
#include <unordered_set>

#include "FileSystem.h"
#include "FolderListing.h"
#include "KeptReports.h"
#include "ReportDocument.h"
#include "TextForms.h"

namespace fs = std::filesystem;

namespace {

// A name needs at least one character before the dot, so ".xml" alone fails. Setting bit 0x20
// lowers ASCII capitals ('X' 0x58 becomes 'x' 0x78), which lets "A.XML" pass without depending on
// the locale.
bool HasXmlExtension(const std::string& name) {
    if (name.size() <= 4 || name[name.size() - 4] != '.') return false;
    std::string ext = name.substr(name.size() - 3);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(c | 0x20); });
    return ext == "xml";
}

bool EndsWith(const std::string& text, std::string_view end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The key is left empty, so in the sort this entry comes ahead of the named ones. List replaces
// the key when the error belongs to a sub-folder.
TReportFileWalk::TEntry FolderError(const std::string& folder, const std::error_code& ec) {
    return {{}, {folder, "cannot read the folder (" + SystemReason(ec) + ")"}, false};
}

}  // namespace

TReportFileWalk::TReportFileWalk(std::vector<std::string> paths) : paths_(std::move(paths)) {}

// A folder's entries in the order of their full names: a sub-folder is placed by its name and a
// separator, where its own entries would stand. The types the listing gives are taken as they are: only
// a link (and an entry whose type the listing could not tell) is looked at once more. A sub-folder
// that cannot be opened stands by its name, as its error, and the listing goes on.
void TReportFileWalk::List(const std::string& folder) {
    TFrame frame;
    std::unordered_set<std::string> deliveryRecords;
    // The name made for an empty report name is the bare ending by which delivery records are
    // recognised in the listing.
    const std::string deliveryEnd = KeptDeliveryFileName("");
    std::vector<TFolderEntry> listed;
    const std::error_code ec = ListFolder(folder, listed);
    for (TFolderEntry& entry : listed) {
        std::string name = PathInFolder(folder, entry.Name);
        std::string key = std::move(entry.Name);
        if (entry.Kind == TEntryKind::Folder) {
            // Opening is tried now, so that an unreadable sub-folder becomes an error entry under
            // its plain name instead of a folder to descend into.
            if (const std::error_code openError = OpenFolder(name))
                frame.Entries.push_back({std::move(key), FolderError(name, openError).Found, false});
            else
                frame.Entries.push_back({key + PathDelimiter(), {std::move(name), {}}, true});
            continue;
        }
        // Records are gathered before the extension check, which would otherwise skip them, and
        // are matched after the loop, since the listing may give a record before or after its
        // report.
        if (EndsWith(name, deliveryEnd)) deliveryRecords.insert(name);
        if (!HasXmlExtension(key)) continue;
        bool keep = entry.Kind == TEntryKind::File;
        if (entry.Kind == TEntryKind::Link) {
            std::error_code typeError;
            // A link to nothing, or to itself, is kept: reading it says why it is no report.
            keep = KindOfPath(name, typeError) == TEntryKind::File || typeError;
        }
        if (keep) frame.Entries.push_back({std::move(key), {std::move(name), {}}, false});
    }
    // A folder that fails while listed stands before what was listed of it.
    if (ec) frame.Entries.push_back(FolderError(folder, ec));
    // Keys compare byte by byte. With '/' as the delimiter, "a.xml" comes before the folder "a/"
    // ('.' is 0x2E, '/' is 0x2F) and "a0.xml" after it, just as the full names of the folder's
    // files would sort.
    std::sort(frame.Entries.begin(), frame.Entries.end(),
              [](const TEntry& a, const TEntry& b) { return a.Key < b.Key; });
    for (TEntry& entry : frame.Entries)
        if (!entry.Folder && entry.Found.Error.empty())
            entry.Found.DeliveryListed =
                deliveryRecords.count(KeptDeliveryFileName(entry.Found.Name)) != 0;
    frames_.push_back(std::move(frame));
}

// The top of frames_ is the folder being handed out. When the stack is empty the next given path
// is taken, so one path is finished before another begins. Folders without matching files merely
// turn the loop again, without recursion.
bool TReportFileWalk::Next(TFoundFile& file) {
    for (;;) {
        if (frames_.empty()) {
            if (nextPath_ == paths_.size()) return false;
            const std::string& path = paths_[nextPath_++];
            std::error_code ec;
            // Whatever is not a folder is handed out as given, a missing path included, and its
            // error shows when it is read. DeliveryListed keeps its default of true here, as no
            // listing was made that could rule a record out.
            if (KindOfPath(path, ec) != TEntryKind::Folder || ec) {
                file = {path, {}};
                return true;
            }
            List(path);
            continue;
        }
        TFrame& frame = frames_.back();
        // A finished folder is dropped, and its parent goes on from its own Next, which was
        // advanced before the descent.
        if (frame.Next == frame.Entries.size()) {
            frames_.pop_back();
            continue;
        }
        TEntry& entry = frame.Entries[frame.Next++];
        if (entry.Folder) {
            // The name moves into a local before List pushes a frame: the push may reallocate
            // frames_, after which the reference frame must not be used. The next turn fetches it
            // anew.
            const std::string folder = std::move(entry.Found.Name);
            List(folder);
            continue;
        }
        file = std::move(entry.Found);
        return true;
    }
}

namespace {

std::vector<std::string> LinesOf(const TStringList& list) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(list.Count()));
    for (int i = 0; i < list.Count(); ++i) lines.push_back(list[i]);
    return lines;
}

}  // namespace

std::vector<TFoundFile> FindReportFiles(const std::vector<std::string>& paths) {
    std::vector<TFoundFile> files;
    TReportFileWalk walk(paths);
    for (TFoundFile file; walk.Next(file);) files.push_back(std::move(file));
    return files;
}

std::vector<std::string> NamesOf(const std::vector<TFoundFile>& found) {
    std::vector<std::string> names;
    names.reserve(found.size());
    for (const TFoundFile& file : found) names.push_back(file.Name);
    return names;
}

// The result refers to either read or storage, so both must outlive its use. Storage is written
// just when Found carries an error.
const TFileText& FileOrFindError(const TFoundFile& found, const TFileText& read,
                                 TFileText& storage) {
    if (found.Error.empty()) return read;
    storage = {found.Name, {}, found.Error};
    return storage;
}

TLoadResult LoadReportText(const TFileText& file, TCheckedReport& report, std::string& error) {
    return LoadReportText(file, report, error, GetPersistContext().GetEngine());
}

TLoadResult LoadReportText(const TFileText& file, TCheckedReport& report, std::string& error,
                           TTagEngine& engine) {
    if (!file.Error.empty()) {
        error = file.Error;
        return TLoadResult::Unreadable;
    }
    // A document that loads but has faults is refused as well. Running out of memory counts as
    // Unreadable, since it says nothing about the document; its handler must stand before that of
    // std::exception, its base class, or it would end up as Refused.
    try {
        if (!report.Load(file.Text, engine)) {
            error = "no FeedbackReport element found";
        } else if (!report.Faults().empty()) {
            error = report.FaultText();
        } else {
            return TLoadResult::Loaded;
        }
    } catch (const Exception& e) {
        error = e.Message();
    } catch (const std::bad_alloc&) {
        error = "cannot load the document (" + SystemReason(std::make_error_code(std::errc::not_enough_memory)) + ")";
        return TLoadResult::Unreadable;
    } catch (const std::exception& e) {
        error = ShortenedText(e.what(), 400);
    }
    return TLoadResult::Refused;
}

TLoadResult LoadReportFile(const std::string& path, TCheckedReport& report, std::string& error) {
    return LoadReportText(ReadFileText(path), report, error);
}

// The search ends at the first domain of that name, even if it lacks the key; a later domain of
// the same name is not consulted.
std::string ItemValue(const TFeedbackReport& report, const std::string& domain,
                      const std::string& key) {
    for (int d = 0; d < report.DomainCount(); ++d) {
        const TEnvirInfo& info = report.Domain(d);
        if (info.DomainName != domain) continue;
        const TStringList& items = *info.Items();
        for (int i = 0; i < items.Count(); ++i) {
            const std::string& line = items[i];
            // The size test guards the index. For the key "OSVersion" the line "OSVersion=10.0"
            // has '=' at place 9 and gives "10.0", while "OSVersionX=1" has 'X' there and is
            // passed over. Letter case counts.
            if (line.size() > key.size() && line[key.size()] == '=' &&
                line.compare(0, key.size(), key) == 0)
                return line.substr(key.size() + 1);
        }
        return {};
    }
    return {};
}

std::string JoinedNames(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) {
        if (!text.empty()) text += ' ';
        text += name.empty() ? "(unnamed)" : name;
    }
    return text;
}

// Items the report lacks leave their fields empty. Error and Delivery stay empty too; Delivery is
// not set here.
TReportRow RowOfReport(const std::string& file, const TFeedbackReport& report) {
    TReportRow row;
    row.File = file;
    row.RID = report.RID;
    const auto& typeNames = FeedbackTypeInfo().EnumNames;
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
    for (int d = 0; d < report.DomainCount(); ++d)
        row.Domains.push_back(report.Domain(d).DomainName);
    return row;
}

TReportRow ReadReportRow(const TFileText& file) {
    return ReadReportRow(file, GetPersistContext().GetEngine());
}

TReportRow ReadReportRow(const TFileText& file, TTagEngine& engine) {
    TCheckedReport report;
    std::string error;
    if (LoadReportText(file, report, error, engine) == TLoadResult::Loaded)
        return RowOfReport(file.Name, report);
    // The row starts afresh with just the name and the error, so nothing of a partly loaded report
    // gets into it.
    TReportRow row;
    row.File = file.Name;
    row.Error = error;
    return row;
}
