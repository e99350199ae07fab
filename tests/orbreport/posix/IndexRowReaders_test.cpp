/*
 * Writes one folder of reports with awkward texts, indexes it, and runs the same command once over
 * the XML files and once over the index, demanding the same output from both. SetUp builds folder
 * and index anew before each test, so the tests share no data and may run in any order. The files'
 * own output is the measure; a few fixed cells are looked for besides, so that two outputs wrong
 * in the same way do not pass.
 */
#include <gtest/gtest.h>

#include "AnsiCodePage.h"
#include "ReportFolder.h"

namespace {

// Reports whose texts take every form a CSV cell takes (quoted, a formula's apostrophe, text
// beyond ASCII, control characters), in file names and in report texts, and a refused file,
// indexed.
class IndexRowReaders : public ::testing::Test {
protected:
    // Indexing must come last, since the index holds what the files were when the command ran.
    void SetUp() override {
        // DEL (0x7F) is no printable ASCII, though it is ASCII.
        const std::vector<std::string> texts = {
            "plain",   "=1+2",       "-2+3",         "+x",    "@a", " lead",   "trail ",
            "a,b",     "say \"hi\"", "\"",           ",",     " ",  "=\"q\",", "- lead dash",
            "Caf\xE9", "tab\tin",    "line\x01 one", "a\177b"};
        // The eighteen texts become 10.xml to 27.xml, two digits each, so name order is list
        // order. Type and flag turn at different steps: file 0 is fdtInfo without the flag, 1
        // fdtMediumError with it, 3 fdtMediumError without it.
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const std::string& text = texts[i];
            folder.Write(
                "r/" + std::to_string(10 + i) + ".xml",
                ReportDocument(
                    "0000" + std::to_string(i % 10), text, "", i % 2 ? fdtMediumError : fdtInfo,
                    i % 3 ? BugFlag(bfRepeatable) : 0,
                    {{"AppVer",
                      {"BuildVer=" + text, "RegClientVersion=1", "RegServerVersion=" + text}},
                     {text, {"ComputerName=" + text}}}));
        }
        for (const char* name : {"=x,y.xml", " lead.xml", "trail .xml", "caf\xE9.xml", "q\"t.xml"})
            folder.Write(std::string("r/") + name,
                         ReportDocument("0FFFF", "s", "", fdtInfo, 0, {}));
        // This file alone makes the commands end with 1 instead of 0.
        folder.Write("r/zz-refused.xml", "<html></html>\r\n");
        EXPECT_EQ(RunCommand({"index", folder / "r", "--db", db}).code, 1);
    }

    const TAnsiCodePageOverride codePage{1252};
    TempFolder folder;
    // Initialised from folder, so it has to stay declared after it.
    const std::string db = folder / "index.sqlite";
};

TEST_F(IndexRowReaders, SummaryCsvCellsAreTheSameFromTheIndexAsFromTheFiles) {
    const CliResult fromFiles = RunCommand({"summary", "--format", "csv", folder / "r"});
    const CliResult fromIndex = RunCommand({"summary", "--format", "csv", "--db", db});
    EXPECT_EQ(fromIndex.code, 1) << fromIndex.err;
    EXPECT_EQ(fromIndex.code, fromFiles.code);
    EXPECT_EQ(fromIndex.out, fromFiles.out);
    // The cell =1+2 gains an apostrophe, and say "hi" is put in quotes with its own quotes
    // doubled.
    EXPECT_NE(fromFiles.out.find(",'=1+2,"), std::string::npos) << fromFiles.out;
    EXPECT_NE(fromFiles.out.find(",\"say \"\"hi\"\"\","), std::string::npos) << fromFiles.out;
}

TEST_F(IndexRowReaders, GroupsOfEveryColumnAreTheSameFromTheIndexAsFromTheFiles) {
    for (const char* by : {"build,flags", "domains,type", "file", "subject,rid,os",
                           "AppVer.RegServerVersion,version"}) {
        for (const char* format : {"csv", "json"}) {
            const CliResult fromFiles =
                RunCommand({"groups", "--by", by, "--format", format, folder / "r"});
            const CliResult fromIndex =
                RunCommand({"groups", "--by", by, "--format", format, "--db", db});
            // Fixes the code itself; equality alone would also hold if both commands failed with
            // 2.
            EXPECT_EQ(fromFiles.code, 1) << by;
            EXPECT_EQ(fromIndex.code, fromFiles.code) << by;
            EXPECT_EQ(fromIndex.out, fromFiles.out) << by;
            EXPECT_EQ(fromIndex.err, fromFiles.err) << by;
        }
    }
}

}  // namespace
