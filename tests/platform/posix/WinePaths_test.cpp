// The Wine prefix and Windows paths mapped to host files (Linux back end).
#ifndef _WIN32

#include "WinePaths.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "AnsiCodePage.h"
#include "WinePrefixFixture.h"

namespace fs = std::filesystem;

namespace {

// Sets an environment variable for a scope and puts the old value back.
class TEnvVar {
public:
    // Keeps the name's pointer without copying it, so the text must outlive the object; the tests
    // pass literals.
    TEnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~TEnvVar() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

bool IsFile(const std::string& path) {
    return fs::is_regular_file(path);
}

}  // namespace

TEST(WinePrefix, PrefixOfTheRootsWins) {
    TWinePrefixFixture prefix;
    // Names a folder that does not exist, so a lookup that preferred the variable would give no
    // prefix instead of the fixture's.
    TEnvVar env("WINEPREFIX", "/nonexistent/env-prefix");
    EXPECT_EQ(WinePrefix(prefix.Roots()), prefix.Path());
}

TEST(WinePrefix, TrailingSlashesAreDropped) {
    TWinePrefixFixture prefix;
    THostRoots roots;
    roots.WinePrefix = prefix.Path() + "//";
    EXPECT_EQ(WinePrefix(roots), prefix.Path());
}

TEST(WinePrefix, MissingFolderIsNoPrefix) {
    EXPECT_FALSE(WinePrefix(NoWinePrefix()).has_value());
    THostRoots empty;
    empty.WinePrefix = "";
    EXPECT_FALSE(WinePrefix(empty).has_value());
}

TEST(WinePrefix, EnvironmentVariableThenHome) {
    TWinePrefixFixture prefix;
    {
        // Called without roots, WinePrefix takes the folder from the environment.
        TEnvVar env("WINEPREFIX", prefix.Path().c_str());
        EXPECT_EQ(WinePrefix(), prefix.Path());
    }
    {
        // An empty WINEPREFIX counts as unset: ~/.wine.
        TEnvVar env("WINEPREFIX", "");
        // The drive_c folder stands in as a home that has no .wine yet. The first call therefore
        // finds nothing, and creating the folder is all that changes the second answer.
        TEnvVar home("HOME", prefix.DriveC().c_str());
        EXPECT_FALSE(WinePrefix().has_value());
        fs::create_directory(prefix.DriveC() + "/.wine");
        EXPECT_EQ(WinePrefix(), prefix.DriveC() + "/.wine");
    }
    {
        // A variable that is set but names a missing folder gives no prefix. HOME has its old
        // value again by now.
        TEnvVar env("WINEPREFIX", "/nonexistent/env-prefix");
        EXPECT_FALSE(WinePrefix().has_value());
    }
}

class WinePathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // AddFile returns the host path of the new file, kept to compare with what the mapping
        // finds.
        fbserver_ =
            prefix_.AddFile(R"(C:\Program Files\Firebird\Firebird_2_5\bin\fbserver.exe)", "MZ");
        prefix_.Write();
        // Expected paths start at the drive link, because the mapping keeps the link in its result
        // and does not resolve it to drive_c.
        drive_ = prefix_.Path() + "/dosdevices/c:";
    }

    std::string Host(const std::string& windowsPath) const {
        return HostPathOf(windowsPath, prefix_.Roots());
    }

    TWinePrefixFixture prefix_;
    std::string fbserver_;
    std::string drive_;
};

TEST_F(WinePathsTest, DrivePathsGoThroughTheDriveLink) {
    const std::string host = Host(R"(C:\Program Files\Firebird\Firebird_2_5\bin\fbserver.exe)");
    EXPECT_EQ(host, drive_ + "/Program Files/Firebird/Firebird_2_5/bin/fbserver.exe");
    EXPECT_TRUE(IsFile(host));
    // The texts differ, one through dosdevices/c: and one through drive_c, so identity is checked
    // on the file system.
    EXPECT_TRUE(fs::equivalent(host, fbserver_));
    EXPECT_TRUE(fs::equivalent(
        host, prefix_.DriveC() + "/Program Files/Firebird/Firebird_2_5/bin/fbserver.exe"));
    EXPECT_EQ(Host(R"(c:\Program Files\Firebird\Firebird_2_5\bin\fbserver.exe)"), host);
    EXPECT_EQ(Host("C:/Program Files/Firebird/Firebird_2_5/bin/fbserver.exe"), host);
}

TEST_F(WinePathsTest, NamesAreMatchedWithoutCase) {
    // Each folder name is replaced by its spelling on disk, so the result can be opened on a file
    // system that tells letter case apart.
    const std::string host = Host(R"(C:\PROGRAM FILES\firebird\FIREBIRD_2_5\Bin\FBServer.EXE)");
    EXPECT_EQ(host, drive_ + "/Program Files/Firebird/Firebird_2_5/bin/fbserver.exe");
    EXPECT_TRUE(IsFile(host));
    EXPECT_EQ(Host(R"(C:\WINDOWS\System32)"), drive_ + "/windows/system32");
}

