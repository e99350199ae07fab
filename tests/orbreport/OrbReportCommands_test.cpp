/*
 * Calls RunOrbReport in this process with an argument list and string streams, then checks the
 * exit code and what went to each stream. Documents come from a report built through the library
 * and saved, or from a literal with known line and column places, and damaged ones are made by
 * cutting or replacing text. The collect tests also write real files and depend on the settings
 * folder, so they work in folders with random names and restore the environment variable
 * afterwards. For check, 0 means a whole document, 1 a refused one and 2 a usage error or an
 * unreadable file.
 */
#include "OrbReportCommands.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <vector>

#include "FeedbackReport.h"
#include "PersonalDetails.h"
#include "ReportDocument.h"
#include "SystemInfo.h"

namespace {

struct Result {
    int code;
    std::string out;
    std::string err;
};

// With the default empty input, a command that reads standard input meets its end at once, so no
// test can hang waiting for text.
Result RunCli(std::vector<std::string> args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    int code = RunOrbReport(args, in, out, err);
    return {code, out.str(), err.str()};
}

// Saves a report whose values need care on the way out: "&" and "<value>" have to be escaped, and
// the body holds CRLF line ends and a byte beyond ASCII. The callers rely on its RID A1B2C and on
// its two domains.
std::string SystemMadeDocument() {
    TFeedbackReport report;
    report.RID = "A1B2C";
    report.Subject = "Crash & burn";
    // The space after \xE9 ends the escape; a hexadecimal digit standing there would be read as
    // part of it.
    report.Body = "line one\r\nline \xE9 two\r\n";
    report.FeedbackType = fdtCriticalError;
    report.SetBugFlags(BugFlag(bfMultimachine));
    report.ReportGenerator = "bugnote.exe, 1.2.0.34";
    for (const char* name : {"AppVer", "Locale"}) {
        auto domain = std::make_unique<TEnvirInfo>();
        domain->DomainName = name;
        domain->Items()->Add(std::string(name) + "Key=<value>");
        // The report takes ownership of the domain, so nothing may use the pointer after this
        // line.
        report.AddChild(std::move(domain));
    }
    return report.SaveToText();
}

TEST(OrbReportFormat, SystemMadeDocumentComesOutByteIdentical) {
    std::string document = SystemMadeDocument();
    // Without a file argument the document is read from standard input; "-" below asks for the
    // same by name.
    Result fromStdin = RunCli({"format"}, document);
    EXPECT_EQ(fromStdin.code, 0) << fromStdin.err;
    EXPECT_EQ(fromStdin.out, document);
    EXPECT_EQ(RunCli({"format", "-"}, document).out, document);

    std::string path = ::testing::TempDir() + "orbreport_format.xml";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before format opens it. Binary mode keeps Windows from turning each "\r\n" into
    // "\r\r\n", which would break the byte comparison.
    std::ofstream(path, std::ios::binary) << document;
    Result fromFile = RunCli({"format", path});
    EXPECT_EQ(fromFile.code, 0);
    EXPECT_EQ(fromFile.out, document);
    std::remove(path.c_str());
}

TEST(OrbReportCheck, PrintsIdentifierAndDomainCount) {
    Result r = RunCli({"check"}, SystemMadeDocument());
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "ok: RID A1B2C, 2 domain(s)\n");
    EXPECT_EQ(r.err, "");
}

