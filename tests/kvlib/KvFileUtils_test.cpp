#include "KvFileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace {

class KvFileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        for (int attempt = 0; attempt < 100 && dir_.empty(); ++attempt) {
            const fs::path candidate =
                fs::temp_directory_path() / ("orb-filesize-" + std::to_string(random()));
            if (fs::create_directory(candidate)) dir_ = candidate.string();
        }
        ASSERT_FALSE(dir_.empty());
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    std::string Path(const std::string& name) const { return dir_ + "/" + name; }
    void Write(const std::string& name, std::size_t size) {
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
    fs::create_symlink(Path("gone.txt"), Path("dangling.txt"), noLinks);

    struct Case {
        const char* name;
        int64_t size;
    };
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
    const int64_t size = (int64_t{5} << 30) + 7;
    std::ofstream(Path("big.bin"), std::ios::binary).flush();
    fs::resize_file(Path("big.bin"), size);  // sparse where the file system allows
    EXPECT_EQ(GetFileSize64(Path("big.bin")), size);
}

TEST_F(KvFileUtilsTest, NameWithoutFolderIsLookedUpInTheCurrentFolder) {
    Write("here.txt", 6);
    const fs::path previous = fs::current_path();
    fs::current_path(dir_);
    EXPECT_EQ(GetFileSize64("here.txt"), 6);
    EXPECT_EQ(GetFileSize64("h*.txt"), 6);
    EXPECT_EQ(GetFileSize64(""), -1);
    fs::current_path(previous);
}
