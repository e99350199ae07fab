/*
 * Works out the product's folders under the user's profile and writes a report there as an XML
 * file named after its id.
 */
#include "KeptReports.h"

#include <filesystem>

#include "FileSystem.h"
#include "UserFolders.h"

namespace {

const char* const kProductFolder = "Orbanel";
const char* const kReportsFolder = "Reports";

// Folder/Name; empty when Folder is.
std::string Joined(const std::string& folder, const std::string& name) {
    if (folder.empty()) return {};
    const char last = folder.back();
    // Either separator at the end is accepted, so none is doubled.
    return last == '/' || last == PathDelimiter() ? folder + name : folder + PathDelimiter() + name;
}

}  // namespace

std::string ProductSettingsFolder() {
    return Joined(UserSettingsFolder(), kProductFolder);
}

std::string KeptReportsFolder() {
    return Joined(Joined(UserDataFolder(), kProductFolder), kReportsFolder);
}

// The outcome is in Result; FileName is set even when the write fails, and is empty only for an
// empty folder.
TKeptReport KeepReport(const std::string& folder, const std::string& rid, const std::string& text) {
    TKeptReport kept;
    kept.FileName = Joined(folder, "rid_" + rid + ".xml");
    std::error_code error;
    if (folder.empty())
        error = std::make_error_code(std::errc::no_such_file_or_directory);
    else
        std::filesystem::create_directories(folder, error);
    // A folder that cannot be made is reported as a failed write, so callers handle one kind of
    // result.
    if (error) {
        kept.Result.Failed = TFileReplaceResult::Write;
        kept.Result.Error = error;
        return kept;
    }
    kept.Result = WriteFileReplacing(kept.FileName, text);
    return kept;
}
