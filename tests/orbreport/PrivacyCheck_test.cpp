/*
 * Checks the search for personal details on two levels. Single item lines are put into a small
 * report and passed to FindPersonalDetails, which shows what counts as a finding and what passes
 * as already hidden. Whole files then go through check --privacy, which has to add the place of
 * each finding in the document and choose the exit code. Host names are a special case: they are
 * reported only when the report's computer name is itself a token.
 */
#include <gtest/gtest.h>

#include "FileReportSource.h"
#include "MadeReports.h"
#include "PrivacyCheck.h"

namespace {

// Has the form of a hidden name, "computer-" and eight lower-case hexadecimal digits, and so marks
// a report as one whose details were hidden.
const char* const kComputerToken = "computer-0a1b2c3d";

// The findings in one item line of a report whose computer name is ComputerName, as
// "what: text" joined by " | ".
std::string FindingsIn(const std::string& line, const std::string& computerName) {
    TFeedbackReport report;
    auto sysVer = std::make_unique<TEnvirInfo>();
    // The computer name and the tested line sit in separate domains, so findings can be told apart
    // by domain name.
    sysVer->DomainName = "SysVer";
    sysVer->Items()->Add("ComputerName=" + computerName);
    report.AddChild(std::move(sysVer));
    auto appVer = std::make_unique<TEnvirInfo>();
    appVer->DomainName = "AppVer";
    appVer->Items()->Add(line);
    report.AddChild(std::move(appVer));
    TSourcedReport sourced;
    BindItems(sourced, report);
    std::string found;
    for (const TPrivacyFinding& finding : FindPersonalDetails(sourced)) {
        // A plain computer name such as "PC1" can be a finding of its own; only those in the
        // tested line are wanted.
        if (finding.DomainName != "AppVer") continue;
        // Offset counts from the start of the whole "Name=value" line, not from the value.
        EXPECT_EQ(line.substr(finding.Offset, finding.Text.size()), finding.Text) << line;
        found += (found.empty() ? "" : " | ") + finding.What + ": " + finding.Text;
    }
    return found;
}

TEST(PrivacyCheck, FindsWhatTheHidingShouldHaveRemoved) {
    // An empty second text means that nothing may be found. A user folder includes the separator
    // after it if there is one, and an e-mail address leaves out the full stop that ends the
    // sentence.
    struct Case {
        std::string line;
        std::string found;
    } cases[] = {
        {"TempPath=C:\\Users\\jan\\AppData\\Local\\Temp\\", "user folder: C:\\Users\\jan\\"},
        {"TempPath=d:/users/Jan Kowalski/x", "user folder: d:/users/Jan Kowalski/"},
        {"X=C:\\Documents and Settings\\jan", "user folder: C:\\Documents and Settings\\jan"},
        {"X=copy of /home/jan/.wine/drive_c", "user folder: /home/jan/"},
        {"TempPath=%USERPROFILE%\\AppData\\Local\\Temp\\", ""},
        {"X=~/.wine", ""},
        {"TempPath=C:\\Users\\user-1a2b3c4d\\AppData\\", ""},
        {"X=C:\\Users\\Public\\Documents", ""},
        {"X=/home/user-1a2b3c4d/x", ""},
        {"X=ssh://jan@build-pc/repo", "user@host: jan@build-pc"},
        {"X=write to jan.kowalski@example.com.", "e-mail address: jan.kowalski@example.com"},
        {"X=user-1a2b3c4d@example.com", ""},
        {"X=user-1a2b3c4d@computer-0a1b2c3d", ""},
        {"X=a @ b", ""},
        {"CurrentUser=jan", "user name: jan"},
        {"CurrentUser=user-1a2b3c4d", ""},
        {"CurrentUser=(Unknown)", ""},
        {"ComputerName=HOST-PC", "computer name: HOST-PC"},
        // A token is eight lower-case hexadecimal digits.
        {"CurrentUser=user-1A2B3C4D", "user name: user-1A2B3C4D"},
    };
    for (const Case& c : cases) EXPECT_EQ(FindingsIn(c.line, "PC1"), c.found) << c.line;
}

TEST(PrivacyCheck, HostNamesCountOnlyWhereTheComputerNameIsAToken) {
    struct Case {
        std::string line;
        std::string found;
    } cases[] = {
        {"ServerPath=http://HOST-PC:8080/ / https://host-pc.example.lan/cgi",
         "host name: HOST-PC | host name: host-pc.example.lan"},
        {"DBPath=host-pc:C:\\Data\\x.fdb", "host name: host-pc"},
        {"DBPath=host-pc/3050:C:\\Data\\x.fdb", "host name: host-pc"},
        {"X=\\\\FILESRV\\share", "host name: FILESRV"},
        {"X=ssh://user-1a2b3c4d@HOST-PC/x", "host name: HOST-PC"},
        {"X=user-1a2b3c4d@HOST-PC", "host name: HOST-PC"},
        {"DBPath=computer-0a1b2c3d:C:\\Data\\x.fdb", ""},
        {"X=https://computer-0a1b2c3d.example.lan/cgi", ""},
        {"X=\\\\computer-0a1b2c3d\\share", ""},
        {"ServerPath=http://localhost:3050/ / http://127.0.0.1/", ""},
        {"DBPath=C:\\Data\\x.fdb", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindingsIn(c.line, kComputerToken), c.found) << c.line;
        // In a report whose details were not hidden, a host name is no finding by itself.
        EXPECT_EQ(FindingsIn(c.line, "PC1").find("host name"), std::string::npos) << c.line;
    }
}

TEST(PrivacyCheck, EachFindingWithDomainItemLineAndColumn) {
    TempFolder folder;
    MadeReport made{"0AAAA", kComputerToken};
    // The "&" before the folder takes five characters in the file but one in the loaded value, so
    // a column counted in the value would be four too small.
    made.moreSysVer = {"CurrentUser=user-1a2b3c4d", "TempPath=a&b C:\\Users\\jan\\Temp"};
    const std::string leaky = folder.Write("leaky.xml", MadeDocument(made));
    made.moreSysVer = {"CurrentUser=user-1a2b3c4d", "TempPath=%USERPROFILE%\\Temp"};
    const std::string clean = folder.Write("clean.xml", MadeDocument(made));
    const std::string broken = folder.Write("broken.xml", "<FeedbackReport><RID>1</RID");

    // Where the document holds the folder: "&" is written "&amp;".
    const auto placeIn = [](const std::string& text) {
        const std::size_t at = text.find("C:\\Users\\jan");
        // If no line break comes before the folder, rfind gives npos, and adding 1 wraps to 0, the
        // start of the text.
        const std::size_t lineStart = text.rfind('\n', at) + 1;
        std::size_t line = 1;
        // The comparison adds 1 for each line break before the folder's line, so lines count from
        // 1, as columns do.
        for (std::size_t i = 0; i < lineStart; ++i) line += text[i] == '\n';
        return "line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1);
    };
    const std::string place = placeIn(ReadWholeFile(leaky));
    CliResult r = RunCommand({"check", "--privacy", clean, leaky});
    EXPECT_EQ(r.code, 1) << r.err;
    // Results keep the order of the command line, and one file with a finding is enough for exit
    // code 1.
    EXPECT_EQ(r.out, "ok: " + clean + ": nothing personal found\n" + leaky + ": " + place +
                         ": SysVer.TempPath: user folder \"C:\\Users\\jan\\\"\n");
    // A comment that looks like items moves nothing.
    std::string commented = ReadWholeFile(leaky);
    // The inserted comment holds an opening EnvirInfo and an item; counted as real ones, they
    // would shift the place of everything after them.
    commented.insert(commented.find("<EnvirInfo><DomainName>SysVer"),
                     "<!-- <EnvirInfo><Items><SLI>x</SLI> -->");
    const std::string moved = folder.Write("commented.xml", commented);
    r = RunCommand({"check", "--privacy", moved});
    EXPECT_EQ(r.out, moved + ": " + placeIn(commented) +
                         ": SysVer.TempPath: user folder \"C:\\Users\\jan\\\"\n");
    r = RunCommand({"check", "--privacy", clean});
    EXPECT_EQ(r.code, 0) << r.err;
    r = RunCommand({"check", "--privacy", clean, broken});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("broken.xml: "), std::string::npos);
    r = RunCommand({"check", "--privacy", clean, folder / "missing.xml"});
    // A file that cannot be opened gives 2, whereas the broken document above gives 1.
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(RunCommand({"check", "--privacy", "--bogus", clean}).code, 2);
}

}  // namespace
