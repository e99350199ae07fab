/*
 * Checks that reading a file into a buffer used over and over gives the same text and errors as
 * ReadFileText, with nothing left of the file before.
 */
#include "ReportFileRead.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "ReportFolder.h"

namespace {

TEST(ReportFileRead, ReadsEachFileWholeIntoTheBufferKept) {
    TempFolder folder;
    const std::string large = folder.Write("large.xml", std::string(200000, 'L'));
    const std::string small = folder.Write("small.xml", "small");
    const std::string empty = folder.Write("empty.xml", "");
    TFileText file;
    // The order matters: the longest text comes first, so a shorter one that failed to cut the
    // buffer would show the rest of it.
    ReadFileTextInto(large, file);
    EXPECT_EQ(file.Text, std::string(200000, 'L'));
    ReadFileTextInto(small, file);
    EXPECT_EQ(file.Name, small);
    EXPECT_EQ(file.Text, "small");
    EXPECT_EQ(file.Error, "");
    ReadFileTextInto(empty, file);
    EXPECT_EQ(file.Text, "");
    EXPECT_EQ(file.Error, "");
    // A file that tells no size is read until its end.
    ReadFileTextInto("/proc/self/status", file);
    // Linux reports size 0 for files in /proc, so the size alone would make this one look empty.
    EXPECT_EQ(file.Error, "");
    EXPECT_NE(file.Text.find("Name:"), std::string::npos);
    EXPECT_EQ(file.Text.back(), '\n');
}

TEST(ReportFileRead, ErrorsAsReadFileTextWordsThem) {
    TempFolder folder;
    const std::string fifo = folder / "fifo.xml";
    // Opening a pipe for reading waits until a writer comes, and none does here; a read that
    // waited would hang the test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string cases[] = {folder / "missing.xml", folder.Path().string(), fifo,
                                 folder / "missing/r.xml"};
    TFileText file;
    for (const std::string& name : cases) {
        // A failed read must clear the old text as well as set the error.
        file.Text = "left from before";
        ReadFileTextInto(name, file);
        const TFileText expected = ReadFileText(name);
        EXPECT_EQ(file.Error, expected.Error) << name;
        EXPECT_NE(file.Error, "") << name;
        EXPECT_EQ(file.Text, "") << name;
    }
}

}  // namespace
