/*
 * Checks that ReadFilesAhead hands files to its callback in the order given, with a failed read
 * reported in the file's Error and not as an exception. It also checks that an exception thrown by
 * the callback ends the reading and reaches the caller.
 */
#include "FileReadAhead.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "ReportFolder.h"

namespace {

TEST(FileReadAhead, HandsOverEveryFileInOrderWithItsError) {
    TempFolder folder;
    std::vector<std::string> files;
    // More files than are read ahead, so that the reader waits for the user.
    for (int i = 0; i < 300; ++i)
        files.push_back(folder.Write(std::to_string(i) + ".xml", std::string(i, 'x')));
    // Inserted among good files, so a failure must neither stop the reading nor shift the texts
    // that follow.
    files.insert(files.begin() + 7, folder / "missing.xml");
    files.push_back(folder.Path().string());
    std::vector<std::string> seen;
    ReadFilesAhead(files, [&](const TFileText& file) {
        seen.push_back(file.Name);
        if (file.Name == folder / "missing.xml") {
            EXPECT_EQ(file.Error.rfind("cannot read the file (", 0), 0u) << file.Error;
        } else if (file.Name == folder.Path().string()) {
            EXPECT_EQ(file.Error, "cannot read the file (it is a folder)");
        } else {
            EXPECT_EQ(file.Error, "");
            // A file's name gives its length: stoi reads 12 from "12.xml" and stops at the dot, so
            // twelve characters are expected.
            EXPECT_EQ(
                file.Text,
                std::string(std::stoi(file.Name.substr(folder.Path().string().size() + 1)), 'x'));
        }
    });
    EXPECT_EQ(seen, files);
}

TEST(FileReadAhead, AnExceptionOfTheUserStopsTheReading) {
    TempFolder folder;
    // One file named a thousand times leaves plenty unread when the third call throws.
    const std::vector<std::string> files(1000, folder.Write("r.xml", "text"));
    int used = 0;
    EXPECT_THROW(ReadFilesAhead(files,
                                [&](const TFileText&) {
                                    if (++used == 3) throw std::runtime_error("stop");
                                }),
                 std::runtime_error);
    EXPECT_EQ(used, 3);
    // An empty list returns without calling back.
    ReadFilesAhead({}, [&](const TFileText&) { ++used; });
    EXPECT_EQ(used, 3);
}

}  // namespace
