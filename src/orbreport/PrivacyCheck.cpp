/*
 * Searches a loaded report's item lines for personal details still in them, and tells whether
 * hiding tokens stand there. FindPersonalDetails makes a TLineScan for each line, whose four
 * searches add to one shared list, sorted at the end by domain, line and offset. PrivacyStateOf
 * uses the results stored with a report when there are some; otherwise it looks for tokens itself
 * and counts the findings, and PrivacyText puts the state into words.
 */
#include "PrivacyCheck.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::size_t kTokenDigits = 8;
const char* const kUnknownName = "(Unknown)";

// Folds ASCII letters only; code-page letters keep their bytes and so must match exactly.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsAlnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Letters, digits, "-", "_" and the code page's own letters make up a host name's label.
bool IsHostChar(char c) {
    // Where char is signed, bytes from 0x80 up are negative, so the comparison needs the cast.
    return IsAlnum(c) || c == '-' || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

bool IsHostNameChar(char c) {
    return IsHostChar(c) || c == '.';
}

// The part before "@" of an address may also hold "+" and "%".
bool IsLocalPartChar(char c) {
    return IsHostNameChar(c) || c == '+' || c == '%';
}

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

bool SameNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

bool StartsNoCase(std::string_view text, std::size_t at, std::string_view start) {
    return at + start.size() <= text.size() && SameNoCase(text.substr(at, start.size()), start);
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// The length of the token at Text[At], 0 when none stands there.
std::size_t TokenAt(std::string_view text, std::size_t at) {
    // "user-0a1b2c3d" gives 5 + 8 = 13. What follows the eight digits is not looked at here:
    // IsPersonalToken compares the length with the whole text, and HoldsToken tests the next
    // character.
    for (std::string_view kind : {std::string_view("user-"), std::string_view("computer-")}) {
        const std::size_t length = kind.size() + kTokenDigits;
        if (at + length > text.size() || text.substr(at, kind.size()) != kind) continue;
        const std::string_view digits = text.substr(at + kind.size(), kTokenDigits);
        if (std::all_of(digits.begin(), digits.end(), IsHexDigit)) return length;
    }
    return 0;
}

bool HoldsToken(std::string_view text) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        // A token must not be part of a longer label: "xuser-0a1b2c3d" does not count, while a
        // dot, slash or space on either side is a boundary.
        if (at > 0 && IsHostChar(text[at - 1])) continue;
        const std::size_t length = TokenAt(text, at);
        if (length > 0 && (at + length == text.size() || !IsHostChar(text[at + length])))
            return true;
    }
    return false;
}

// Folders below a system's folder of users that belong to no one user.
bool IsSharedProfile(std::string_view name) {
    static const std::array<std::string_view, 5> kShared = {"Public", "Default", "Default User",
                                                            "All Users", "Shared"};
    return std::any_of(kShared.begin(), kShared.end(),
                       [&](std::string_view shared) { return SameNoCase(name, shared); });
}

// A host that names no one machine: the machine itself.
bool IsLoopback(std::string_view host) {
    return SameNoCase(host, "localhost") || host.starts_with("127.") || host == "[::1]" ||
           host == "::1";
}

// True when Host, or its first label, is a token.
bool IsHiddenHost(std::string_view host) {
    // Without a dot, find() gives npos and substr takes the whole host. "computer-0a1b2c3d.local"
    // counts as hidden by its first label.
    const std::size_t label = host.find('.');
    return IsPersonalToken(host.substr(0, label));
}

// Searches one item line. Positions inside the class count from the start of the value, and Found
// turns them into offsets in the line: in "CurrentUser=NAME" the value starts at 12, so position 0
// is reported as 12.
class TLineScan {
public:
    TLineScan(std::vector<TPrivacyFinding>& findings, TPrivacyFinding place, std::string_view line,
              std::size_t valueStart, bool hostsHidden)
        : findings_(findings),
          place_(std::move(place)),
          value_(line.substr(valueStart)),
          valueStart_(valueStart),
          hostsHidden_(hostsHidden) {}

    // For these two keys the whole value is the personal detail, so it is reported unless it is
    // empty, the placeholder for an unknown name, or a token.
    void OwnNames() {
        const char* what = place_.Item == "CurrentUser"    ? "user name"
                           : place_.Item == "ComputerName" ? "computer name"
                                                           : nullptr;
        if (what && !value_.empty() && value_ != kUnknownName && !IsPersonalToken(value_))
            Found(0, value_.size(), what);
    }

