// Report files whose names have letters beyond ASCII, and a branch of folders longer than the
// 260 characters Windows once allowed: found, read, printed and written under their own names.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "NamedFolder.h"
#include "ReportFolder.h"

namespace {

// Names in Polish, German, Russian and Japanese, one in a sub-folder of a Polish name.
const std::vector<std::string>& ForeignNames() {
    static const std::vector<std::string> names = {
        U8(u8"raport_zażółć.xml"), U8(u8"Bericht_Grüße.xml"), U8(u8"отчёт.xml"),
        U8(u8"報告書.xml"), U8(u8"wyniki_łódź/Wałbrzych.xml")};
    return names;
}

// Six folders of 50 characters each: a branch of more than 300.
std::string LongBranch() {
    std::string branch;
    for (int level = 0; level < 6; ++level) {
        if (level) branch += '/';
        branch += U8(u8"gałąź_") + std::to_string(level) + std::string(42, 'x');
    }
    return branch;
}

std::vector<std::string> FilesOfJson(const std::string& json) {
    std::vector<std::string> files;
    for (const auto& row : nlohmann::json::parse(json)) {
        EXPECT_TRUE(row["error"].is_null()) << row["file"] << ": " << row["error"];
        files.push_back(row["file"].get<std::string>());
    }
    return files;
}

TEST(ReportFileNames, ForeignNamesAndALongBranchAreFoundReadAndPrintedAsUtf8) {
    TNamedFolder folder;
    std::vector<std::string> expected;
    int rid = 10000;
    for (const std::string& name : ForeignNames())
        expected.push_back(folder.Write(name, SystemMadeReport(std::to_string(++rid))));
    const std::string deep = LongBranch() + "/" + U8(u8"głęboki.xml");
    expected.push_back(folder.Write(deep, SystemMadeReport("DEE01")));
    ASSERT_GT(expected.back().size(), 300u);
    std::sort(expected.begin(), expected.end());

    const CliResult json = RunCommand({"summary", "--format", "json", folder.Path()});
    EXPECT_EQ(json.code, 0) << json.err;
    std::vector<std::string> found = FilesOfJson(json.out);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected);

    const CliResult csv = RunCommand({"summary", "--format", "csv", folder.Path()});
    EXPECT_EQ(csv.code, 0) << csv.err;
    for (const std::string& file : expected)
        EXPECT_NE(csv.out.find(file + ","), std::string::npos) << file << " in\n" << csv.out;

    // Each one named on the command line, as check and html read it.
    for (const std::string& file : expected) {
        const CliResult check = RunCommand({"check", file});
        EXPECT_EQ(check.code, 0) << file << ": " << check.err;
        const CliResult html = RunCommand({"html", file});
        EXPECT_EQ(html.code, 0) << file << ": " << html.err;
    }
}

TEST(ReportFileNames, OutputsTakeForeignNamesAndLeaveNoTemporaryFile) {
    TNamedFolder folder;
    const std::string report = folder.Write(U8(u8"raport_łódź.xml"), SystemMadeReport());
    const std::string page = folder / U8(u8"raport_łódź.html");
    for (int round = 0; round < 2; ++round) {  // made, then replaced
        const CliResult html = RunCommand({"html", report, "-o", page});
        EXPECT_EQ(html.code, 0) << html.err;
    }
    const std::string document = folder / U8(u8"Zażółć.xml");
    const CliResult collect =
        RunCommand({"collect", "--domains", "none", "--rid", "ABCDE", "--output", document});
    EXPECT_EQ(collect.code, 0) << collect.err;

    TNamedFolder pages;
    pages.MakeFolder(U8(u8"wyniki_łódź"));
    const CliResult dashboard =
        RunCommand({"dashboard", folder.Path(), "-o", pages / U8(u8"wyniki_łódź/index.html")});
    EXPECT_EQ(dashboard.code, 0) << dashboard.err;

    std::vector<std::string> names = folder.Entries();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{U8(u8"Zażółć.xml"), U8(u8"raport_łódź.html"),
                                               U8(u8"raport_łódź.xml")}));
    // The dashboard and a page per report (its name kept to ASCII, as the page links are).
    names = pages.Entries(U8(u8"wyniki_łódź"));
    EXPECT_EQ(names.size(), 3u);
    EXPECT_NE(std::find(names.begin(), names.end(), "index.html"), names.end());
    for (const std::string& name : names) EXPECT_TRUE(name.ends_with(".html")) << name;
}

}  // namespace
