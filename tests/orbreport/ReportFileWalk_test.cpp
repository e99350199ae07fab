#include <gtest/gtest.h>

#include <algorithm>

#include "ReportFolder.h"
#include "ReportRows.h"

namespace {

// The walk gives a tree's files one at a time in the order of their full names, a sub-folder's
// files where its name and a separator stand among the names beside it.
TEST(ReportFileWalk, GivesTheFilesInTheOrderOfTheirFullNames) {
    TempFolder folder;
    const std::string names[] = {"b.xml",       "b-1.xml",   "b0.xml",   "b/x.xml", "b/a/z.xml",
                                 "b/a.xml",     "b.d/y.xml", "a/c.XML",  "c.xml",   "b/a-/q.xml",
                                 "b/notes.txt", "d/e/f.xml", "b.xml.d/g.xml"};
    std::vector<std::string> expected;
    for (const std::string& name : names) {
        folder.Write(name, "r");
        const std::string path =
            (folder.Path() / std::filesystem::path(name).make_preferred()).string();
        if (name.find(".txt") == std::string::npos) expected.push_back(path);
    }
    // Found in the folder, and given once more by name.
    const std::string file = folder.Write("single.xml", "r");
    expected.push_back(file);
    std::sort(expected.begin(), expected.end());
    TReportFileWalk walk({folder.Path().string(), file, folder / "missing.xml"});
    std::vector<std::string> found;
    for (TFoundFile next; walk.Next(next);) {
        EXPECT_EQ(next.Error, "") << next.Name;
        found.push_back(next.Name);
    }
    expected.push_back(file);
    expected.push_back(folder / "missing.xml");
    EXPECT_EQ(found, expected);
    EXPECT_EQ(FindReportFiles({folder.Path().string(), file, folder / "missing.xml"}).size(),
              expected.size());
}

}  // namespace
