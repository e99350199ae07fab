/*
 * Tests size lookup and whole-file replacement on real files, in a fresh temporary folder for each
 * test. GetFileSize64 takes a name or a pattern and gives -1 when it finds nothing or finds a
 * folder. WriteFileReplacing puts new content under a name without touching the old file's bytes,
 * and on failure names the step that failed. SetUp must have made the folder before Path and Write
 * are used; TearDown removes it with everything inside.
 */
#include "KvFileUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class KvFileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        // create_directory gives false for a folder that already exists, so a name already taken
        // leads to another attempt. dir_ is set only for a folder created here, which keeps
        // TearDown from deleting one that belongs to something else.
        for (int attempt = 0; attempt < 100 && dir_.empty(); ++attempt) {
            const fs::path candidate =
                fs::temp_directory_path() / ("orb-filesize-" + std::to_string(random()));
            if (fs::create_directory(candidate)) dir_ = candidate.string();
        }
        ASSERT_FALSE(dir_.empty());
    }
    void TearDown() override {
        // The overload with an error code does not throw, so a file that cannot be removed does
        // not fail the test.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    std::string Path(const std::string& name) const { return dir_ + "/" + name; }
    void Write(const std::string& name, std::size_t size) {
        // Makes the folders in between, so that names such as "sub/inner.txt" work.
        fs::create_directories(fs::path(Path(name)).parent_path());
        std::ofstream(Path(name), std::ios::binary) << std::string(size, 'x');
    }

    std::string dir_;
};

}  // namespace

TEST_F(KvFileUtilsTest, SizeOfFilesFoldersAndPatterns) {
    Write("empty.txt", 0);
    Write("data.bin", 5);
    Write("b.log", 2);
    Write("a.log", 1);
    Write("Notes", 9);
    Write("sub/inner.txt", 3);
    Write("logs/z.log", 4);
    std::error_code noLinks;  // a system without symbolic links skips that case
    // The target "gone.txt" is never written, so the link leads nowhere and has to count as
    // missing.
    fs::create_symlink(Path("gone.txt"), Path("dangling.txt"), noLinks);

    struct Case {
        const char* name;
        int64_t size;
    };
    // The files all differ in size, so the number also tells which one was matched: "?.LOG" gives
    // 1 and therefore found a.log, not b.log with its 2 bytes.
    const Case cases[] = {
        {"empty.txt", 0},    {"data.bin", 5},
        {"sub", -1},   // a folder
        {"sub/", -1},  // no file name
        {"missing.txt", -1}, {"dangling.txt", -1},
        {"DATA.BIN", 5},                  // letters compared without case
        {"*.log", 1},                     // the first match in name order: a.log
        {"?.LOG", 1},        {"l*", -1},  // the folder "logs" comes first
        {"Notes.*", 9},                   // "name.*" also finds the name without an extension
        {"*.xyz", -1},       {"sub\\inner.txt", 3},  // a Windows-style relative path
    };
    for (const auto& c : cases) {
        if (noLinks && std::string(c.name) == "dangling.txt") continue;
        EXPECT_EQ(GetFileSize64(Path(c.name)), c.size) << c.name;
    }
}

TEST_F(KvFileUtilsTest, SizesBeyond32BitsAreKept) {
    // This is 5368709127. Cut to 32 bits it would come out as 1073741831, so a lost upper half
    // cannot go unnoticed.
    const int64_t size = (int64_t{5} << 30) + 7;
    // resize_file needs an existing file; the temporary stream creates an empty one and closes it
    // at the end of the statement.
    std::ofstream(Path("big.bin"), std::ios::binary).flush();
    fs::resize_file(Path("big.bin"), size);  // sparse where the file system allows
    EXPECT_EQ(GetFileSize64(Path("big.bin")), size);
}

TEST_F(KvFileUtilsTest, NameWithoutFolderIsLookedUpInTheCurrentFolder) {
    Write("here.txt", 6);
    const fs::path previous = fs::current_path();
    // The current folder belongs to the whole process. It must be set back before TearDown removes
    // this folder, and the checks in between are EXPECT, which do not leave the test early.
    fs::current_path(dir_);
    EXPECT_EQ(GetFileSize64("here.txt"), 6);
    EXPECT_EQ(GetFileSize64("h*.txt"), 6);
    EXPECT_EQ(GetFileSize64(""), -1);
    fs::current_path(previous);
}

TEST_F(KvFileUtilsTest, WriteFileReplacingWritesTheBytesAndLeavesNothingBeside) {
    // The explicit length of 8 keeps the zero byte, which would otherwise end the literal. The
    // line break and the byte 0xFF show that nothing is translated on the way to disk.
    const std::string text = std::string("line\r\n\0\xff", 8) + std::string(70000, 'z');
    struct Case {
        const char* name;
        const char* before;  // an existing file's content, or none
    };
    const Case cases[] = {{"new.xml", nullptr}, {"old.xml", "an older and longer text"},
                          {"empty.xml", ""}};
    for (const auto& c : cases) {
        if (c.before) std::ofstream(Path(c.name), std::ios::binary) << c.before;
        const TFileReplaceResult result = WriteFileReplacing(Path(c.name), text);
        EXPECT_TRUE(result) << c.name << ": " << result.Error.message();
        std::ifstream file(Path(c.name), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), text) << c.name;
    }
    // One file for each of the three cases; a leftover helper file would raise the count.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_)) ++files;
    EXPECT_EQ(files, 3);
}

TEST_F(KvFileUtilsTest, WriteFileReplacingNeverTruncatesTheFileThatWasThere) {
    Write("report.xml", 10);
    // A second name of the old file sees any write made into it in place.
    std::error_code noLinks;
    // Both names now lead to the same file. Writing in place would shrink it to 3 bytes under
    // both, whereas a new file under the first name leaves the second at 10.
    fs::create_hard_link(Path("report.xml"), Path("second-name"), noLinks);
    if (noLinks) GTEST_SKIP() << "no hard links here: " << noLinks.message();
    EXPECT_TRUE(WriteFileReplacing(Path("report.xml"), "new"));
    EXPECT_EQ(GetFileSize64(Path("report.xml")), 3);
    EXPECT_EQ(GetFileSize64(Path("second-name")), 10);
}

TEST_F(KvFileUtilsTest, WriteFileReplacingFailuresNameTheStepAndKeepWhatWasThere) {
    Write("plain", 4);
    Write("folder/inside.txt", 2);
    struct Case {
        const char* name;
        TFileReplaceResult::TStep failed;
    };
    // For "folder" the text itself can be written and only putting it under that name fails, so
    // the step reported is Replace and not Write.
    const Case cases[] = {
        {"missing/report.xml", TFileReplaceResult::Write},  // no such folder
        {"plain/report.xml", TFileReplaceResult::Write},    // a file where a folder should be
        {"folder", TFileReplaceResult::Replace},            // a folder cannot be replaced
    };
    for (const auto& c : cases) {
        const TFileReplaceResult result = WriteFileReplacing(Path(c.name), "text");
        EXPECT_FALSE(result) << c.name;
        EXPECT_EQ(result.Failed, c.failed) << c.name;
        EXPECT_TRUE(result.Error) << c.name;
    }
    EXPECT_EQ(GetFileSize64(Path("plain")), 4);
    EXPECT_EQ(GetFileSize64(Path("folder/inside.txt")), 2);
    // The complete listing shows that a failed call leaves no partly written file next to the
    // target.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_))
        names.push_back(entry.path().filename().string());
    // directory_iterator promises no order, so the names are sorted before the comparison.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"folder", "plain"}));
}
