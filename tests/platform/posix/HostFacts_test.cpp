/*
 * Checks what is reported about the computer, its user, its time zone and its folders. Most tests
 * fix the input first, through an environment variable, a code page override or a text passed in,
 * and compare the answer with a known value. The scoped objects hold their setting only while they
 * live, so each query has to run inside the block of its object. The names of the real computer
 * and user differ from host to host, so for those only limits are checked.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "AnsiCodePage.h"
#include "HostTreeFixture.h"
#include "SystemInfo.h"
#include "WinePrefixFixture.h"
#include "posix/HostFiles.h"
#include "posix/HostNames.h"

TEST(HostNames, HostNamesAsWindowsComputerNames) {
    const struct {
        const char* Host;
        const char* Expected;
    } cases[] = {
        {"build-box", "BUILD-BOX"},
        {"laptop.office.example.org", "LAPTOP"},
        {"a-very-long-host-name-indeed", "A-VERY-LONG-HOS"},
    };
    // Only the part before the first dot counts, in capitals and cut to 15 characters:
    // "a-very-long-host-name-indeed" stops after "A-VERY-LONG-HOS".
    for (const auto& c : cases) EXPECT_EQ(hostinfo::NetBiosName(c.Host), c.Expected) << c.Host;
}

TEST(HostNames, NamesOfThisComputerAndUser) {
    const std::string computer = ComputerName();
    EXPECT_FALSE(computer.empty());
    EXPECT_LE(computer.size(), 15u);
    EXPECT_EQ(computer.find('.'), std::string::npos);
    const std::string user = CurrentUserName();
    EXPECT_FALSE(user.empty());
    EXPECT_LE(user.size(), 62u);
    EXPECT_TRUE(PlusAvailable());
}

// The bias is the minutes to add to standard time to reach UTC, so zones east of Greenwich are
// negative: Chatham, at 12:45 ahead, gives -(12 * 60 + 45) = -765.
TEST(TimeZone, BiasOfStandardTimeWhateverTheSeason) {
    const struct {
        const char* Zone;
        int32_t Bias;
    } cases[] = {
        {"UTC0", 0},
        {"CET-1CEST,M3.5.0,M10.5.0/3", -60},
        {"EST5EDT,M3.2.0,M11.1.0", 300},
        {"IST-5:30", -330},
        // Southern hemisphere: January is summer time.
        {"AEST-10AEDT,M10.1.0,M4.1.0/3", -600},
        {"NZST-12NZDT,M9.5.0,M4.1.0/3", -720},
        // Zones of the tz database. Dublin's data marks winter as its daylight period.
        {"Europe/Dublin", 0},
        {"Europe/London", 0},
        {"Europe/Lisbon", 0},
        {"Australia/Sydney", -600},
        {"America/New_York", 300},
        {"Asia/Kolkata", -330},
        {"Pacific/Chatham", -765},
    };
    for (const auto& c : cases) {
        TScopedEnv zone("TZ", std::string(c.Zone));
        EXPECT_EQ(TimeZoneBias(), c.Bias) << c.Zone;
    }
    // The last row's TZ is out of scope here, but the C library keeps the zone it read last.
    // Reading the variable again stops that zone from leaking into later tests.
    tzset();
}

TEST(Folders, TemporaryFolderEndsWithItsSeparator) {
    {
        TScopedEnv tmp("TMPDIR", std::string("/var/tmp/work"));
        EXPECT_EQ(TempFolder(), "/var/tmp/work/");
    }
    {
        TScopedEnv tmp("TMPDIR", std::string("/scratch/"));
        EXPECT_EQ(TempFolder(), "/scratch/");
    }
    TScopedEnv tmp("TMPDIR", std::nullopt);
    EXPECT_EQ(TempFolder(), "/tmp/");
}

// The letter ł is the byte B3 in code page 1250 and has no place in 1252, where a question mark
// stands in for it.
TEST(Folders, HostNamesComeInTheCodePageInUse) {
    TScopedEnv tmp("TMPDIR", std::string("/home/\xC5\x82ucja/tmp"));  // "łucja" in UTF-8
    {
        TAnsiCodePageOverride polish(1250);
        EXPECT_EQ(TempFolder(), "/home/\xB3ucja/tmp/");
    }
    TAnsiCodePageOverride western(1252);
    EXPECT_EQ(TempFolder(), "/home/?ucja/tmp/");
}

TEST(Folders, WindowsFoldersOfTheWinePrefix) {
    EXPECT_EQ(WindowsFolder(NoWinePrefix()), "");
    EXPECT_EQ(SystemFolder(NoWinePrefix()), "");
    TWinePrefixFixture prefix;
    prefix.Write();
    // Compares the files themselves and not the spelling, so a path that reaches the same folder
    // through a link also passes.
    const auto same = [](const std::string& a, const std::string& b) {
        return std::filesystem::equivalent(a, b);
    };
    const std::string windows = WindowsFolder(prefix.Roots());
    const std::string system = SystemFolder(prefix.Roots());
    EXPECT_TRUE(same(windows, prefix.DriveC() + "/windows")) << windows;
    EXPECT_TRUE(same(system, prefix.DriveC() + "/windows/system32")) << system;
}

TEST(HostFiles, ShellAssignments) {
    // AB must be taken for neither A nor B, and $x stays as written because nothing is expanded. E
    // is assigned an empty value, which differs from F, which is not assigned at all.
    const std::string text =
        "# comment\nexport A=plain\nB=\"double \\\"quoted\\\" $x\"\nC='single # kept'\n"
        "D=value # trailing comment\nE=\nAB=wrong\n";
    EXPECT_EQ(hostinfo::ShellAssignment(text, "A"), "plain");
    EXPECT_EQ(hostinfo::ShellAssignment(text, "B"), "double \"quoted\" $x");
    EXPECT_EQ(hostinfo::ShellAssignment(text, "C"), "single # kept");
    EXPECT_EQ(hostinfo::ShellAssignment(text, "D"), "value");
    EXPECT_EQ(hostinfo::ShellAssignment(text, "E"), "");
    EXPECT_FALSE(hostinfo::ShellAssignment(text, "F").has_value());
}
