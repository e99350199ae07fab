/*
 * Runs the dashboard command over folders of made reports and searches the HTML it writes. The
 * fixture's folder mixes good reports, one full of markup and one broken file, so a single run
 * shows charts, refusals, escaping and page names. Further tests cover a clash between page names
 * and the dashboard's own name, the limit on bars in a chart, and wrong command lines.
 */
#include <gtest/gtest.h>

#include "AnsiCodePage.h"
#include "ReportFolder.h"

namespace {

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    // The search goes on one character after each hit, so overlapping occurrences would count too.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class DashboardFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // Two files named r.xml in different folders make their pages compete for one name.
        folder.Write("in/a/r.xml", SystemMadeReport("AAAA1", "R1.2 build 34"));
        folder.Write("in/b/r.xml", SystemMadeReport("BBBB2", "R1.2 build 34"));
        folder.Write("in/c.xml", SystemMadeReport("CCCC3", "R1.3 build 2", "Windows 11"));
        // Markup in the subject and in a charted value has to come out escaped. The report has no
        // build and no computer name, so it falls under "(none)" and counts as a machine of its
        // own.
        folder.Write("in/hostile name.xml",
                     ReportDocument("0BAD0", "<script>alert(1)</script>", "", fdtInfo, 0,
                                    {{"SysVer", {"OSVersion=<svg onload=alert(1)>"}}}));
        // Cut off inside an end tag, so that one file of the five is refused.
        folder.Write("in/broken.xml", "<FeedbackReport><RID>1</RID");
        std::filesystem::create_directories(folder.Path() / "out");
    }

    std::string Page(const std::string& name) const {
        return ReadWholeFile(folder / ("out/" + name));
    }

    TAnsiCodePageOverride codePage{1252};
    TempFolder folder;
};

TEST_F(DashboardFolder, ChartsRefusedFilesAndLinkedPages) {
    const CliResult r = RunCommand({"dashboard", folder / "in", "-o", folder / "out/index.html"});
    // One refused file makes the exit code 1, though the dashboard is still written. The refusal
    // is told on the page, so the error stream stays empty.
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string html = Page("index.html");
    ASSERT_FALSE(html.empty());
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("<svg onload"), std::string::npos);
    // One chart of the types and one each for build, database server, system and locale.
    EXPECT_EQ(Occurrences(html, "<svg "), 5u);
    // Bars: types by value, the largest count first; the groups by build, database server,
    // system and locale with their machines beside (every made report comes from "PC1", the
    // one without a computer name from a machine of its own).
    const char* const bars[] = {
        "<title>fdtMediumError: 3</title>",
        "<title>fdtInfo: 1</title>",
        "<title>R1.2 build 34: 2 report(s), 1 machine(s)</title>",
        "<title>R1.3 build 2: 1 report(s), 1 machine(s)</title>",
        "<title>(none): 1 report(s), 1 machine(s)</title>",
        "<title>Windows 10 Pro (Build 19045): 2 report(s), 1 machine(s)</title>",
        "<title>&lt;svg onload=alert(1)&gt;: 1 report(s), 1 machine(s)</title>",
        "<title>2.5.9.27139: 3 report(s), 1 machine(s)</title>",
        "<title>Polish (Poland): 3 report(s), 1 machine(s)</title>",
    };
    for (const char* bar : bars) EXPECT_NE(html.find(bar), std::string::npos) << bar;
    EXPECT_LT(html.find("R1.2 build 34: 2"), html.find("R1.3 build 2: 1"));
    // Two bars a group: reports and machines.
    EXPECT_EQ(Occurrences(html, "<rect class=\"bar\""), 2u + 2u * (3u + 2u + 3u + 2u));
    EXPECT_NE(html.find("5 file(s): 4 report(s), 1 refused."), std::string::npos);
    EXPECT_NE(html.find("broken.xml</td><td class=\"error\">TagLib error"), std::string::npos);

    // One page per loaded report beside the dashboard, files of the same name kept apart.
    struct Link {
        std::string page;
        std::string rid;
    } links[] = {{"r.html", "AAAA1"},
                 {"r-2.html", "BBBB2"},
                 {"c.html", "CCCC3"},
                 {"hostile_name.html", "0BAD0"}};
    // The second r.xml gets "-2", and the space in "hostile name" becomes an underscore.
    for (const auto& link : links) {
        EXPECT_NE(html.find("<a href=\"" + link.page + "\">"), std::string::npos) << link.page;
        const std::string page = Page(link.page);
        EXPECT_NE(page.find("<tr><th>RID</th><td>" + link.rid + "</td></tr>"), std::string::npos)
            << link.page;
        // The way back names the dashboard by its file name, which works because the pages lie in
        // the same folder.
        EXPECT_NE(page.find("<a href=\"index.html\">"), std::string::npos) << link.page;
    }
    EXPECT_NE(Page("hostile_name.html").find("<h1>&lt;script&gt;"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder / "out/broken.html"));
}

