#include "HostPath.h"
#include "PersonalDetails.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "FileSystem.h"
#include "KvSecUtils.h"
#include "PrivateFiles.h"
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

// What the system gives for a name it cannot read; no name to hide.
const char* const kUnknownName = "(Unknown)";

bool IsAsciiAlnum(char ch) {
    return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

// Letters, digits, "-", "_" and the code page's own letters make up a host name or one label.
bool IsHostNameChar(char ch) {
    return IsAsciiAlnum(ch) || ch == '-' || ch == '_' || static_cast<unsigned char>(ch) >= 0x80;
}

// A login name may also hold dots.
bool IsUserNameChar(char ch) {
    return IsHostNameChar(ch) || ch == '.';
}

bool SameTextNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldedChar(a[i]) != FoldedChar(b[i])) return false;
    return true;
}

// True when Name stands at Value[At] without regard to case, joined on neither side to a
// character that Joins says would make it part of a longer name; FollowedBy, when given, must
// come right after it.
bool StandsAt(std::string_view value, std::size_t at, std::string_view name, bool (*joins)(char),
              char followedBy = 0) {
    if (at + name.size() > value.size() || !SameTextNoCase(value.substr(at, name.size()), name))
        return false;
    if (at > 0 && joins(value[at - 1])) return false;
    const std::size_t end = at + name.size();
    if (followedBy) return end < value.size() && value[end] == followedBy;
    return end == value.size() || !joins(value[end]);
}

template <typename TNameAndToken>
std::string ReplacedWhereItStands(const std::string& value, const TNameAndToken& name,
                                  bool (*joins)(char), char followedBy = 0) {
    std::string result;
    std::size_t i = 0;
    while (i < value.size()) {
        if (StandsAt(value, i, name.Name, joins, followedBy)) {
            result += name.Token;
            i += name.Name.size();
        } else {
            result += value[i++];
        }
    }
    return result;
}

// Value with the computer name replaced wherever it is a whole host name ("host-pc:C:\x.fdb",
// "\\HOST-PC\share"), the first or any label of one ("host-pc.example.lan") or a path part.
template <typename TNameAndToken>
std::string WithoutHostName(const std::string& value, const TNameAndToken& name) {
    return ReplacedWhereItStands(value, name, IsHostNameChar);
}

// Value with the login name replaced where it is a whole path part, or the user of "user@host".
template <typename TNameAndToken>
std::string WithoutUserName(const std::string& value, const TNameAndToken& name) {
    std::string result;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = start;
        while (end < value.size() && !IsSeparator(value[end])) ++end;
        const std::string part = value.substr(start, end - start);
        if (SamePathText(part, name.Name))
            result += name.Token;
        else
            result += ReplacedWhereItStands(part, name, IsUserNameChar, '@');
        if (end == value.size()) return result;
        result += value[end];
        start = end + 1;
    }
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
    std::ifstream file(SystemPath(fileName), std::ios::binary);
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
    return {CurrentUserName(), HostPathText(UserHomeFolder()), UserHomeFolderToken(), ComputerName()};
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
    if (folder.empty()) {
        salt.Value = NewSalt();
        salt.Error = std::make_error_code(std::errc::no_such_file_or_directory);
        return salt;
    }
    const char last = folder.back();
    salt.FileName =
        folder + (IsSeparator(last) ? "" : std::string(1, PathDelimiter())) + kSaltFileName;
    // A salt written before files were made private is made private now.
    salt.Value = ReadSaltFile(salt.FileName);
    if (IsSalt(salt.Value)) {
        RestrictToOwner(folder);
        RestrictToOwner(salt.FileName);
        return salt;
    }
    salt.Error = CreatePrivateFolder(folder);
    if (salt.Error) {
        salt.Value = NewSalt();
        return salt;
    }
    // A file that holds no salt gives way to a new one; of writers racing for the name one wins
    // and the others read its salt.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::string made = NewSalt();
        salt.Error = CreatePrivateFile(salt.FileName, made + "\n");
        if (!salt.Error) {
            salt.Value = made;
            return salt;
        }
        if (salt.Error != std::errc::file_exists) break;
        salt.Value = ReadSaltFile(salt.FileName);
        if (IsSalt(salt.Value)) {
            salt.Error.clear();
            return salt;
        }
        std::error_code ignored;
        std::filesystem::remove(salt.FileName, ignored);
    }
    salt.Value = NewSalt();
    return salt;
}

TPersonalDetailsFilter::TPersonalDetailsFilter(TPersonalDetails details, std::string salt)
    : details_(std::move(details)), salt_(std::move(salt)) {
    // Normalised once here, so WithoutHomeFolder can rely on a home folder without trailing
    // separators, or an empty one that switches the replacement off.
    details_.HomeFolder = HomeFolderToMatch(details_.HomeFolder);
}

std::string TPersonalDetailsFilter::FilterValue(const std::string& value) const {
    return Filtered(value, NamesToHide(nullptr, "ComputerName", "computer", details_.ComputerName),
                    NamesToHide(nullptr, "CurrentUser", "user", details_.UserName));
}

std::string TPersonalDetailsFilter::Filtered(const std::string& value,
                                             const std::vector<TName>& computers,
                                             const std::vector<TName>& users) const {
    std::string result = WithoutHomeFolder(value);
    for (const TName& computer : computers) result = WithoutHostName(result, computer);
    for (const TName& user : users) result = WithoutUserName(result, user);
    return result;
}

std::vector<TPersonalDetailsFilter::TName> TPersonalDetailsFilter::NamesToHide(
    const TFeedbackReport* report, const std::string& item, const std::string& kind,
    const std::string& own) const {
    std::vector<TName> names;
    auto add = [&](const std::string& name) {
        if (name.empty() || name == kUnknownName) return;
        for (const TName& known : names)
            if (SameTextNoCase(known.Name, name)) return;
        names.push_back({name, PersonalToken(kind, name, salt_)});
    };
    add(own);
    if (!report) return names;
    const std::string prefix = item + "=";
    for (int d = 0; d < report->DomainCount(); ++d) {
        const TStringList& items = *report->Domain(d).Items();
        for (int i = 0; i < items.Count(); ++i)
            if (items.Strings(i).starts_with(prefix)) add(items.Strings(i).substr(prefix.size()));
    }
    return names;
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

void TPersonalDetailsFilter::Apply(TFeedbackReport& report) const {
    const std::vector<TName> computers =
        NamesToHide(&report, "ComputerName", "computer", details_.ComputerName);
    const std::vector<TName> users = NamesToHide(&report, "CurrentUser", "user", details_.UserName);
    for (int d = 0; d < report.DomainCount(); ++d) {
        TStringList& items = *report.Domain(d).Items();
        for (int i = 0; i < items.Count(); ++i) {
            const std::string line = items.Strings(i);
            const std::size_t eq = line.find('=');
            if (eq == std::string::npos) {
                items.SetStrings(i, Filtered(line, computers, users));
                continue;
            }
            const std::string name = line.substr(0, eq);
            const std::string value = line.substr(eq + 1);
            std::string filtered;
            if (name == "CurrentUser")
                filtered = PersonalToken("user", value, salt_);
            else if (name == "ComputerName")
                filtered = PersonalToken("computer", value, salt_);
            else
                filtered = Filtered(value, computers, users);
            items.SetStrings(i, name + "=" + filtered);
        }
    }
}