    // "X:\Users\NAME", "X:\Documents and Settings\NAME" and "/home/NAME".
    void UserFolders() {
        for (std::size_t at = 0; at < value_.size(); ++at) {
            // The character before the drive letter must not belong to a longer name, but a colon
            // may stand there, so the path in "host:C:\Users\NAME" is found too.
            if (at + 2 < value_.size() && IsAlnum(value_[at]) && value_[at + 1] == ':' &&
                IsSeparator(value_[at + 2]) && (at == 0 || !IsHostNameChar(value_[at - 1]))) {
                for (std::string_view folder : {std::string_view("Users"),
                                                std::string_view("Documents and Settings")}) {
                    // In "C:\Users\NAME" the name starts at 0 + 3 + 5 + 1 = 9, just after the
                    // separator at 8. The size test comes first because it also keeps the read of
                    // that separator in range.
                    const std::size_t name = at + 3 + folder.size() + 1;
                    if (name <= value_.size() && StartsNoCase(value_, at + 3, folder) &&
                        IsSeparator(value_[name - 1]))
                        UserFolderAt(at, name, "\\/;\"|");
                }
            } else if (value_[at] == '/' && StartsNoCase(value_, at, "/home/") &&
                       (at == 0 || !IsHostNameChar(value_[at - 1]))) {
                // A space ends the name here, but not in the drive form above, where folder names
                // may hold spaces.
                UserFolderAt(at, at + 6, "\\/;:\" |");
            }
        }
    }

    // "local@host": an e-mail address when the host has a dot, "user@host" otherwise; a token
    // before the "@" is a user hidden. In a report whose computer name is a token, a host that
    // is none is a host name left.
    void Addresses() {
        for (std::size_t at = value_.find('@'); at != std::string_view::npos;
             at = value_.find('@', at + 1)) {
            // Widens from the "@" to both sides. Dots that end the host are dropped, so a full
            // stop closing a sentence does not become part of the address.
            std::size_t start = at;
            while (start > 0 && IsLocalPartChar(value_[start - 1])) --start;
            std::size_t end = at + 1;
            while (end < value_.size() && IsHostNameChar(value_[end])) ++end;
            while (end > at + 1 && value_[end - 1] == '.') --end;
            const std::string_view local = value_.substr(start, at - start);
            const std::string_view host = value_.substr(at + 1, end - at - 1);
            if (local.empty() || host.empty()) continue;
            if (!IsPersonalToken(local))
                Found(start, end - start,
                      host.find('.') != std::string_view::npos ? "e-mail address" : "user@host");
            else if (host.find('.') == std::string_view::npos)
                HostAt(at + 1, end);
        }
    }

    // Hosts of addresses ("scheme://host"), of shared folders ("\\host\") and of database paths
    // ("host:C:\...", "host/3050:C:\..."), looked at only in a report whose details were hidden.
    void HostNames() {
        if (!hostsHidden_) return;
        for (std::size_t at = 0; at < value_.size(); ++at) {
            if (value_.compare(at, 3, "://") == 0) {
                std::size_t start = at + 3;
                std::size_t end = start;
                while (end < value_.size() && value_[end] != '/' && value_[end] != '?' &&
                       value_[end] != '#' && value_[end] != ' ')
                    ++end;
                const std::string_view authority = value_.substr(start, end - start);
                // Skips a login in front of the host, up to the last "@". The host is then
                // measured afresh and stops at a colon, which leaves a port out.
                if (const std::size_t user = authority.rfind('@'); user != std::string_view::npos)
                    start += user + 1;
                end = start;
                while (end < value_.size() && IsHostNameChar(value_[end])) ++end;
                HostAt(start, end);
                // Continues at the end of the host, since the loop adds one.
                at = end > at ? end - 1 : at;
            } else if (value_.compare(at, 2, "\\\\") == 0 && (at == 0 || value_[at - 1] == ' ')) {
                std::size_t end = at + 2;
                while (end < value_.size() && IsHostNameChar(value_[end])) ++end;
                HostAt(at + 2, end);
                at = end - 1;
            } else if (IsHostChar(value_[at]) && (at == 0 || value_[at - 1] == ' ')) {
                std::size_t end = at;
                while (end < value_.size() && IsHostNameChar(value_[end])) ++end;
                // In "host/3050:C:\x" the name ends at 4 and the digits carry this on to 9, where
                // ":C:" must follow. Only the name, 0 to 4, is passed on as the host.
                std::size_t after = end;
                if (after < value_.size() && value_[after] == '/') {
                    while (++after < value_.size() && value_[after] >= '0' && value_[after] <= '9') {
                    }
                }
                // A drive letter alone ("C:\") is no host.
                if (end - at > 1 && after + 2 < value_.size() && value_[after] == ':' &&
                    IsAlnum(value_[after + 1]) && value_[after + 2] == ':')
                    HostAt(at, end);
                at = end - 1;
            }
        }
    }

private:
    // Start is where the path begins and Name where the user's name does. The finding covers the
    // path from its start through the name and one separator after it: all 14 characters of
    // "C:\Users\NAME\". A name beginning with "%" is taken as a variable such as "%USERNAME%", not
    // as a user.
    void UserFolderAt(std::size_t start, std::size_t name, std::string_view ends) {
        std::size_t end = name;
        while (end < value_.size() && ends.find(value_[end]) == std::string_view::npos) ++end;
        const std::string_view user = value_.substr(name, end - name);
        if (user.empty() || IsPersonalToken(user) || IsSharedProfile(user) || user.starts_with('%'))
            return;
        if (end < value_.size() && IsSeparator(value_[end])) ++end;
        Found(start, end - start, "user folder");
    }

