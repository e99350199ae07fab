/*
 * Runs the summary and dashboard commands over small made reports and checks which values are
 * marked as standing out, how copies fold into one row, and what the privacy column says. Each
 * test writes its reports into a temporary folder, runs a command through RunCommand and reads the
 * JSON, CSV, table or HTML that comes back. WriteBuild supplies the common setting of one build
 * where a single machine has an odd database version, and the tests add reports around it to move
 * the counts. The files must be written before the command runs, since the command finds them by
 * path.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "MadeReports.h"

namespace {

// Joining the whole list lets a test compare it exactly: no marks give "", and an extra mark
// beside the expected one makes the texts differ.
std::string Marks(const nlohmann::json& row) {
    std::string marks;
    for (const auto& mark : row["marks"]) marks += (marks.empty() ? "" : "; ") + mark.get<std::string>();
    return marks;
}

// Reports of one build from Machines machines, all with the database version "2.5.9" but the
// last, which has "3.0.1".
void WriteBuild(const TempFolder& folder, int machines) {
    for (int m = 0; m < machines; ++m) {
        // Pads the number to four digits, so machine 7 gives "B0007" on "PC7" and name order is
        // number order. The subtraction is unsigned, so machines must not exceed 10000: a
        // five-digit m would wrap it to a huge length.
        MadeReport made{"B" + std::string(4 - std::to_string(m).size(), '0') + std::to_string(m),
                        "PC" + std::to_string(m)};
        if (m == machines - 1) made.dbms = "3.0.1";
        folder.Write(made.rid + ".xml", MadeDocument(made));
    }
}

// A plain comparison would find "1.2.0" and "" unequal, so the two cases with one side empty check
// that an unknown version gives no mark.
TEST(ReportFlags, ClientAndServerDifferOnlyWhenBothAreKnown) {
    TempFolder folder;
    struct Case {
        std::string client, server, marks;
    } cases[] = {
        {"1.2.0", "1.3.0", "client and server differ"},
        {"1.2.0", "1.2.0", ""},
        // No server on the machine: its key holds no version.
        {"1.2.0", "", ""},
        {"", "1.3.0", ""},
    };
    for (const Case& c : cases) {
        MadeReport made{"0C0C0", "PC1"};
        made.client = c.client;
        made.server = c.server;
        const std::string file = folder.Write("r.xml", MadeDocument(made));
        const CliResult r = RunCommand({"summary", "--format", "json", file});
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(Marks(nlohmann::json::parse(r.out)[0]), c.marks) << c.client << "/" << c.server;
    }
}

TEST(ReportFlags, UnusualIsFewerThanFivePercentOfTheBuildsMachines) {
    // One machine in 21 is under 5 %; one in 20 is not.
    for (const int machines : {21, 20}) {
        TempFolder folder;
        WriteBuild(folder, machines);
        // A second report of a usual value from another build changes nothing in this one.
        MadeReport other{"0FFFF", "PC99", "B2", "3.0.1"};
        // With this report 2 of 22 machines overall have "3.0.1", about 9 %. A share taken over
        // all builds would therefore lose the mark expected for 21 machines. Within B2 the value
        // belongs to the one machine there, so it is not unusual there either.
        folder.Write("other.xml", MadeDocument(other));
        const CliResult r =
            RunCommand({"summary", "--format", "json", "--unusual", "dbms", folder.Path().string()});
        ASSERT_EQ(r.code, 0) << r.err;
        const nlohmann::json rows = nlohmann::json::parse(r.out);
        std::size_t marked = 0;
        for (const auto& row : rows)
            if (!row["marks"].empty()) {
                ++marked;
                EXPECT_EQ(row["dbms"], "3.0.1");
                // The odd value also stands in report 0FFFF, so the first letter of the RID tells
                // that the marked row is the one from build B1.
                EXPECT_EQ(row["rid"].get<std::string>()[0], 'B');
                EXPECT_EQ(Marks(row), "unusual dbms");
            }
        EXPECT_EQ(marked, machines == 21 ? 1u : 0u) << machines;
    }
}

// If the share were one machine over the 39 reports, about 2.6 %, the value would be marked. Over
// the 20 machines it is exactly 5 %, which is not under the limit.
TEST(ReportFlags, OneMachinesCopiesAreOneMachine) {
    // Twenty machines, and nineteen more copies of the one with the odd value: still one in 20.
    TempFolder folder;
    WriteBuild(folder, 20);
    for (int copy = 0; copy < 19; ++copy) {
        // The RIDs run from C0010 to C0028, so no file replaces one from WriteBuild. The name
        // "pc19" differs from "PC19" in case alone.
        MadeReport made{"C00" + std::to_string(10 + copy), "pc19", "B1", "3.0.1"};
        folder.Write(made.rid + ".xml", MadeDocument(made));
    }
    const CliResult r = RunCommand({"summary", "--format", "csv", "--unusual",
                                    "DBMS.DBMSVersion", folder.Path().string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.find("unusual"), std::string::npos);
}

TEST(Summary, FoldedCopiesAreOneRowWithTheirCount) {
    TempFolder folder;
    folder.Write("1.xml", MadeDocument({"A0001", "PC1"}));
    // Same machine as 1.xml, and a subject that differs in case and punctuation alone, so it folds
    // into A0001.
    folder.Write("2.xml", MadeDocument({"A0002", "PC1", "B1", "2.5.9", "CRASH on start."}));
    folder.Write("3.xml", MadeDocument({"A0003", "PC2"}));
    folder.Write("4.xml", MadeDocument({"A0004", ""}));
    folder.Write("5.xml", MadeDocument({"A0005", ""}));
    folder.Write("6.xml", "<FeedbackReport><RID>1</RID");
    const CliResult r = RunCommand({"summary", "--fold", "--format", "json", folder.Path().string()});
    // The cut-off file 6.xml makes the exit code 1, yet the rows are still written and the refused
    // file keeps a row of its own with an empty RID.
    EXPECT_EQ(r.code, 1);
    std::vector<std::pair<std::string, int>> rows;
    for (const auto& row : nlohmann::json::parse(r.out))
        rows.emplace_back(row["rid"], row["reports"].get<int>());
    // A0004 and A0005 have equal subjects but name no machine, so they stay two rows of one report
    // each.
    EXPECT_EQ(rows, (std::vector<std::pair<std::string, int>>{
                        {"A0001", 2}, {"A0003", 1}, {"A0004", 1}, {"A0005", 1}, {"", 1}}));
    const CliResult table = RunCommand({"summary", "--fold", folder.Path().string()});
    // The line end right after REPORTS shows that it is the last column. PRIVACY is padded to the
    // 18 characters of "not hidden, 1 left" and two blanks.
    EXPECT_NE(table.out.find("  PRIVACY             REPORTS\n"), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("  not hidden, 1 left  2\n"), std::string::npos) << table.out;
    const CliResult csv = RunCommand({"summary", "--fold", "--format", "csv", folder.Path().string()});
    EXPECT_NE(csv.out.find(",marks,privacy,reports\r\n"), std::string::npos) << csv.out;
}

TEST(Summary, PrivacyColumnSaysWhetherDetailsWereHiddenAndWhatIsLeft) {
    TempFolder folder;
    MadeReport plain{"0A001", "PC1"};
    plain.moreSysVer = {"CurrentUser=jan"};
    MadeReport hidden{"0A002", "computer-0a1b2c3d"};
    hidden.moreSysVer = {"CurrentUser=user-1a2b3c4d", "TempPath=%USERPROFILE%\\Temp"};
    // Copied from hidden before its changes, so the computer token stays and what is left comes
    // from the new SysVer lines alone.
    MadeReport leaky = hidden;
    leaky.rid = "0A003";
    leaky.moreSysVer = {"CurrentUser=user-1a2b3c4d", "TempPath=C:\\Users\\jan\\Temp",
                        "WinPath=\\\\HOST-PC\\windows"};
    folder.Write("1.xml", MadeDocument(plain));
    folder.Write("2.xml", MadeDocument(hidden));
    folder.Write("3.xml", MadeDocument(leaky));
    const CliResult r = RunCommand({"summary", "--format", "json", folder.Path().string()});
    ASSERT_EQ(r.code, 0) << r.err;
    const nlohmann::json rows = nlohmann::json::parse(r.out);
    // The two left are the computer name "PC1" and the user "jan". In the third row they are the
    // user's folder in TempPath and the host in WinPath, while its user token does not count.
    EXPECT_EQ(rows[0]["privacy"], "not hidden, 2 left");
    EXPECT_EQ(rows[1]["privacy"], "hidden");
    EXPECT_EQ(rows[2]["privacy"], "hidden, 2 left");
}

TEST(Dashboard, CopiesAreOneRowAndWhatStandsOutIsMarked) {
    TempFolder folder;
    WriteBuild(folder, 21);
    MadeReport copy{"C0001", "PC0", "B1", "2.5.9", "crash ON start"};
    MadeReport differ{"D0001", "PC50", "B1", "2.5.9", "Other", "1.2.0", "1.3.0"};
    folder.Write("in/c.xml", MadeDocument(copy));
    folder.Write("in/d.xml", MadeDocument(differ));
    // Needs the folder "in", which exists because c.xml and d.xml were written there first.
    std::filesystem::rename(folder.Path() / "B0000.xml", folder.Path() / "in/B0000.xml");
    for (int m = 1; m < 21; ++m) {
        const std::string name = "B" + std::string(4 - std::to_string(m).size(), '0') +
                                 std::to_string(m) + ".xml";
        std::filesystem::rename(folder.Path() / name, folder.Path() / "in" / name);
    }
    const CliResult r = RunCommand({"dashboard", folder / "in", "--unusual", "dbms", "-o",
                                    folder / "out/index.html"});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string html = ReadWholeFile(folder / "out/index.html");
    // B0000 and its copy C0001 are one row of two reports, each with its page.
    EXPECT_NE(html.find("<a href=\"B0000.html\">"), std::string::npos);
    // The link goes to c.html, named after the file c.xml, while its text is the RID C0001.
    EXPECT_NE(html.find("</a></td><td class=\"copies\">2 <a href=\"c.html\">C0001</a></td>"), std::string::npos);
    // 21 reports of WriteBuild, the copy and D0001 make 23. The copy comes from PC0, which is
    // already counted, so PC50 alone is added to the 21 machines.
    EXPECT_NE(html.find("<title>B1: 23 report(s), 22 machine(s)</title>"), std::string::npos);
    EXPECT_NE(html.find("<td class=\"mark\" title=\"client and server differ\">1.2.0"),
              std::string::npos);
    // One machine in 22 is about 4.5 %, still under the limit after D0001 has added a machine with
    // the usual version.
    EXPECT_NE(html.find("<td class=\"mark\" title=\"unusual dbms\">3.0.1"), std::string::npos);
    // The report pages mark the values too: the unusual one's page is made once it is known.
    const std::string differPage = ReadWholeFile(folder / "out/d.html");
    EXPECT_NE(differPage.find("<tr><td>RegServerVersion</td><td class=\"mark\""), std::string::npos);
    const std::string unusualPage = ReadWholeFile(folder / "out/B0020.html");
    EXPECT_NE(unusualPage.find("<tr><td>DBMSVersion</td><td class=\"mark\" title=\"unusual dbms\">"),
              std::string::npos)
        << unusualPage;
    // A page without marks: its version is that of 21 of the 22 machines.
    EXPECT_EQ(ReadWholeFile(folder / "out/B0001.html").find("class=\"mark\""), std::string::npos);
}

}  // namespace
