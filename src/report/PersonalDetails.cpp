/*
 * Replaces the login name, the computer name and the home folder in a report's values.
 * LoadPersonalSalt reads the salt or makes one, and a TPersonalDetailsFilter built from that salt
 * and the user's details rewrites a report in place through Apply. Tokens are cut from a digest of
 * salt and value, so they stay the same only as long as the salt does.
 */
#include "PersonalDetails.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "FileSystem.h"
#include "KvFileUtils.h"
#include "KvSecUtils.h"
#include "SystemInfo.h"
#include "UserFolders.h"

namespace {

const char* const kSaltFileName = "report-salt";
// Written as two hexadecimal digits a byte, so the salt file holds 32 digits, the length IsSalt
// asks for.
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kTokenDigits = 8;

bool IsSeparator(char ch) {
    return ch == '/' || ch == '\\';
}

// The cast to unsigned char is needed because std::tolower is undefined for the negative values a
// plain char may hold.
char FoldedChar(char ch) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
}

// Same letters ignoring ASCII case, either separator standing for the other: names in paths
// are compared the way Windows compares them.
bool SamePathText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldedChar(a[i]) != FoldedChar(b[i]) && !(IsSeparator(a[i]) && IsSeparator(b[i])))
            return false;
    return true;
}

// Folder without trailing separators; empty when nothing but a root ("/", "C:\") is left, since
// every path would start with that.
std::string HomeFolderToMatch(std::string folder) {
    while (!folder.empty() && IsSeparator(folder.back())) folder.pop_back();
    // "C:\" has become "C:" by now and is cleared here; "/" was already emptied by the loop.
    if (folder.size() == 2 && folder[1] == ':') folder.clear();
    return folder;
}

std::string HexOf(const std::string& bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char byte : bytes) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0x0F];
    }
    return hex;
}

bool IsSalt(const std::string& text) {
    if (text.size() != 2 * kSaltBytes) return false;
    for (char ch : text)
        if (!std::isxdigit(static_cast<unsigned char>(ch))) return false;
    return true;
}

// The file's first line without surrounding blanks; empty when it cannot be read.
std::string ReadSaltFile(const std::string& fileName) {
    // A file that cannot be opened makes getline fail and leaves the line empty, which IsSalt then
    // rejects, so no separate check is needed.
    std::ifstream file(fileName, std::ios::binary);
    std::string line;
    std::getline(file, line);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    return line;
}

std::string NewSalt() {
    std::random_device entropy;
    std::string bytes;
    // Each draw gives several bytes, taken from the lowest up; with a four-byte word, four draws
    // fill the sixteen.
    while (bytes.size() < kSaltBytes) {
        const auto word = entropy();
        for (std::size_t i = 0; i < sizeof word && bytes.size() < kSaltBytes; ++i)
            bytes += static_cast<char>((word >> (8 * i)) & 0xFF);
    }
    return HexOf(bytes);
}

}  // namespace

TPersonalDetails CurrentPersonalDetails() {
    return {CurrentUserName(), UserHomeFolder(), UserHomeFolderToken()};
}

std::string PersonalToken(const std::string& kind, const std::string& value,
                          const std::string& salt) {
    std::string digits = MD5Hex(salt + value).substr(0, kTokenDigits);
    // The digits are folded so that the token is lower case whichever case MD5Hex uses.
    for (char& ch : digits) ch = FoldedChar(ch);
    return kind + "-" + digits;
}

