// The personal details of this Linux system, and a salt only its owner can read.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "AnsiCodePage.h"
#include "KeptReports.h"
#include "PersonalDetails.h"
#include "ScopedEnv.h"
#include "SystemInfo.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

// A folder of the test's own; Folder / "name" is a path in it.
class TScratchFolder {
public:
    // The name is appended after a slash without any check, so an empty name gives the folder's
    // own path with a trailing slash; the last test uses that.
    std::string operator/(const std::string& name) const { return folder_.Path() + "/" + name; }

private:
    TTempFolder folder_{"orb-personal-posix-"};
};

// Sets the file-creation mask for its lifetime.
class TScopedUmask {
public:
    // umask returns the mask it replaces, which the destructor puts back. The mask belongs to the
    // whole process, so a copy that restored it a second time could undo a later change.
    explicit TScopedUmask(mode_t mask) : previous_(::umask(mask)) {}
    ~TScopedUmask() { ::umask(previous_); }
    TScopedUmask(const TScopedUmask&) = delete;
    TScopedUmask& operator=(const TScopedUmask&) = delete;

private:
    mode_t previous_;
};

// The file type bits are cut off, leaving the permission, set-id and sticky bits. A failed stat is
// a non-fatal failure, and the zeroed structure then gives mode 0.
mode_t ModeOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

TEST(PersonalDetailsPosixTest, TheHomeFolderIsComparedInTheCodePageOfTheValues) {
    TScratchFolder folder;
    TAnsiCodePageOverride polish(1250);
    // "zażółć" as the host names the folder, in UTF-8, and as a value holds it, in 1250.
    const std::string home = folder / "za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87";
    const std::string inCodePage = folder / "za\xBF\xF3\xB3\xE6";
    TScopedEnv homeVariable("HOME", home);
    const TPersonalDetails details = CurrentPersonalDetails();
    EXPECT_EQ(details.HomeFolder, inCodePage);
    EXPECT_EQ(details.ComputerName, ComputerName());
    // The filter gets the home folder in code page 1250, the same bytes the values hold; the UTF-8
    // spelling would not match them. Only the home part becomes "~", and a trailing slash stays.
    const TPersonalDetailsFilter filter(details, "00112233445566778899aabbccddeeff");
    EXPECT_EQ(filter.FilterValue(inCodePage + "/.wine/drive_c/windows"), "~/.wine/drive_c/windows");
    EXPECT_EQ(filter.FilterValue(inCodePage + "/tmp/"), "~/tmp/");
}

TEST(PersonalDetailsPosixTest, TheSaltIsTheOwnersAloneWhateverTheMask) {
    // Mask 0 removes no permission bits and 077 removes all those of group and others, yet the
    // modes must come out equal. A fresh folder each round means the salt is created under each
    // mask.
    for (const mode_t mask : {mode_t(0), mode_t(022), mode_t(077)}) {
        TScratchFolder folder;
        TScopedUmask umask(mask);
        const std::string settings = folder / "config/Orbanel";
        const TPersonalSalt salt = LoadPersonalSalt(settings);
        ASSERT_TRUE(salt.Kept()) << salt.Error.message();
        EXPECT_EQ(ModeOf(salt.FileName), mode_t(0600)) << mask;
        EXPECT_EQ(ModeOf(settings), mode_t(0700)) << mask;
        EXPECT_EQ(ModeOf(folder / "config"), mode_t(0700)) << mask;
    }
}

TEST(PersonalDetailsPosixTest, ASaltWrittenOpenToOthersIsClosedAndKept) {
    TScratchFolder folder;
    const std::string settings = folder / "Orbanel";
    fs::create_directories(settings);
    const std::string name = settings + "/report-salt";
    // The temporary stream closes at the end of this statement, so the salt is on disk before its
    // mode is changed and it is loaded.
    std::ofstream(name) << "00112233445566778899aabbccddeeff\n";
    ::chmod(name.c_str(), 0644);
    ::chmod(settings.c_str(), 0755);
    EXPECT_EQ(LoadPersonalSalt(settings).Value, "00112233445566778899aabbccddeeff");
    EXPECT_EQ(ModeOf(name), mode_t(0600));
    EXPECT_EQ(ModeOf(settings), mode_t(0700));
}

TEST(PersonalDetailsPosixTest, ARelativeOrMissingHomeMakesNoFolder) {
    TScratchFolder folder;
    const fs::path before = fs::current_path();
    // A folder made from the relative HOME would land in the working directory, so that is moved
    // to the scratch folder, where the emptiness check sees it.
    fs::current_path(folder / "");
    for (const std::optional<std::string>& value :
         {std::optional<std::string>("home"), std::optional<std::string>()}) {
        TScopedEnv home("HOME", value);
        // With this variable unset, only HOME can supply a settings folder.
        TScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
        const TPersonalSalt salt = LoadPersonalSalt(ProductSettingsFolder());
        // A salt that could not be stored still has a usable value of 32 characters.
        EXPECT_FALSE(salt.Kept());
        EXPECT_EQ(salt.Value.size(), 32u);
    }
    EXPECT_TRUE(fs::is_empty(folder / ""));
    fs::current_path(before);
}

}  // namespace
