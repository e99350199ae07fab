#pragma once
// What "Hide personal details" should have taken out of a report and may have left: a user's
// folder in a path, "user@host", an e-mail address, the login or computer name as it stands, and,
// in a report whose computer name is a token, a host name that is none.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ReportSource.h"

// Something personal in an item line.
struct TPrivacyFinding {
    // The domain's place in the report (from 0) and name.
    std::size_t Domain = 0;
    std::string DomainName;
    // The line's place in its domain (from 0) and its key (the text before "=").
    std::size_t Line = 0;
    std::string Item;
    // Where the finding starts in the item line, and what it is: "user folder", "e-mail address",
    // "user@host", "host name", "user name" or "computer name".
    std::size_t Offset = 0;
    std::string What;
    // The text found, code-page text as the line holds it.
    std::string Text;
};

// True for "user-" or "computer-" and eight hexadecimal digits in lower case, as the hiding
// writes its tokens.
bool IsPersonalToken(std::string_view text);

// Every finding in Report's item lines (Lines), in the order of the lines.
std::vector<TPrivacyFinding> FindPersonalDetails(const TSourcedReport& report);

// Whether a report's details were hidden (a token stands in an item) and what the check finds.
struct TPrivacyState {
    // False for a refused report and one whose source keeps no item lines.
    bool Known = false;
    bool Hidden = false;
    std::size_t Left = 0;
};
TPrivacyState PrivacyStateOf(const TSourcedReport& report);
// "hidden", "hidden, 2 left", "not hidden", "not hidden, 3 left"; empty when not known.
std::string PrivacyText(const TPrivacyState& state);
