// Whole documents loaded both ways: the loader's run reading straight from the document, and the
// general path that reads one character at a time through a stream, a lexer and an engine of
// derived classes. The reports must agree field by field and the errors word for word.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "FeedbackReport.h"
#include "ReportDocument.h"
#include "TagGeneralPath.h"

namespace {

struct TOutcome {
    bool found = false;
    std::string error;  // class name and message; empty when the load succeeded
};

// Loads Text as LoadReportDocument does, through the general path.
TOutcome LoadGenerally(const std::string& text, TFeedbackReport& report) {
    static TTagPersistContext* context = [] {
        auto* c = new TTagPersistContext;
        RegisterStandardWrappers(*c);
        c->EngineClass = [](TTagLibContext& ctx) { return MakeTagEngine<TTagGeneralEngine>(&ctx); };
        return c;
    }();
    TTagEngine& engine = context->GetEngine();
    TTagCharByCharStream stream;
    stream.SetText(text);
    TOutcome outcome;
    try {
        engine.SetStream(&stream);
        engine.SetRoot(&report);
        report.BeginRead();
        outcome.found = report.Read(engine);
        report.EndRead();
    } catch (const Exception& e) {
        outcome.error = e.ClassName() + ": " + e.Message();
    }
    engine.SetStream(nullptr);
    return outcome;
}

TOutcome LoadDirectly(const std::string& text, TFeedbackReport& report) {
    TOutcome outcome;
    try {
        outcome.found = LoadReportDocument(text, report);
    } catch (const Exception& e) {
        outcome.error = e.ClassName() + ": " + e.Message();
    }
    return outcome;
}

// Loads Text both ways; a fatal failure names the document.
void ExpectSameLoad(const std::string& text) {
    TFeedbackReport direct, general;
    const TOutcome a = LoadDirectly(text, direct);
    const TOutcome b = LoadGenerally(text, general);
    ASSERT_EQ(a.error, b.error) << testing::PrintToString(text);
    ASSERT_EQ(a.found, b.found) << testing::PrintToString(text);
    ASSERT_EQ(direct.RID, general.RID);
    ASSERT_EQ(direct.Subject, general.Subject);
    ASSERT_EQ(direct.Body, general.Body);
    ASSERT_EQ(direct.FeedbackType, general.FeedbackType);
    ASSERT_EQ(direct.ReportGenerator, general.ReportGenerator);
    ASSERT_EQ(direct.BugFlagList()->Text(), general.BugFlagList()->Text());
    ASSERT_EQ(direct.DomainCount(), general.DomainCount());
    for (int i = 0; i < direct.DomainCount(); ++i) {
        ASSERT_EQ(direct.Domain(i).DomainName, general.Domain(i).DomainName);
        ASSERT_EQ(direct.Domain(i).Items()->Text(), general.Domain(i).Items()->Text());
    }
}

std::string ExampleDocument() {
    TFeedbackReport report;
    report.RID = "3FA9C";
    report.Subject = "Print <preview> & \"freezes\"";
    report.Body = "Open any letter.\r\nPress Preview & wait.\r\n\xE9";
    report.FeedbackType = fdtMediumError;
    report.SetBugFlags(BugFlag(bfRepeatable) | BugFlag(bfLogIncluded));
    report.ReportGenerator = "bugnote.exe, 1.2.0.34";
    for (const char* name : {"CPU", "Internet"}) {
        auto domain = std::make_unique<TEnvirInfo>();
        domain->DomainName = name;
        domain->Items()->Add(std::string(name) + "Type=x & y <z>");
        domain->Items()->Add("");
        domain->Items()->Add("Last=\x01\x7F");
        report.AddChild(std::move(domain));
    }
    return report.SaveToText();
}

TEST(ReportDocumentPaths, WrittenDocumentsAndTheirDamagedFormsLoadAlike) {
    const std::string text = ExampleDocument();
    ExpectSameLoad(text);
    // Every prefix: documents that end inside a tag, a value, a reference.
    for (std::size_t n = 0; n <= text.size(); ++n) {
        ExpectSameLoad(text.substr(0, n));
        if (testing::Test::HasFatalFailure()) return;
    }
    // One byte replaced at every position by a character that means something to the loader.
    for (std::size_t i = 0; i < text.size(); ++i) {
        for (const char ch : {'<', '>', '/', '&', ';', '\0', ' ', 'x'}) {
            std::string damaged = text;
            damaged[i] = ch;
            ExpectSameLoad(damaged);
            if (testing::Test::HasFatalFailure()) return;
        }
    }
}

TEST(ReportDocumentPaths, PiecedTogetherDocumentsLoadAlike) {
    using namespace std::string_literals;
    const std::vector<std::string> pieces = {
        "<FeedbackReport>", "</FeedbackReport>", "<RID>", "</RID>", "<Subject>", "</Subject>",
        "<FeedbackType>", "fdtInfo", "</FeedbackType>", "<BugFlagList>", "</BugFlagList>", "<SLI>",
        "</SLI>", "<SLI/>", "<SLI >", "</SLI >", "<EnvirInfo>", "</EnvirInfo>", "<DomainName>",
        "</DomainName>", "<Items>", "</Items>", "text", " ", "\r\n", "&amp;", "&lt;", "&#65;",
        "&#x4A;", "&bad;", "&#zz;", "&", ";", "<!-- c -->", "<?pi?>", "<!D>", "\0"s, "<", ">",
        "</", "<1>", "<SLIX>", "</SLIX>", "<A>", "</A>",
    };
    std::mt19937 random(20270102);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const int count = static_cast<int>(random() % 30);
        for (int i = 0; i < count; ++i) text += pieces[random() % pieces.size()];
        ExpectSameLoad(text);
        if (testing::Test::HasFatalFailure()) return;
    }
}

TEST(ReportDocumentPaths, FuzzSeedsLoadAlike) {
    // The data folder of these tests need not exist, so the path is resolved as text.
    const std::filesystem::path corpus =
        (std::filesystem::path(ORB_TEST_DATA_DIR) / ".." / ".." / ".." / "fuzz" / "corpus" / "tag_load")
            .lexically_normal();
    std::error_code error;
    if (!std::filesystem::is_directory(corpus, error)) GTEST_SKIP() << "no seed corpus at " << corpus;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(entry.path().string());
        ExpectSameLoad(text);
        ++files;
    }
    EXPECT_GT(files, 0);
}

}  // namespace