    // Tests the flag again because Addresses calls this for any report. An empty range, as in
    // "://" followed directly by "/", is dropped.
    void HostAt(std::size_t start, std::size_t end) {
        if (!hostsHidden_ || end <= start) return;
        const std::string_view host = value_.substr(start, end - start);
        if (IsHiddenHost(host) || IsLoopback(host)) return;
        Found(start, end - start, "host name");
    }

    // Looks for a duplicate from the back and stops at the first finding of another line, since
    // the findings of the line being scanned are the last in the list.
    void Found(std::size_t start, std::size_t length, const char* what) {
        // A host after "user@" in an address is found as both.
        for (auto it = findings_.rbegin(); it != findings_.rend() && it->Domain == place_.Domain &&
                                           it->Line == place_.Line;
             ++it)
            if (it->Offset == valueStart_ + start && it->What == what) return;
        // A copy, because one line may give several findings and the place is needed for each.
        TPrivacyFinding finding = place_;
        finding.Offset = valueStart_ + start;
        finding.What = what;
        finding.Text = std::string(value_.substr(start, length));
        findings_.push_back(std::move(finding));
    }

    std::vector<TPrivacyFinding>& findings_;
    TPrivacyFinding place_;
    // A view into the caller's line, so the scan must not outlive that line.
    std::string_view value_;
    std::size_t valueStart_;
    bool hostsHidden_;
};

}  // namespace

// The test for empty text is needed: TokenAt gives 0 there, which would equal the size.
bool IsPersonalToken(std::string_view text) {
    return !text.empty() && TokenAt(text, 0) == text.size();
}

std::vector<TPrivacyFinding> FindPersonalDetails(const TSourcedReport& report) {
    std::vector<TPrivacyFinding> findings;
    // An empty list also comes back for a report that could not be searched; PrivacyStateOf tells
    // the two apart by Known.
    if (!report.Row.Error.empty() || !report.Lines) return findings;
    // Decided once for the report, before any line is scanned, so lines ahead of the computer name
    // are treated alike.
    const bool hostsHidden =
        report.Item && IsPersonalToken(report.Item("SysVer", "ComputerName"));
    std::size_t lastDomain = static_cast<std::size_t>(-1);
    std::size_t lineInDomain = 0;
    report.Lines([&](std::size_t domain, const std::string& domainName, const std::string& line) {
        lineInDomain = domain == lastDomain ? lineInDomain + 1 : 0;
        lastDomain = domain;
        // In a line without "=", the whole line serves as the key and is also searched as the
        // value.
        const std::size_t equals = line.find('=');
        TPrivacyFinding place;
        place.Domain = domain;
        place.DomainName = domainName;
        place.Line = lineInDomain;
        place.Item = line.substr(0, equals);
        TLineScan scan(findings, std::move(place), line,
                       equals == std::string::npos ? 0 : equals + 1, hostsHidden);
        scan.OwnNames();
        scan.UserFolders();
        scan.Addresses();
        scan.HostNames();
    });
    // The searches run one after another, so their findings are not yet in order of offset. Being
    // stable, the sort keeps search order at equal offsets: "CurrentUser=NAME@host" gives "user
    // name" before "user@host", both at 12.
    std::stable_sort(findings.begin(), findings.end(),
                     [](const TPrivacyFinding& a, const TPrivacyFinding& b) {
                         return a.Domain != b.Domain ? a.Domain < b.Domain
                                : a.Line != b.Line   ? a.Line < b.Line
                                                     : a.Offset < b.Offset;
                     });
    return findings;
}

TPrivacyState PrivacyStateOf(const TSourcedReport& report) {
    TPrivacyState state;
    if (!report.Row.Error.empty()) return state;
    // Stored results come before the test for Lines, so a report that has them needs no item
    // lines.
    if (report.Stored) return {true, report.Stored->Hidden, report.Stored->Left};
    if (!report.Lines) return state;
    state.Known = true;
    report.Lines([&](std::size_t, const std::string&, const std::string& line) {
        const std::size_t equals = line.find('=');
        // One token is enough, so later lines are not searched once it is found. Keys are left out
        // of the search.
        if (!state.Hidden)
            state.Hidden = HoldsToken(std::string_view(line).substr(
                equals == std::string::npos ? 0 : equals + 1));
    });
    // Goes through the lines a second time, so Lines must be able to give them again.
    state.Left = FindPersonalDetails(report).size();
    return state;
}

std::string PrivacyText(const TPrivacyState& state) {
    if (!state.Known) return {};
    std::string text = state.Hidden ? "hidden" : "not hidden";
    if (state.Left > 0) text += ", " + std::to_string(state.Left) + " left";
    return text;
}
