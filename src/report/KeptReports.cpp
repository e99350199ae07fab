#include "KeptReports.h"

#include <filesystem>

#include "HostPath.h"
#include <fstream>

#include "FileSystem.h"
#include "PrivateFiles.h"
#include "UserFolders.h"

namespace {

const char* const kProductFolder = "Orbanel";
const char* const kReportsFolder = "Reports";
// Past this many copies of one identifier something else is wrong with the folder.
constexpr int kMaxCopiesOfOneReport = 10000;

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

const char* KeptDeliveryText(TKeptDelivery delivery) {
    return delivery == TKeptDelivery::HandedToMailProgram ? "handed to the mail program"
                                                          : "shown and copied";
}

TKeptReport KeepReport(const std::string& folder, const std::string& rid, const std::string& text) {
    TKeptReport kept;
    kept.FileName = Joined(folder, "rid_" + rid + ".xml");
    std::error_code error;
    if (folder.empty())
        error = std::make_error_code(std::errc::no_such_file_or_directory);
    else
        std::filesystem::create_directories(SystemPath(folder), error);
    for (int number = 2; !error; ++number) {
        error = CreatePrivateFile(kept.FileName, text);
        if (error != std::errc::file_exists || number > kMaxCopiesOfOneReport) break;
        error.clear();
        kept.FileName = Joined(folder, "rid_" + rid + "-" + std::to_string(number) + ".xml");
    }
    if (!error) error = RecordKeptDelivery(kept.FileName, TKeptDelivery::ShownAndCopied);
    if (error) {
        kept.Result.Failed = TFileReplaceResult::Write;
        kept.Result.Error = error;
    }
    return kept;
}

std::string KeptDeliveryFileName(const std::string& fileName) {
    return fileName + ".delivery";
}

std::error_code RecordKeptDelivery(const std::string& fileName, TKeptDelivery delivery) {
    return WriteFileReplacing(KeptDeliveryFileName(fileName),
                              std::string(KeptDeliveryText(delivery)) + "\r\n")
        .Error;
}

std::string KeptDeliveryOf(const std::string& fileName) {
    std::ifstream file(SystemPath(KeptDeliveryFileName(fileName)), std::ios::binary);
    std::string line;
    std::getline(file, line);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    return line;
}