TEST(OrbReportCheck, DocumentsThatDoNotLoadExitOneWithTheLibraryMessage) {
    // Each input fails for its own reason: an end tag that does not match, a wrong root, nothing
    // at all, a declaration alone, an unknown entity, a cut end tag, an unknown enum value. Just a
    // part of the message is given because the rest is not pinned here.
    struct Case {
        const char* input;
        const char* messagePart;
    } cases[] = {
        {"<FeedbackReport><RID>1</RID></Other>", "End tag with a specified"},
        {"<Other></Other>", "Start tag with a specified ( \"FeedbackReport\" ) name not found"},
        {"", "no FeedbackReport element found"},
        {"<?xml version=\"1.0\"?>\r\n", "no FeedbackReport element found"},
        {"<FeedbackReport><Subject>a &foo; b</Subject></FeedbackReport>", "Invalid entity"},
        {"<FeedbackReport><RID>1</RID", "Unfinished end tag"},
        {"<FeedbackReport><FeedbackType>x</FeedbackType></FeedbackReport>",
         "Invalid enum value of property \"FeedbackType\": \"x\""},
    };
    for (const auto& c : cases) {
        Result r = RunCli({"check"}, c.input);
        EXPECT_EQ(r.code, 1) << c.input;
        EXPECT_EQ(r.out, "") << c.input;
        // rfind with position 0 can match at the very start only, so this is a "starts with" test;
        // the same form is used throughout.
        EXPECT_EQ(r.err.rfind("orbreport: <stdin>: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.messagePart), std::string::npos) << r.err;
        EXPECT_EQ(RunCli({"format"}, c.input).code, 1) << c.input;
    }
}

TEST(OrbReportCheck, EngineErrorsNameLineAndColumn) {
    Result r = RunCli({"check"}, "<FeedbackReport>\r\n<RID>1</X></FeedbackReport>");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("/ Line: 2; Column: "), std::string::npos) << r.err;
}

TEST(OrbReportUsage, UsageErrorsAndUnreadableFilesExitTwo) {
    // In order: no command, an unknown command, one file too many, an unknown option, and a file
    // that cannot be opened.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"check", "a.xml", "b.xml"},
        {"format", "--bogus"},
        {"check", "/nonexistent/dir/report.xml"},
    };
    for (const auto& args : cases) {
        Result r = RunCli(args);
        // The first case has no arguments, so args[0] may be touched only after the check for
        // empty.
        EXPECT_EQ(r.code, 2) << (args.empty() ? "" : args[0]);
        EXPECT_FALSE(r.err.empty());
    }
}

TEST(OrbReportUsage, HelpAndVersion) {
    Result help = RunCli({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("check [FILE]"), std::string::npos);
    Result version = RunCli({"--version"});
    EXPECT_EQ(version.code, 0);
    // Only the start is compared, so the test survives a change of the version number.
    EXPECT_EQ(version.out.rfind("orbreport ", 0), 0u);
}

TEST(OrbReportUsage, EveryCommandHasItsOwnHelp) {
    for (const std::string command :
         {"check", "format", "collect", "version", "summary", "html", "dashboard"}) {
        // The first element spells out its type because the element type of a braced list cannot
        // be deduced from nested braces; the two after it are then converted to the same vector.
        // The last one shows that help is also given after a file argument.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{command, "--help"}, {command, "-h"},
              {command, "some.xml", "--help"}}) {
            Result r = RunCli(args);
            EXPECT_EQ(r.code, 0) << command;
            EXPECT_EQ(r.out.rfind("Usage: orbreport " + command, 0), 0u) << r.out;
            EXPECT_NE(r.out.find("Exit codes:"), std::string::npos) << command;
            EXPECT_EQ(r.err, "") << command;
        }
    }
    // After "--" a "--help" is a file name, not a question.
    Result r = RunCli({"summary", "--", "--help"});
    // summary answers 1 for a named file it cannot read, where check above answers 2. The test
    // expects no file called "--help" in the working folder.
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out.find("Usage:"), std::string::npos);
}

}  // namespace

namespace {

TEST(OrbReportCollect, OutputReplacesTheFileOnlyWithACompleteDocument) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("orb-collect-" + std::to_string(std::random_device()()));
    std::filesystem::create_directories(dir);
    // Fixed identifier and subject with no domains, so that a run with --output can be compared
    // byte for byte with the run that prints.
    const std::vector<std::string> base = {"collect", "--domains", "none", "--rid", "ABCDE",
                                           "--subject", "Title"};
    const Result printed = RunCli(base);
    // An assertion that ends the test, since the files written below are measured against this
    // output.
    ASSERT_EQ(printed.code, 0) << printed.err;