TEST_F(WinePathsTest, AnExactNameComesFirst) {
    // These three differ in letter case alone. In byte order they are ORB, Orb, oRb, as capitals
    // come before small letters. A request for "orb" equals none of them and so gets ORB.
    prefix_.AddFolder(R"(C:\Data\Orb)");
    prefix_.AddFolder(R"(C:\Data\ORB)");
    prefix_.AddFolder(R"(C:\Data\oRb)");
    EXPECT_EQ(Host(R"(C:\Data\ORB)"), drive_ + "/Data/ORB");
    EXPECT_EQ(Host(R"(C:\Data\oRb)"), drive_ + "/Data/oRb");
    // Several names match without case: the first in byte order.
    EXPECT_EQ(Host(R"(C:\Data\orb)"), drive_ + "/Data/ORB");
}

TEST_F(WinePathsTest, MissingNamesStayAsWritten) {
    // Spelling is corrected up to the first name that is missing: "program files" becomes "Program
    // Files", but BIN below NoSuch has nothing to be matched with and stays.
    EXPECT_EQ(Host(R"(C:\program files\Firebird\NoSuch\BIN\fbserver.exe)"),
              drive_ + "/Program Files/Firebird/NoSuch/BIN/fbserver.exe");
    EXPECT_FALSE(fs::exists(Host(R"(C:\program files\Firebird\NoSuch\BIN\fbserver.exe)")));
    // A file cannot have anything below it.
    EXPECT_EQ(Host(R"(C:\Program Files\Firebird\Firebird_2_5\bin\FBSERVER.EXE\x)"),
              drive_ + "/Program Files/Firebird/Firebird_2_5/bin/fbserver.exe/x");
}

TEST_F(WinePathsTest, DotsSeparatorsAndTheRoot) {
    EXPECT_EQ(
        Host(R"(C:\Program Files\.\Firebird\..\Firebird\Firebird_2_5\bin\..\bin\fbserver.exe)"),
        drive_ + "/Program Files/Firebird/Firebird_2_5/bin/fbserver.exe");
    // Going up from the root stays at the root, so a path cannot leave its drive this way.
    EXPECT_EQ(Host(R"(C:\..\..\windows)"), drive_ + "/windows");
    // Doubled separators become one, but a separator at the end is kept.
    EXPECT_EQ(Host(R"(C:\Program Files\\Firebird\)"), drive_ + "/Program Files/Firebird/");
    EXPECT_EQ(Host(R"(C:\)"), drive_ + "/");
    EXPECT_EQ(Host("C:"), drive_ + "/");
    // Without a separator after the colon the path still counts from the drive's root.
    EXPECT_EQ(Host(R"(C:windows)"), drive_ + "/windows");
}

TEST_F(WinePathsTest, NamesInTheCodePageBecomeUtf8) {
    // Fixes the code page, so the bytes mean the same under any locale: 0xFC is ü in 1252 and
    // becomes C3 BC in the UTF-8 host name.
    TAnsiCodePageOverride western(1252);
    const std::string host = prefix_.AddFile(
        "C:\\Users\\M\xFC"
        "ller\\\xC9t\xE9.txt",
        "x");
    EXPECT_EQ(host, drive_ + "/Users/M\xC3\xBCller/\xC3\x89t\xC3\xA9.txt");
    EXPECT_EQ(Host("C:\\Users\\M\xFC"
                   "ller\\\xC9t\xE9.txt"),
              host);
    // ü against Ü, É against é.
    EXPECT_EQ(Host("C:\\USERS\\M\xDCLLER\\\xE9T\xC9.TXT"), host);
}

