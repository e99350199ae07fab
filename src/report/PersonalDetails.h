#pragma once
// Personal details in a report, hidden on the user's request: the login and computer names become
// tokens that stay the same for one machine but cannot be looked up, the home folder at the start
// of a value becomes the system's short form of it, the computer name standing as a host name,
// a host-name label or a path part anywhere becomes the computer's token, and the login name
// standing as a whole path part or as the user of "user@host" becomes the user's token. The
// subject and the description are the user's own words and stay as typed.

#include <string>
#include <system_error>
#include <vector>

#include "FeedbackReport.h"

// What identifies the user in the values of a report.
// All texts in the ANSI code page, as report values are.
struct TPersonalDetails {
    std::string UserName;
    std::string HomeFolder;
    // What the home folder is written as: "~" or "%USERPROFILE%".
    std::string HomeFolderToken;
    std::string ComputerName;
};

// The logged-on user's name, home folder and computer name, from the system.
TPersonalDetails CurrentPersonalDetails();

// Kind, "-" and the first eight hexadecimal digits (lower case) of the MD5 digest of Salt
// followed by Value: "user-1a2b3c4d".
std::string PersonalToken(const std::string& kind, const std::string& value,
                          const std::string& salt);

// The salt of the tokens, kept in a file of the user's settings so that reports from one machine
// stay recognisable as such.
struct TPersonalSalt {
    std::string Value;
    std::string FileName;
    // Why the salt could not be kept; it then holds for this process only.
    std::error_code Error;
    bool Kept() const { return !Error; }
};

// The salt in Folder's salt file; one made from the system's entropy source and written there
// when the file is missing or does not hold a salt. The folder is made for the user alone and
// the file is readable by the user alone. Of programs making the salt at the same moment one
// writes it and the others take that one. Never raises.
TPersonalSalt LoadPersonalSalt(const std::string& folder);

class TPersonalDetailsFilter {
public:
    TPersonalDetailsFilter(TPersonalDetails details, std::string salt);

    std::string UserToken() const { return PersonalToken("user", details_.UserName, salt_); }
    std::string ComputerToken() const {
        return PersonalToken("computer", details_.ComputerName, salt_);
    }
    // Value with the home folder at its start, the computer name and the login name replaced.
    std::string FilterValue(const std::string& value) const;
    // Every item of every domain: "CurrentUser" and "ComputerName" become the tokens of their
    // values, the others go through FilterValue, which also hides the names those two items hold.
    void Apply(TFeedbackReport& report) const;

private:
    struct TName {
        std::string Name;
        std::string Token;
    };
    std::string Filtered(const std::string& value, const std::vector<TName>& computers,
                         const std::vector<TName>& users) const;
    std::string WithoutHomeFolder(const std::string& value) const;
    // The names Kind's item of Report holds besides Own, with their tokens.
    std::vector<TName> NamesToHide(const TFeedbackReport* report, const std::string& item,
                                   const std::string& kind, const std::string& own) const;

    TPersonalDetails details_;
    std::string salt_;
};