    struct Case {
        std::string output;
        int code;
        std::string err;
    };
    std::ofstream(dir / "old.xml") << "older";
    std::ofstream(dir / "plain") << "a file";
    // A new file, an existing one, a folder that is missing, a plain file used as a folder, and a
    // folder given as the file itself. The last fails with "cannot replace" instead of "cannot
    // write".
    const Case cases[] = {
        {(dir / "new.xml").string(), 0, ""},
        {(dir / "old.xml").string(), 0, ""},
        {(dir / "missing" / "r.xml").string(), 2,
         "orbreport: " + (dir / "missing" / "r.xml").string() + ": cannot write the file"},
        {(dir / "plain" / "r.xml").string(), 2,
         "orbreport: " + (dir / "plain" / "r.xml").string() + ": cannot write the file"},
        {dir.string(), 2, "orbreport: " + dir.string() + ": cannot replace the file"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = base;
        args.insert(args.end(), {"--output", c.output});
        const Result result = RunCli(args);
        EXPECT_EQ(result.code, c.code) << c.output;
        // The system's reason follows, in its own words.
        if (c.err.empty()) {
            EXPECT_EQ(result.err, "");
        } else {
            // The system's text differs between platforms, so only its frame is checked: " ("
            // after the known part, ")" and a line end at the close, and a single line in all.
            EXPECT_EQ(result.err.rfind(c.err + " (", 0), 0u) << result.err;
            EXPECT_TRUE(result.err.ends_with(")\n")) << result.err;
            EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1);
        }
        EXPECT_TRUE(result.out.empty());
        if (c.code == 0) {
            std::ifstream file(c.output, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), printed.out);
        }
    }
    {
        // Closed before the folder goes: Windows removes no file that is still open.
        std::ifstream plain(dir / "plain");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(plain), {}), "a file");
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // The exact list shows two things: failed runs leave no partial or temporary file in the
    // folder, and the folder "missing" is not created to satisfy the request.
    EXPECT_EQ(names, (std::vector<std::string>{"new.xml", "old.xml", "plain"}));
    std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// The user's settings folder pointed elsewhere for the lifetime of the object.
class TSettingsFolderOverride {
public:
    // Changes the environment of the whole process, so code that reads the variable sees the new
    // folder until the destructor runs.
    explicit TSettingsFolderOverride(const std::string& folder) {
        // Copied into a string because the pointer from getenv may become invalid once the
        // variable is changed. If the variable is not set, old_ stays empty.
        if (const char* old = std::getenv(kVariable)) old_ = old;
        Set(folder);
    }
    // An empty old_ removes the variable again. Overrides may be nested: they end in reverse
    // order, so each one restores the value its predecessor had set.
    ~TSettingsFolderOverride() { Set(old_); }
    // A copy would restore the old value a second time, possibly while the original is still in
    // use.
    TSettingsFolderOverride(const TSettingsFolderOverride&) = delete;
    TSettingsFolderOverride& operator=(const TSettingsFolderOverride&) = delete;

private:
#ifdef _WIN32
    static constexpr const char* kVariable = "APPDATA";
    // _putenv_s removes the variable when the value is empty, which matches the unsetenv branch of
    // the other platforms.
    static void Set(const std::string& value) { _putenv_s(kVariable, value.c_str()); }
#else
    static constexpr const char* kVariable = "XDG_CONFIG_HOME";
    static void Set(const std::string& value) {
        if (value.empty()) ::unsetenv(kVariable);
        else ::setenv(kVariable, value.c_str(), 1);
    }
#endif
    std::string old_;
};

// The value of the item Name in a collected document's domains.
std::string ItemValue(const std::string& document, const std::string& name) {
    TFeedbackReport report;
    if (!LoadReportDocument(document, report)) return "<no document>";
    for (int d = 0; d < report.DomainCount(); ++d) {
        const TStringList& items = *report.Domain(d).Items();
        // The "=" belongs to the match, so a longer name with the same beginning is passed over.
        // For "CurrentUser=jan" the name has 11 characters and the value starts at 12, giving
        // "jan". The first match wins.
        for (int i = 0; i < items.Count(); ++i)
            if (items[i].rfind(name + "=", 0) == 0) return items[i].substr(name.size() + 1);
    }
    return "<none>";
}