// The same path bytes are other letters under another locale's code page, and match without case
// by those letters.
TEST_F(WinePathsTest, NamesFollowTheCodePageInUse) {
    // The plain letter d is written as \x64, and D as \x44, because a hex escape takes in every
    // hex digit that follows it. In code page 1250 the bytes B3 and A3 are ł and Ł, a pair in
    // letter case; in 1252 they are ³ and £, which are not.
    struct Case {
        unsigned codePage;
        const char* written;  // as the file was created
        const char* asked;    // the same name in other letter case
        const char* host;
    } const cases[] = {
        {1250, "C:\\Users\\\xB3\xF3\x64\x9F\\plik.txt", "C:\\USERS\\\xA3\xD3\x44\x8F\\PLIK.TXT",
         "/Users/\xC5\x82\xC3\xB3\x64\xC5\xBA/plik.txt"},
        {1251, "C:\\Users\\\xEC\xEE\xF1\xEA\xE2\xE0\\x.txt",
         "C:\\users\\\xCC\xCE\xD1\xCA\xC2\xC0\\X.TXT",
         "/Users/\xD0\xBC\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0/x.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codePage);
        // Has to be in force before AddFile, since both the created name and the later lookups are
        // converted by it.
        TAnsiCodePageOverride codePage(c.codePage);
        const std::string host = prefix_.AddFile(c.written, "x");
        EXPECT_EQ(host, drive_ + c.host);
        EXPECT_EQ(Host(c.written), host);
        EXPECT_EQ(Host(c.asked), host);
    }
}

TEST_F(WinePathsTest, OtherDrives) {
    const std::string data = prefix_.Path() + "/data-drive";
    fs::create_directories(data + "/Orbanel");
    // The drive leads to a folder outside drive_c. The link's name has a small letter, so D: and
    // d: both give dosdevices/d:.
    prefix_.AddDrive('D', data);
    EXPECT_EQ(Host(R"(D:\orbanel)"), prefix_.Path() + "/dosdevices/d:/Orbanel");
    EXPECT_TRUE(fs::is_directory(Host(R"(d:\ORBANEL)")));
    // A drive without a link names nothing.
    EXPECT_EQ(Host(R"(E:\Setup\x.exe)"), prefix_.Path() + "/dosdevices/e:/Setup/x.exe");
}

TEST_F(WinePathsTest, PathsWithoutADriveOnlyChangeTheirSeparators) {
    EXPECT_EQ(Host(R"(bin\fbserver.exe)"), "bin/fbserver.exe");
    // Unlike in a drive path, the doubled separator survives here, because nothing but the
    // backslashes is changed.
    EXPECT_EQ(Host(R"(/opt/orbanel/\Orbanel.exe)"), "/opt/orbanel//Orbanel.exe");
    EXPECT_EQ(Host(R"(\\server\share\x)"), "//server/share/x");
    EXPECT_EQ(Host("comctl32.dll"), "comctl32.dll");
    EXPECT_EQ(Host(""), "");
    // A digit is no drive letter, so this is mapped like a path without a drive.
    EXPECT_EQ(Host(R"(1:\x)"), "1:/x");
}

// A file in a host folder, as the product's executables are looked for beside the program.
TEST(WinePaths, FilesInAHostFolderMatchWithoutCase) {
    // The fixture serves just as a temporary folder here; no drive path is involved.
    TWinePrefixFixture prefix;
    const std::string folder = prefix.DriveC() + "/";
    for (const char* name : {"OrbDBAdmin.exe", "orbdbadmin.exe", "ORBADMIN.EXE"})
        std::ofstream(folder + name) << "x";
    struct Case {
        const char* name;
        std::string path;
    } const cases[] = {
        {"OrbDBAdmin.exe", folder + "OrbDBAdmin.exe"},  // the exact name first
        {"ORBDBADMIN.EXE", folder + "OrbDBAdmin.exe"},  // else the first in byte order
        {"OrbAdmin.exe", folder + "ORBADMIN.EXE"},
        {"Orbanel.exe", folder + "Orbanel.exe"},  // none: as written
    };
    // ORBDBADMIN.EXE matches two files without case and neither exactly. OrbDBAdmin.exe wins, as
    // its O (0x4F) sorts before the o (0x6F) of orbdbadmin.exe.
    for (const Case& c : cases) EXPECT_EQ(HostPathInFolder(folder, c.name), c.path) << c.name;
}

TEST(WinePaths, WithoutAPrefixDrivePathsOnlyChangeTheirSeparators) {
    // With no dosdevices folder to go through, "C:" stays in the result as an ordinary first name.
    EXPECT_EQ(HostPathOf(R"(C:\Program Files\Firebird\bin\fbserver.exe)", NoWinePrefix()),
              "C:/Program Files/Firebird/bin/fbserver.exe");
}

TEST(WinePaths, FirebirdFoundThroughTheRegistry) {
    // The way the DBMS collector finds the server: instance folder from the registry, joined
    // with bin\fbserver.exe, mapped to the host.
    TWinePrefixFixture prefix;
    // The stored folder ends with a backslash, so the file's relative path can be appended to it
    // directly below.
    prefix.AddMachineString(R"(Software\Firebird Project\Firebird Server\Instances)",
                            "DefaultInstance", R"(C:\Program Files\Firebird\Firebird_2_5\)");
    const std::string file =
        prefix.AddFile(R"(C:\Program Files\Firebird\Firebird_2_5\bin\fbserver.exe)", "MZ");
    prefix.Write();
    const auto key = TRegistryKey::Open(TRegRoot::LocalMachine,
                                        R"(\Software\Firebird Project\Firebird Server\Instances)",
                                        prefix.Roots());
    // Stops the test here when the key is missing, before the pointer is used.
    ASSERT_NE(key, nullptr);
    const std::string windowsPath = key->ReadString("DefaultInstance") + R"(bin\fbserver.exe)";
    EXPECT_TRUE(fs::equivalent(HostPathOf(windowsPath, prefix.Roots()), file));
}

#endif  // _WIN32
