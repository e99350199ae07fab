/*
 * Checks in one test that the summary as CSV is the same from an index as from the report files it
 * was made of. The files are written first, then indexed, then both commands run, with nothing
 * changed in between.
 */
#include <gtest/gtest.h>

#include "AnsiCodePage.h"
#include "ReportFolder.h"

namespace {

// Every form a CSV cell takes (quoted, a formula's apostrophe, text beyond ASCII, control
// characters), in file names and in report texts: the index's CSV is the files' CSV.
TEST(IndexSummaryCsv, CellsOfEveryFormAreTheSameFromTheIndexAsFromTheFiles) {
    const TAnsiCodePageOverride codePage{1252};
    TempFolder folder;
    // The last text is split in two literals because a hex escape takes as many hex digits as
    // follow: "\x7Fb" would be read as the one number 0x7FB.
    const std::vector<std::string> texts = {
        "plain",   "=1+2",         "-2+3",       "+x",        "@a",         " lead",
        "trail ",  "a,b",          "say \"hi\"", "\"",        "- lead dash", "Caf\xE9",
        "tab\tin", "line\x01 one", ",",          " ",         "=\"q\",",     "a\x7F"
            "b"};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string& text = texts[i];
        folder.Write("r/" + std::to_string(10 + i) + ".xml",
                     ReportDocument("0000" + std::to_string(i % 10), text, "", fdtMediumError,
                                    BugFlag(bfRepeatable),
                                    {{"AppVer", {"BuildVer=" + text, "RegClientVersion=1",
                                                 "RegServerVersion=" + text}},
                                     {text, {"ComputerName=" + text}}}));
    }
    // File names need the same care as texts, since the name is a cell too: =x,y.xml starts like a
    // formula and holds a comma.
    for (const char* name : {"=x,y.xml", " lead.xml", "trail .xml", "caf\xE9.xml", "q\"t.xml"})
        folder.Write(std::string("r/") + name, ReportDocument("0FFFF", "s", "", fdtInfo, 0, {}));
    // The one refused file, which turns the exit code of all three commands into 1.
    folder.Write("r/zz-refused.xml", "<html></html>\r\n");
    const std::string db = folder / "index.sqlite";
    EXPECT_EQ(RunCommand({"index", folder / "r", "--db", db}).code, 1);

    const CliResult fromFiles = RunCommand({"summary", "--format", "csv", folder / "r"});
    const CliResult fromIndex = RunCommand({"summary", "--format", "csv", "--db", db});
    EXPECT_EQ(fromIndex.code, 1) << fromIndex.err;
    EXPECT_EQ(fromIndex.code, fromFiles.code);
    EXPECT_EQ(fromIndex.out, fromFiles.out);
    // Both looked-for cells start and end with a comma, so they match only as whole cells within a
    // row.
    EXPECT_NE(fromFiles.out.find(",'=1+2,"), std::string::npos) << fromFiles.out;
    EXPECT_NE(fromFiles.out.find(",\"say \"\"hi\"\"\","), std::string::npos) << fromFiles.out;
}

}  // namespace
