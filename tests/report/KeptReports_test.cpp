/*
 * Checks how reports are kept as files in a folder and how a note beside a copy tells what became
 * of it. Keeping a report makes the folder if needed, picks a file name from the identifier and
 * returns that name, by which the delivery is then recorded and looked up. The tests share a
 * fixture that gives each of them a fresh temporary folder, and they read the files back directly,
 * so names, contents and untouched neighbours are compared with what is really on disk.
 */
#include "KeptReports.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace {

class KeptReportsTest : public ::testing::Test {
protected:
    // The random number keeps tests that run at the same time out of each other's folders.
    KeptReportsTest()
        : root(fs::temp_directory_path() / ("orb-kept-" + std::to_string(std::random_device{}()))) {
        fs::create_directories(root);
    }
    ~KeptReportsTest() override {
        // With an error code remove_all reports a failed removal there instead of throwing, which
        // a destructor must not do.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    std::string In(const std::string& name) const { return (root / name).string(); }
    // A file that cannot be opened reads as an empty string, just like an empty file. Binary mode
    // keeps "\r\n" as written.
    static std::string ReadFile(const std::string& name) {
        std::ifstream file(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    fs::path root;
};

TEST_F(KeptReportsTest, TheReportGoesToItsRidFileInANewFolder) {
    const std::string folder = In("data/Orbanel/Reports");
    const TKeptReport kept = KeepReport(folder, "3FA9C", "<FeedbackReport/>\r\n");
    ASSERT_TRUE(kept.Result) << kept.Result.Error.message();
    EXPECT_EQ(fs::path(kept.FileName), fs::path(folder) / "rid_3FA9C.xml");
    EXPECT_EQ(ReadFile(kept.FileName), "<FeedbackReport/>\r\n");
    // A new copy has this state before any delivery is recorded.
    EXPECT_EQ(KeptDeliveryOf(kept.FileName), "shown and copied");
    // A later report of the same identifier never replaces an earlier copy; another report gets
    // a file of its own.
    std::ofstream(kept.FileName, std::ios::binary) << std::string(10000, 'o');
    // The first copy was just overwritten with other text, so a write to the same name would be
    // noticed. The taken name moves this report to "-2" and the next one to "-3".
    const TKeptReport second = KeepReport(folder, "3FA9C", "second");
    ASSERT_TRUE(second.Result);
    EXPECT_EQ(fs::path(second.FileName), fs::path(folder) / "rid_3FA9C-2.xml");
    EXPECT_EQ(ReadFile(second.FileName), "second");
    EXPECT_EQ(ReadFile(kept.FileName), std::string(10000, 'o'));
    EXPECT_EQ(fs::path(KeepReport(folder, "3FA9C", "third").FileName),
              fs::path(folder) / "rid_3FA9C-3.xml");
    ASSERT_TRUE(KeepReport(folder, "00A17", "other").Result);
    int files = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        files += entry.path().extension() == ".xml";
    // Three copies of 3FA9C and one of 00A17. Only ".xml" files count, so that other files in the
    // folder do not disturb the sum.
    EXPECT_EQ(files, 4);
}

TEST_F(KeptReportsTest, EachCopySaysWhatBecameOfItsReport) {
    const std::string folder = In("Reports");
    const TKeptReport first = KeepReport(folder, "AAAAA", "a");
    const TKeptReport second = KeepReport(folder, "AAAAA", "b");
    ASSERT_TRUE(first.Result && second.Result);
    // A false result means that the note was written. It belongs to one file name, so the first
    // copy of the same identifier keeps its state.
    EXPECT_FALSE(RecordKeptDelivery(second.FileName, TKeptDelivery::HandedToMailProgram));
    EXPECT_EQ(KeptDeliveryOf(first.FileName), "shown and copied");
    EXPECT_EQ(KeptDeliveryOf(second.FileName), "handed to the mail program");
    EXPECT_EQ(ReadFile(KeptDeliveryFileName(second.FileName)), "handed to the mail program\r\n");
    // A file without a note gives an empty text, not an error.
    EXPECT_EQ(KeptDeliveryOf(In("received.xml")), "");
}

TEST_F(KeptReportsTest, AFolderThatCannotBeMadeIsAFailedWrite) {
    std::ofstream(In("plain"), std::ios::binary) << "a file, not a folder";
    // Three ways to have no folder: the name is taken by a file, its parent is a file, or no name
    // is given. They must all end as a failed write with an error set.
    for (const std::string& folder : {In("plain"), In("plain/Reports"), std::string()}) {
        const TKeptReport kept = KeepReport(folder, "3FA9C", "text");
        EXPECT_FALSE(kept.Result) << folder;
        EXPECT_EQ(kept.Result.Failed, TFileReplaceResult::Write) << folder;
        EXPECT_TRUE(kept.Result.Error) << folder;
    }
    EXPECT_EQ(ReadFile(In("plain")), "a file, not a folder");
}

}  // namespace
