// Every command that loads a report gives it the verdict of check: what check refuses, format,
// summary, html and dashboard refuse too.

#include <gtest/gtest.h>

#include "ReportFolder.h"

namespace {

const std::string kCRLF = "\r\n";
const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>" + kCRLF;

// A whole document of no domain with Subject as its subject element's text.
std::string WithSubject(const std::string& subject) {
    // The fixed text before Subject sets the columns expected below: 16 characters of root tag, 16
    // of RID element and 9 of "<Subject>" put the subject's first character in column 42. In
    // "a&#0;b" the reference thus stands at 43. Changing this text shifts those numbers.
    return kDeclaration + "<FeedbackReport><RID>3FA9C</RID><Subject>" + subject +
           "</Subject><Body></Body><FeedbackType>fdtInfo</FeedbackType>"
           "<ReportVersion>1.0</ReportVersion><ReportGenerator>g</ReportGenerator>"
           "</FeedbackReport>" +
           kCRLF;
}

// Replaces the first occurrence only. From has to occur in Text: otherwise find gives npos and
// replace throws, which for the table below would happen before any test runs.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

// One document that has to be refused; Name labels the failing case in the test's output.
struct Refused {
    std::string name;
    std::string document;
    // What check's message says (after "orbreport: <stdin>: ").
    std::string message;
};

// Has to stand after kCRLF and kDeclaration and before kRefused, since objects in one source file
// are initialised in the order of their definitions and each of these uses the earlier ones.
const std::string kWhole = WithSubject("S");

// Messages may be only the beginning of the real one, as they are searched for and not compared
// whole. A missing RID is placed at the root's end tag: column 172 in the whole document, 156 once
// the 16 characters of the RID element are gone. The NUL case gives its length, 5, because the
// literal would otherwise end at the NUL. "Cut short" drops 10 bytes, the line end and "kReport>",
// which leaves the end tag open.
const Refused kRefused[] = {
    {"root only", "<FeedbackReport></FeedbackReport>" + kCRLF,
     "line 1, column 17: no \"RID\" element"},
    {"no declaration, no identifier",
     Replaced(kWhole, "<RID>3FA9C</RID>", ""), "line 2, column 156: no \"RID\" element"},
    {"two subjects", Replaced(kWhole, "<Body>", "<Subject>second</Subject><Body>"),
     "line 2, column 53: a second \"Subject\" element"},
    {"identifier of six", Replaced(kWhole, "3FA9C", "3FA9C0"),
     "line 2, column 17: the identifier \"3FA9C0\" is not five characters 0-9 and A-F"},
    {"identifier in lower case", Replaced(kWhole, "3FA9C", "3fa9c"),
     "line 2, column 17: the identifier \"3fa9c\" is not five characters"},
    {"empty identifier", Replaced(kWhole, "3FA9C", ""), "line 2, column 17: the identifier \"\" is not"},
    {"identifier with an escape", Replaced(kWhole, "3FA9C", "&#x1B;]0;x"),
     "line 2, column 17: the identifier \"\\x1B]0;x\" is not"},
    {"text before the root", Replaced(kWhole, "<FeedbackReport>", "junk<FeedbackReport>"),
     "line 2, column 1: text before the start tag of FeedbackReport"},
    {"NUL inside a value", WithSubject(std::string("ab\0cd", 5)),
     "line 2, column 44: a NUL character, which ends the document for the library"},
    {"reference beyond Unicode", WithSubject("a&#x110000;b"),
     "line 2, column 43: the numeric reference \"&#x110000;\" names no character of one byte"},
    {"reference to a surrogate", WithSubject("a&#xD800;b"),
     "line 2, column 43: the numeric reference \"&#xD800;\""},
    {"reference to NUL", WithSubject("a&#0;b"),
     "line 2, column 43: the numeric reference \"&#0;\""},
    {"reference of no digits", WithSubject("a&#x;b"), "line 2, column 43: "},
    {"reference beyond 32 bits", WithSubject("a&#xFFFFFFFFF;b"),
     "line 2, column 43: 'FFFFFFFFF' is not a valid integer value"},
    {"cut short", kWhole.substr(0, kWhole.size() - 10),
     "Unfinished end tag"},
    {"text inside the root", Replaced(kWhole, "</FeedbackReport>", "X</FeedbackReport>"),
     "line 2, column 173: text inside FeedbackReport besides its elements"},
    {"foreign element", Replaced(kWhole, "</FeedbackReport>", "<Other></Other></FeedbackReport>"),
     "line 2, column 172: element \"Other\" read as a domain is not an EnvirInfo element"},
};

TEST(OneVerdict, CheckRefusesWhatIsNoWholeReportDocument) {
    for (const Refused& c : kRefused) {
        SCOPED_TRACE(c.name);
        std::istringstream in(c.document);
        std::ostringstream out, err;
        EXPECT_EQ(RunOrbReport({"check"}, in, out, err), 1);
        EXPECT_EQ(out.str(), "");
        // rfind from position 0 can match only at the very start, so this asks for the prefix.
        EXPECT_EQ(err.str().rfind("orbreport: <stdin>: ", 0), 0u) << err.str();
        EXPECT_NE(err.str().find(c.message), std::string::npos)
            << err.str();
        // An escape character from the document must not reach the terminal raw; the message shows
        // it as "\x1B".
        EXPECT_EQ(err.str().find('\x1B'), std::string::npos);
    }
    // Numeric references of one byte, in either form, stay as the library reads them; a byte
    // order mark before the declaration is no text.
    for (const std::string& document : {WithSubject("&#x41;&#65;&#xFF;&#xff;"), WithSubject(""),
                                        "\xEF\xBB\xBF" + kWhole}) {
        std::istringstream in(document);
        std::ostringstream out, err;
        EXPECT_EQ(RunOrbReport({"check"}, in, out, err), 0) << err.str();
        // The subject does not show in the answer, so the three documents share one expected line.
        EXPECT_EQ(out.str(), "ok: RID 3FA9C, 0 domain(s)\n");
    }
}

// The same table as above, read from a file by four other commands. Besides the exit code, each is
// checked for leaving no result that could pass for a good report.
TEST(OneVerdict, EveryCommandThatLoadsAReportRefusesWhatCheckRefuses) {
    for (const Refused& c : kRefused) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string file = folder.Write("r.xml", c.document);
        const CliResult format = RunCommand({"format", file});
        EXPECT_EQ(format.code, 1);
        EXPECT_EQ(format.out, "");
        const CliResult html = RunCommand({"html", file, "-o", folder / "r.html"});
        EXPECT_EQ(html.code, 1);
        EXPECT_FALSE(std::filesystem::exists(folder / "r.html"));
        // In JSON form the refusal is part of the output, as an "error" entry, while the exit code
        // is still 1.
        const CliResult summary = RunCommand({"summary", "--format", "json", file});
        EXPECT_EQ(summary.code, 1);
        EXPECT_NE(summary.out.find("\"error\": \""), std::string::npos) << summary.out;
        const CliResult dashboard = RunCommand({"dashboard", file, "-o", folder / "d/index.html"});
        EXPECT_EQ(dashboard.code, 1) << dashboard.err;
        // Only the report's own page must be missing; nothing is asked here about index.html.
        EXPECT_FALSE(std::filesystem::exists(folder / "d/r.html"));
    }
}

TEST(OneVerdict, AHugeElementNameMakesAShortMessage) {
    // A name of 1,048,576 letters, once as an unknown element and once as an end tag that does not
    // match. The message has to stay under 2000 characters and still show some of the name.
    const std::string name(1 << 20, 'N');
    for (const std::string& document :
         {"<FeedbackReport><" + name + "></FeedbackReport>" + kCRLF,
          "<FeedbackReport><RID>1</" + name + "></FeedbackReport>" + kCRLF}) {
        std::istringstream in(document);
        std::ostringstream out, err;
        EXPECT_EQ(RunOrbReport({"check"}, in, out, err), 1);
        EXPECT_LT(err.str().size(), 2000u);
        EXPECT_NE(err.str().find("NNN"), std::string::npos);
    }
}

}  // namespace