TPersonalSalt LoadPersonalSalt(const std::string& folder) {
    TPersonalSalt salt;
    if (!folder.empty()) {
        const char last = folder.back();
        salt.FileName =
            folder + (IsSeparator(last) ? "" : std::string(1, PathDelimiter())) + kSaltFileName;
        salt.Value = ReadSaltFile(salt.FileName);
        // Error is still clear here, so a salt read from the file counts as kept.
        if (IsSalt(salt.Value)) return salt;
    }
    // The new salt is set before the steps that can fail, so the caller gets a usable value even
    // when Error is set.
    salt.Value = NewSalt();
    if (folder.empty()) {
        salt.Error = std::make_error_code(std::errc::no_such_file_or_directory);
        return salt;
    }
    // A folder that already exists is not an error for this call; the error_code overload reports
    // failures without throwing.
    std::filesystem::create_directories(folder, salt.Error);
    if (salt.Error) return salt;
    const TFileReplaceResult written = WriteFileReplacing(salt.FileName, salt.Value + "\n");
    if (!written) salt.Error = written.Error;
    return salt;
}

TPersonalDetailsFilter::TPersonalDetailsFilter(TPersonalDetails details, std::string salt)
    : details_(std::move(details)), salt_(std::move(salt)) {
    // Normalised once here, so WithoutHomeFolder can rely on a home folder without trailing
    // separators, or an empty one that switches the replacement off.
    details_.HomeFolder = HomeFolderToMatch(details_.HomeFolder);
}

// The home folder goes first because it usually contains the login name; replacing the name
// earlier would spoil the match. With home "/home/kim" and name "kim", "/home/kim/a/kim" becomes
// "~/a/kim" and then "~/a/" plus the user's token.
std::string TPersonalDetailsFilter::FilterValue(const std::string& value) const {
    return WithoutUserName(WithoutHomeFolder(value));
}

std::string TPersonalDetailsFilter::WithoutHomeFolder(const std::string& value) const {
    const std::string& home = details_.HomeFolder;
    if (home.empty() || value.size() < home.size() ||
        !SamePathText(std::string_view(value).substr(0, home.size()), home))
        return value;
    // The match must end at a separator or at the end of the value, so "/home/kim2/a" is not taken
    // for a path under "/home/kim".
    if (value.size() > home.size() && !IsSeparator(value[home.size()])) return value;
    return details_.HomeFolderToken + value.substr(home.size());
}

std::string TPersonalDetailsFilter::WithoutUserName(const std::string& value) const {
    const std::string& name = details_.UserName;
    if (name.empty()) return value;
    std::string result;
    std::size_t start = 0;
    for (;;) {
        // Each pass takes the part up to the next separator or the end. Only a whole part is
        // compared, so "kim" is replaced in "D:\kim\a" but not in "D:\kimono"; separators are
        // copied as they stand.
        std::size_t end = start;
        while (end < value.size() && !IsSeparator(value[end])) ++end;
        const std::string_view part = std::string_view(value).substr(start, end - start);
        if (SamePathText(part, name))
            result += UserToken();
        else
            result += part;
        // The last part ends the loop here; a value ending in a separator gives one more, empty
        // part, which cannot match because the name is not empty.
        if (end == value.size()) return result;
        result += value[end];
        start = end + 1;
    }
}

void TPersonalDetailsFilter::Apply(TFeedbackReport& report) const {
    for (int d = 0; d < report.DomainCount(); ++d) {
        TStringList& items = *report.Domain(d).Items();
        for (int i = 0; i < items.Count(); ++i) {
            const std::string line = items.Strings(i);
            // Only the first "=" divides name from value, so further ones stay in the value.
            const std::size_t eq = line.find('=');
            if (eq == std::string::npos) {
                items.SetStrings(i, FilterValue(line));
                continue;
            }
            const std::string name = line.substr(0, eq);
            const std::string value = line.substr(eq + 1);
            std::string filtered;
            // The value is hashed exactly as the report holds it, so it gives the same token as
            // UserToken only when it equals UserName byte for byte, case included.
            if (name == "CurrentUser")
                filtered = PersonalToken("user", value, salt_);
            else if (name == "ComputerName")
                filtered = PersonalToken("computer", value, salt_);
            else
                filtered = FilterValue(value);
            items.SetStrings(i, name + "=" + filtered);
        }
    }
}
