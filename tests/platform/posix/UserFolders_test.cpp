// The user's folders follow HOME and the XDG variables, as the environment holds them.

#include "UserFolders.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "AnsiCodePage.h"
#include "FileSystem.h"
#include "HostTreeFixture.h"

namespace {

using TOptText = std::optional<std::string>;

// Runs a table of environments through the three lookups. It fixes that trailing slashes are
// dropped, that an absolute XDG variable wins over the home folder, and that the root home gives
// "/.config" and not "//.config".
TEST(UserFoldersTest, TheXdgVariablesAndTheHomeFolderDecide) {
    struct Case {
        TOptText home, config, data;
        std::string wantHome, wantSettings, wantData;
    };
    const Case cases[] = {
        {"/home/alice", std::nullopt, std::nullopt, "/home/alice", "/home/alice/.config",
         "/home/alice/.local/share"},
        {"/home/bob//", std::nullopt, std::nullopt, "/home/bob", "/home/bob/.config",
         "/home/bob/.local/share"},
        {"/home/alice", "/srv/conf/", "/srv/data", "/home/alice", "/srv/conf", "/srv/data"},
        // Relative and empty variables do not count.
        {"/home/alice", "conf", "", "/home/alice", "/home/alice/.config",
         "/home/alice/.local/share"},
        {"/", std::nullopt, std::nullopt, "/", "/.config", "/.local/share"},
        // A relative home names no place of the user's: nothing is made under the current folder.
        {"alice", std::nullopt, std::nullopt, "alice", "", ""},
        {"./home/alice", "/srv/conf", std::nullopt, "./home/alice", "/srv/conf", ""},
    };
    for (const Case& c : cases) {
        // The settings and data lookups depend on HOME as well as on their own variable, so the
        // three are set together for each case and stay in force until its checks are done.
        TScopedEnv home("HOME", c.home);
        TScopedEnv config("XDG_CONFIG_HOME", c.config);
        TScopedEnv data("XDG_DATA_HOME", c.data);
        EXPECT_EQ(UserHomeFolder(), c.wantHome) << *c.home;
        EXPECT_EQ(UserSettingsFolder(), c.wantSettings) << *c.home;
        EXPECT_EQ(UserDataFolder(), c.wantData) << *c.home;
    }
    EXPECT_EQ(UserHomeFolderToken(), "~");
}

TEST(UserFoldersTest, TheHomeFolderAsTextIsConvertedFromUtf8) {
    TAnsiCodePageOverride polish(1250);
    TScopedEnv home("HOME", "/home/za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87");
    // The home folder stays in the file system's own bytes, and only HostPathText converts. The
    // eight UTF-8 bytes after "za" become the four bytes BF F3 B3 E6 of code page 1250.
    EXPECT_EQ(UserHomeFolder(), "/home/za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87");
    EXPECT_EQ(HostPathText(UserHomeFolder()), "/home/za\xBF\xF3\xB3\xE6");
}

TEST(UserFoldersTest, WithoutHomeTheAccountsFolderIsTheHomeButNoBaseFolder) {
    // An empty HOME must behave like an unset one.
    for (const TOptText& value : {TOptText(std::nullopt), TOptText("")}) {
        TScopedEnv home("HOME", value);
        TScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
        const std::string folder = UserHomeFolder();
        ASSERT_FALSE(folder.empty());
        // The account's folder differs between machines, so only its being an absolute path can be
        // checked.
        EXPECT_EQ(folder[0], '/') << folder;
        EXPECT_EQ(UserSettingsFolder(), "");
        // Without HOME an absolute XDG variable still gives its folder.
        TScopedEnv data("XDG_DATA_HOME", "/srv/data");
        EXPECT_EQ(UserDataFolder(), "/srv/data");
    }
}

}  // namespace