// Where the file system ignores case, R.html and r.html are one file and a report's page would
// overwrite the dashboard. The name therefore counts as taken whatever its case, and the two
// reports start at r-2.html.
TEST_F(DashboardFolder, PagesNeverTakeTheDashboardsName) {
    const CliResult r =
        RunCommand({"dashboard", folder / "in/a", folder / "in/b", "-o", folder / "out/R.html"});
    EXPECT_EQ(r.code, 0) << r.err;
    const std::string html = Page("R.html");
    EXPECT_NE(html.find("<a href=\"r-2.html\">"), std::string::npos);
    EXPECT_NE(html.find("<a href=\"r-3.html\">"), std::string::npos);
    EXPECT_NE(Page("r-2.html").find("<a href=\"R.html\">"), std::string::npos);
}

TEST(Dashboard, ManyValuesShareTheLastBar) {
    TAnsiCodePageOverride codePage(1252);
    TempFolder folder;
    // Fourteen reports with identifiers 00000 to 0000D and systems "System 100" to "System 113",
    // each system seen once. Numbers of three digits sort alike as text and as numbers, so it is
    // plain which systems come last.
    for (int i = 0; i < 14; ++i)
        folder.Write("in/" + std::to_string(100 + i) + ".xml",
                     SystemMadeReport("0000" + std::string(1, "0123456789ABCDEF"[i]),
                                      "R1.2 build 34", "System " + std::to_string(100 + i)));
    const std::string out = folder / "index.html";
    ASSERT_EQ(RunCommand({"dashboard", folder / "in", "-o", out}).code, 0);
    const std::string html = ReadWholeFile(out);
    EXPECT_NE(html.find("<title>System 100: 1 report(s), 1 machine(s)</title>"), std::string::npos);
    // Systems 100 to 110 are the eleven with bars of their own; 111, 112 and 113 make up the "(3
    // others)".
    EXPECT_NE(html.find("<title>System 110: 1 report(s), 1 machine(s)</title>"), std::string::npos);
    EXPECT_EQ(html.find("<title>System 111: "), std::string::npos);
    // The others' machines are counted once, however many of them each machine sent.
    EXPECT_NE(html.find("<title>(3 others): 3 report(s), 1 machine(s)</title>"), std::string::npos);
    // One type bar, then two bars for each group: 1 build, 12 systems (eleven and the shared one),
    // 1 database server and 1 locale, so 1 + 2 * 15 = 31.
    EXPECT_EQ(Occurrences(html, "<rect class=\"bar\""), 1u + 2u * (1u + 12u + 1u + 1u));
}

TEST(Dashboard, UsageErrors) {
    TempFolder folder;
    const std::string good = folder.Write("r.xml", SystemMadeReport());
    // In order: no output, no input, "-o" without its value, an unknown option, an output below
    // r.xml, which is a file and not a folder, and "-" as the output.
    const std::vector<std::string> cases[] = {
        {"dashboard", good},
        {"dashboard", "-o", folder / "d.html"},
        {"dashboard", good, "-o"},
        {"dashboard", good, "--bogus", "-o", folder / "d.html"},
        {"dashboard", good, "-o", folder / "r.xml/d.html"},
        {"dashboard", good, "-o", "-"},
    };
    for (const auto& args : cases) {
        const CliResult r = RunCommand(args);
        // Code 2 tells a wrong command line from a refused report, which gives 1.
        EXPECT_EQ(r.code, 2) << args.back();
        EXPECT_FALSE(r.err.empty());
    }
}

}  // namespace
