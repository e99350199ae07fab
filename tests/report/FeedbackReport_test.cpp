/*
 * Checks the feedback report as an object and as an XML document. One worked example is built in
 * code and also spelled out as text; saving must give that text to the byte, and loading it must
 * give an equal report. Other tests cover the edges of the format: empty reports, escaped
 * characters, absent elements and unknown names. The model tests look at flag order, the fixed
 * report version, the property list and the error raised for a bad enum value.
 */
#include "FeedbackReport.h"

#include <gtest/gtest.h>

#include "ReportDocument.h"

namespace {

// Must stay above kExampleDocument, which is built from it: strings in one source file are
// initialised in the order they are defined.
const std::string kCRLF = "\r\n";

// The report of the worked example: two domains, two flags, a two-line body.
void FillExample(TFeedbackReport& report) {
    report.RID = "3FA9C";
    report.Subject = "Print preview freezes";
    report.Body = "Open any letter." + kCRLF + "Press Preview & wait." + kCRLF;
    report.FeedbackType = fdtMediumError;
    // The flags are a bit set, so the order in this expression is lost. The document lists
    // bfRepeatable first although it is named second here.
    report.SetBugFlags(BugFlag(bfLogIncluded) | BugFlag(bfRepeatable));
    report.ReportGenerator = "bugnote.exe, 1.2.0.34";
    auto cpu = std::make_unique<TEnvirInfo>();
    cpu->DomainName = "CPU";
    cpu->Items()->Add("CPUType=Intel Pentium");
    cpu->Items()->Add("CPUName=Example CPU 2000");
    // The report takes over the object; cpu is empty after the move and must not be used again.
    report.AddChild(std::move(cpu));
    auto inet = std::make_unique<TEnvirInfo>();
    inet->DomainName = "Internet";
    inet->Items()->Add("InternetConnType=LAN");
    report.AddChild(std::move(inet));
}

// Line breaks stand after the declaration, before each EnvirInfo and after the root element, and
// nowhere else but inside the body text. The ampersand of the body appears as &amp;.
const std::string kExampleDocument =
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

TEST(FeedbackReportDocument, WorkedExampleIsWrittenByteForByte) {
    TFeedbackReport report;
    FillExample(report);
    EXPECT_EQ(report.SaveToText(), kExampleDocument);
    // Writing again without change gives the identical text.
    EXPECT_EQ(report.SaveToText(), kExampleDocument);
}

TEST(FeedbackReportDocument, ReadBackGivesAnEqualReportAndTheSameText) {
    TFeedbackReport original;
    FillExample(original);
    TFeedbackReport copy;
    // Loads the spelled-out text, not the output of SaveToText, so an error made alike in writing
    // and reading cannot cancel itself out.
    ASSERT_TRUE(LoadReportDocument(kExampleDocument, copy));
    EXPECT_TRUE(copy == original);
    EXPECT_EQ(copy.SaveToText(), kExampleDocument);
}

TEST(FeedbackReportDocument, EmptyReportIsTwoLinesWithoutFlagList) {
    TFeedbackReport report;
    report.RID = "00000";
    // Empty text properties still get their elements, but the flag list is left out when no flag
    // is set. A new report has the type fdtInfo and the version 1.0.
    EXPECT_EQ(report.SaveToText(),
              "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>" + kCRLF +
                  "<FeedbackReport><RID>00000</RID><Subject></Subject><Body></Body>"
                  "<FeedbackType>fdtInfo</FeedbackType><ReportVersion>1.0</ReportVersion>"
                  "<ReportGenerator></ReportGenerator></FeedbackReport>" + kCRLF);
}

TEST(FeedbackReportDocument, EscapesMarkupAndCodePageLetters) {
    TFeedbackReport report;
    report.Subject = "A & B <C> \"q\" 'a'";
    // A hex escape runs on as long as hex digits follow; the y and z after them end these two at
    // one byte each.
    report.Body = std::string("x\xB9y\x07z\t");
    std::string text = report.SaveToText();
    // Of the markup characters, & and < are escaped, while > and both quotes stay as they are in
    // element text.
    EXPECT_NE(text.find("<Subject>A &amp; B &lt;C> \"q\" 'a'</Subject>"), std::string::npos);
    // A byte outside ASCII becomes a reference with its own byte value, B9, not that of a Unicode
    // letter. Control character 07 is written likewise, but the tab stays plain.
    EXPECT_NE(text.find("<Body>x&#xB9;y&#x07;z\t</Body>"), std::string::npos);
    TFeedbackReport copy;
    ASSERT_TRUE(LoadReportDocument(text, copy));
    EXPECT_EQ(copy.Subject, report.Subject);
    EXPECT_EQ(copy.Body, report.Body);
}

TEST(FeedbackReportDocument, DomainWithoutLinesHasNoItemsElement) {
    TFeedbackReport report;
    auto domain = std::make_unique<TEnvirInfo>();
    domain->DomainName = "Locale";
    report.AddChild(std::move(domain));
    // Starting the search at the line break also pins down that the domain begins on a new line.
    EXPECT_NE(report.SaveToText().find(kCRLF + "<EnvirInfo><DomainName>Locale</DomainName>"
                                               "</EnvirInfo></FeedbackReport>" + kCRLF),
              std::string::npos);
}

TEST(FeedbackReportModel, FlagsAreListedInOrdinalOrder) {
    struct Case {
        TBugFlags flags;
        std::vector<std::string> names;
    } cases[] = {
        {0, {}},
        {BugFlag(bfLogIncluded) | BugFlag(bfMultimachine) | BugFlag(bfRepeatable),
         {"bfRepeatable", "bfMultimachine", "bfLogIncluded"}},
        {BugFlag(bfMultimachine), {"bfMultimachine"}},
    };
    // One report goes through all cases, from no flags to three and then to one, so SetBugFlags
    // must replace the list and not add to it.
    TFeedbackReport report;
    for (const auto& c : cases) {
        report.SetBugFlags(c.flags);
        ASSERT_EQ(report.BugFlagList()->Count(), static_cast<int>(c.names.size()));
        for (std::size_t i = 0; i < c.names.size(); ++i)
            EXPECT_EQ(report.BugFlagList()->Strings(static_cast<int>(i)), c.names[i]);
    }
}

TEST(FeedbackReportModel, ReportVersionStaysOneDotZeroAfterReadingAnother) {
    TFeedbackReport report;
    std::string text = kExampleDocument;
    // 18 is the length of "<ReportVersion>1.0": 15 for the tag and 3 for the number. The closing
    // tag stays in place.
    text.replace(text.find("<ReportVersion>1.0"), 18, "<ReportVersion>7.5");
    ASSERT_TRUE(LoadReportDocument(text, report));
    EXPECT_EQ(report.ReportVersion(), "1.0");
}

TEST(FeedbackReportModel, ReadingReplacesEarlierDomainsAndAcceptsAnyChildName) {
    TFeedbackReport report;
    FillExample(report);
    std::string text = "<FeedbackReport><RID>1</RID><Other><DomainName>X</DomainName></Other>"
                       "</FeedbackReport>";
    // The two example domains give way to one, read from an element called Other: a child's
    // element name does not matter. The text also has no XML declaration and still loads.
    ASSERT_TRUE(LoadReportDocument(text, report));
    ASSERT_EQ(report.DomainCount(), 1);
    EXPECT_EQ(report.Domain(0).DomainName, "X");
    // An absent flag list leaves the report's list as it was.
    EXPECT_EQ(report.BugFlagList()->Count(), 2);
}

TEST(FeedbackReportModel, PropertyListIsInDeclarationOrderWithNameFirst) {
    TFeedbackReport report;
    std::vector<std::string> names;
    for (const TPropInfo* prop : GetPropList(report)) names.push_back(prop->Name);
    // Name comes first in the list yet is missing from the document; the check below shows why, as
    // it does not count as a stored value. The domains are children and so not among the
    // properties.
    EXPECT_EQ(names, (std::vector<std::string>{"Name", "RID", "Subject", "Body", "FeedbackType",
                                               "BugFlagList", "ReportVersion",
                                               "ReportGenerator"}));
    EXPECT_FALSE(IsStoredValue(report, GetPropList(report)[0]));
}

TEST(FeedbackReportModel, UnknownFeedbackTypeIsReportedWithThePropertyName) {
    TFeedbackReport report;
    try {
        LoadReportDocument("<FeedbackReport><FeedbackType>fdtNone</FeedbackType></FeedbackReport>",
                           report);
        // Reached only when loading raises nothing; without it the test would pass in silence.
        FAIL() << "no error raised";
    } catch (const ETagError& e) {
        EXPECT_EQ(e.Code(), tagerr::kPropertyFailure);
        // Two parts joined: what was wrong with the value, then, between slashes, the property
        // that was being read.
        EXPECT_EQ(e.Message(),
                  "Invalid enum value of property \"FeedbackType\": \"fdtNone\""
                  "/ error on read property \"FeedbackType\" /");
    }
}

}  // namespace