TEST(OrbReportCollect, HidePersonalPutsStableTokensInPlaceOfTheNames) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                       ("orb-hide-" + std::to_string(std::random_device()()));
    const std::string settings = (dir / "config").string();
    TSettingsFolderOverride folder(settings);
    // The subject is deliberately the user's name: further down it has to come out unchanged,
    // which shows that the option hides item values and leaves the subject alone.
    const std::vector<std::string> base = {"collect", "--domains", "SysVer", "--rid", "ABCDE",
                                           "--subject", CurrentUserName()};
    const Result plain = RunCli(base);
    std::vector<std::string> hiding = base;
    hiding.push_back("--hide-personal");
    const Result first = RunCli(hiding);
    const Result second = RunCli(hiding);
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(first.err, "");
    // Equal output needs equal tokens, so the second run must have used the salt that the first
    // one stored.
    EXPECT_EQ(first.out, second.out);

    // Reads the salt from where the command put it, below the overridden folder, so the expected
    // tokens can be computed here from the same value.
    const TPersonalSalt salt = LoadPersonalSalt((dir / "config" / "Orbanel").string());
    EXPECT_TRUE(salt.Kept());
    EXPECT_EQ(ItemValue(plain.out, "CurrentUser"), CurrentUserName());
    EXPECT_EQ(ItemValue(first.out, "CurrentUser"),
              PersonalToken("user", CurrentUserName(), salt.Value));
    EXPECT_EQ(ItemValue(first.out, "ComputerName"),
              PersonalToken("computer", ComputerName(), salt.Value));
    TFeedbackReport report;
    ASSERT_TRUE(LoadReportDocument(first.out, report));
    EXPECT_EQ(report.Subject, CurrentUserName());

    // A settings folder that cannot hold the salt: the names are hidden all the same, and said.
    std::ofstream(dir / "plain") << "a file";
    // The settings folder is now a plain file, so no folder can be made inside it. This override
    // ends before the outer one, which then restores the user's own value.
    TSettingsFolderOverride unusable((dir / "plain").string());
    const Result unkept = RunCli(hiding);
    EXPECT_EQ(unkept.code, 0);
    EXPECT_EQ(unkept.err.rfind("orbreport: collect: cannot keep the salt of the personal tokens", 0),
              0u)
        << unkept.err;
    EXPECT_EQ(ItemValue(unkept.out, "CurrentUser").rfind("user-", 0), 0u);
    // With no stored salt to use, the same name gets a different token than before.
    EXPECT_NE(ItemValue(unkept.out, "CurrentUser"), ItemValue(first.out, "CurrentUser"));

    const Result valued = RunCli({"collect", "--hide-personal=yes"});
    EXPECT_EQ(valued.code, 2);
    EXPECT_EQ(valued.err, "orbreport: collect: --hide-personal takes no value\n");
    std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// Has to stay above kWholeDocument: objects like these are initialised in the order of their
// definition, and that one is built from this.
const std::string kCRLF = "\r\n";

// A whole document as the system writes it: two domains, two flags, a two-line body.
const std::string kWholeDocument =
    "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>" + kCRLF +
    "<FeedbackReport><RID>3FA9C</RID><Subject>Print preview freezes</Subject>"
    "<Body>Open any letter." + kCRLF + "Press Preview &amp; wait." + kCRLF + "</Body>"
    "<FeedbackType>fdtMediumError</FeedbackType>"
    "<BugFlagList><SLI>bfRepeatable</SLI><SLI>bfLogIncluded</SLI></BugFlagList>"
    "<ReportVersion>1.0</ReportVersion>"
    "<ReportGenerator>bugnote.exe, 1.2.0.34</ReportGenerator>" + kCRLF +
    "<EnvirInfo><DomainName>CPU</DomainName><Items><SLI>CPUType=Intel Pentium</SLI>"
    "<SLI>CPUName=Example CPU 2000</SLI></Items></EnvirInfo>" + kCRLF +
    "<EnvirInfo><DomainName>Internet</DomainName><Items><SLI>InternetConnType=LAN</SLI></Items>"
    "</EnvirInfo></FeedbackReport>" + kCRLF;

// Replaces every occurrence and goes on behind the inserted text, so a replacement that contains
// the searched text is not replaced again. The searched text must not be empty, or the loop would
// not end.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
        text.replace(at, from.size(), to), at += to.size();
    return text;
}

// Cut anywhere before the end of the root's end tag, a document fails; only its last line end
// may go missing (a pasted document often loses it).
TEST(OrbReportCheck, EveryPrefixShortOfTheRootsEndTagFails) {
    const Result whole = RunCli({"check"}, kWholeDocument);
    ASSERT_EQ(whole.code, 0) << whole.err;
    EXPECT_EQ(whole.out, "ok: RID 3FA9C, 2 domain(s)\n");
    // The size without the final CRLF. The two lengths tried next end with the root's ">" and with
    // the lone "\r" after it.
    const std::size_t endOfRoot = kWholeDocument.size() - kCRLF.size();
    for (const std::size_t length : {endOfRoot, endOfRoot + 1})
        EXPECT_EQ(RunCli({"check"}, kWholeDocument.substr(0, length)).code, 0) << length;
    // The longest prefix tried here lacks nothing but the ">" of the root's end tag.
    for (std::size_t length = 0; length < endOfRoot; ++length) {
        const Result cut = RunCli({"check"}, kWholeDocument.substr(0, length));
        EXPECT_EQ(cut.code, 1) << "prefix of " << length;
        EXPECT_EQ(cut.out, "") << "prefix of " << length;
        EXPECT_EQ(cut.err.rfind("orbreport: <stdin>: ", 0), 0u) << cut.err;
    }
}

TEST(OrbReportCheck, WhatKeepsALoadedDocumentFromBeingWholeIsNamedWithItsPlace) {
    const std::string at = "orbreport: <stdin>: ";
    const std::string domainFault = " read as a domain is not an EnvirInfo element\n";
    struct Case {
        std::string document;
        std::string err;
    } cases[] = {
        {Replaced(kWholeDocument, "ReportVersion>", "ReportVersoin>"),
         at + "line 4, column 125: element \"ReportVersoin\"" + domainFault + at +
             "line 4, column 159: element \"ReportGenerator\"" + domainFault + at +
             "line 6, column 103: no \"ReportVersion\" element\n" + at +
             "line 6, column 103: no \"ReportGenerator\" element\n"},
        {Replaced(Replaced(kWholeDocument, "<EnvirInfo><DomainName>Internet",
                           "<EnvirInfos><DomainName>Internet"),
                  "</EnvirInfo></FeedbackReport>", "</EnvirInfos></FeedbackReport>"),
         at + "line 6, column 1: element \"EnvirInfos\"" + domainFault},
        {kWholeDocument.substr(0, kWholeDocument.size() - 19),
         at + "line 6, column 103: the document ends before the end tag of FeedbackReport\n"},
        {kWholeDocument + "<!-- note -->" + kCRLF,
         at + "line 7, column 1: text after the end tag of FeedbackReport\n"},
    };
    for (const Case& c : cases) {
        const Result r = RunCli({"check"}, c.document);
        EXPECT_EQ(r.code, 1) << c.document;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err);
        // format refuses what check refuses, with the same words.
        const Result format = RunCli({"format"}, c.document);
        EXPECT_EQ(format.code, 1) << c.document;
        EXPECT_EQ(format.out, "");
        EXPECT_EQ(format.err, c.err);
    }
}

TEST(OrbReportCheck, OtherLineEndsAndTrailingBlankLinesPass) {
    // Blank space after the root is accepted, unlike the comment after it in the test above.
    for (const std::string& document :
         {Replaced(kWholeDocument, kCRLF, "\n"), kWholeDocument + kCRLF + " \t" + kCRLF}) {
        const Result r = RunCli({"check"}, document);
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out, "ok: RID 3FA9C, 2 domain(s)\n");
    }
}

}  // namespace
