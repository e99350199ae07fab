// The registry of a Wine prefix (Linux back end), read from fixture prefixes.
#ifndef _WIN32

#include "Registry.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "AnsiCodePage.h"
#include "WinePaths.h"
#include "WinePrefixFixture.h"

namespace fs = std::filesystem;

namespace {

using THive = TWinePrefixFixture::THive;

// The client and Internet keys belong to the user hive, the server and Firebird keys to the
// machine hive. Opening one under the wrong root gives null, and the tests rely on that.
constexpr const char* kClientKey = R"(\Software\Kestrava\Orbanel\Client)";
constexpr const char* kServerKey = R"(\Software\Kestrava\Orbanel\Server)";
constexpr const char* kFirebirdKey = R"(\Software\Firebird Project\Firebird Server\Instances)";
constexpr const char* kInternetKey =
    R"(\Software\Microsoft\Windows\CurrentVersion\Internet settings)";

// The message of the ERegistryException that Call raises; fails when it raises nothing.
template <typename F>
std::string RegistryError(F call) {
    // The class name is checked here, so callers only compare the message. When nothing is raised,
    // the empty text makes their comparison fail as well. An exception of another type passes
    // through and fails the test.
    try {
        call();
    } catch (const ERegistryException& e) {
        EXPECT_EQ(e.ClassName(), "ERegistryException");
        return e.Message();
    }
    ADD_FAILURE() << "no ERegistryException";
    return {};
}

std::string ReadDataFile(const std::string& name) {
    // Binary mode keeps the bytes and line ends as stored. A missing file is not reported here; it
    // gives an empty text.
    std::ifstream file(std::string(ORB_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A prefix with the product's, Firebird's and the proxy's values of every kind.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The String calls take plain text and escape it, while the Value calls take the
        // right-hand side just as it stands in the file, which lets a test choose the stored form.
        // Write comes last, as it is what puts the hives on disk for Open to read.
        prefix_.AddUserString(kClientKey, "Version", "3.1")
            .AddUserString(kClientKey, "RootDir", R"(C:\Program Files\Kestrava\Orbanel Client\)")
            .AddUserValue(kClientKey, "ServerAddress", "\"http://orb.example/a \\\"b\\\"\"")
            .AddUserValue(kClientKey, "Owner", "\"M\\xfcller \\x20acuro \\x4e2d\\x6587 tab\\tend\"")
            .AddUserValue(kClientKey, "TempDir", "str(2):\"%TEMP%\\\\orb\"")
            .AddUserValue(kClientKey, "Servers", "str(7):\"alpha\\0beta\\0\"")
            .AddUserValue(kClientKey, "Embedded", "\"before\\0after\"")
            .AddUserValue(kClientKey, "Blob", "hex:01,02,03,\\\n  04,05")
            .AddUserValue(kClientKey, "Big", "hex(b):9a,78,56,34,12,00,00,00")
            .AddUserValue(kClientKey, "Count", "dword:ffffffff")
            .AddUserValue(kClientKey, "", "\"default text\"")
            .AddUserValue(kClientKey, "Empty", "\"\"")
            .AddUserValue(kClientKey, "RawString", "hex(1):41,00,42,00,00,00")
            .AddUserValue(kInternetKey, "ProxyEnable", "hex:01,00,00,00")
            .AddUserString(kInternetKey, "ProxyServer", "proxy.example:3128")
            .AddMachineString(kServerKey, "Version", "3.2")
            .AddMachineDword(kServerKey, "RootDir", 5)
            .AddMachineString(kFirebirdKey, "DefaultInstance",
                              R"(C:\Program Files\Firebird\Firebird_2_5\)")
            .AddMachineDword(kFirebirdKey, "UsageCount", 3)
            .AddMachineValue(kFirebirdKey, "Negative", "dword:fffffffe")
            .Write();
    }

    // Google Test makes a new fixture object for each test, so a test that changes the prefix does
    // not affect the next one.
    TWinePrefixFixture prefix_;
};

}  // namespace

TEST_F(RegistryTest, OpensKeysOfBothRoots) {
    const auto client = TRegistryKey::Open(TRegRoot::CurrentUser, kClientKey, prefix_.Roots());
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->ReadString("Version"), "3.1");
    EXPECT_EQ(client->ReadString("RootDir"), R"(C:\Program Files\Kestrava\Orbanel Client\)");
    // The file's escaped quotes come back as plain ones.
    EXPECT_EQ(client->ReadString("ServerAddress"), "http://orb.example/a \"b\"");
    const auto server = TRegistryKey::Open(TRegRoot::LocalMachine, kServerKey, prefix_.Roots());
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(server->ReadString("Version"), "3.2");
    // Each root has its own file.
    EXPECT_EQ(TRegistryKey::Open(TRegRoot::LocalMachine, kClientKey, prefix_.Roots()), nullptr);
    EXPECT_EQ(TRegistryKey::Open(TRegRoot::CurrentUser, kServerKey, prefix_.Roots()), nullptr);
}

TEST_F(RegistryTest, MissingKeysAndValues) {
    EXPECT_EQ(
        TRegistryKey::Open(TRegRoot::CurrentUser, R"(\Software\Kestrava\Nothing)", prefix_.Roots()),
        nullptr);
    EXPECT_EQ(
        TRegistryKey::Open(TRegRoot::LocalMachine,
                           R"(\Hardware\Description\System\CentralProcessor\0)", prefix_.Roots()),
        nullptr);
    const auto client = TRegistryKey::Open(TRegRoot::CurrentUser, kClientKey, prefix_.Roots());
    ASSERT_NE(client, nullptr);
    // A missing value raises nothing: each reader has a neutral answer, and the size is -1. The
    // text "" or the number 0 therefore does not prove that a value is there. The "Empty" value
    // also reads as "", yet it exists and has size 1.
    EXPECT_FALSE(client->ValueExists("ServerAddrCGI"));
    EXPECT_EQ(client->GetDataType("ServerAddrCGI"), TRegDataType::Unknown);
    EXPECT_EQ(client->GetDataSize("ServerAddrCGI"), -1);
    EXPECT_EQ(client->ReadString("ServerAddrCGI"), "");
    EXPECT_EQ(client->ReadInteger("ServerAddrCGI"), 0);
    EXPECT_TRUE(client->ReadBinary("ServerAddrCGI").empty());
}

TEST_F(RegistryTest, KeyAndValueNamesIgnoreCaseAndTheLeadingBackslash) {
    for (const char* key :
         {R"(\Software\Kestrava\Orbanel\Client)", R"(Software\Kestrava\Orbanel\Client)",
          R"(\SOFTWARE\kestrava\ORBANEL\client)", R"(\Software\Kestrava\Orbanel\Client\)"}) {
        const auto client = TRegistryKey::Open(TRegRoot::CurrentUser, key, prefix_.Roots());
        ASSERT_NE(client, nullptr) << key;
        EXPECT_TRUE(client->ValueExists("VERSION")) << key;
        EXPECT_EQ(client->ReadString("version"), "3.1") << key;
    }
    // No value was added to this key itself; it has to exist as the parent of deeper keys.
    EXPECT_NE(TRegistryKey::Open(TRegRoot::CurrentUser, R"(\Software\Kestrava)", prefix_.Roots()),
              nullptr);
    EXPECT_NE(TRegistryKey::Open(TRegRoot::CurrentUser, "", prefix_.Roots()),
              nullptr);  // the root itself
}

TEST_F(RegistryTest, TypesAreKept) {
    const auto client = TRegistryKey::Open(TRegRoot::CurrentUser, kClientKey, prefix_.Roots());
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->GetDataType("Version"), TRegDataType::String);
    EXPECT_EQ(client->GetDataType("TempDir"), TRegDataType::ExpandString);
    EXPECT_EQ(client->GetDataType("Count"), TRegDataType::Integer);
    EXPECT_EQ(client->GetDataType("Blob"), TRegDataType::Binary);
    // A multi-string and a 64-bit number have no type of their own here. They come out as Unknown,
    // like a missing value, so only ValueExists or the size tells them apart from one.
    EXPECT_EQ(client->GetDataType("Servers"), TRegDataType::Unknown);
    EXPECT_EQ(client->GetDataType("Big"), TRegDataType::Unknown);
    // hex(1) is a string written out as bytes. The type number in the brackets decides, not the
    // hex notation.
    EXPECT_EQ(client->GetDataType("RawString"), TRegDataType::String);
}

TEST_F(RegistryTest, DataSizes) {
    const auto client = TRegistryKey::Open(TRegRoot::CurrentUser, kClientKey, prefix_.Roots());
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->GetDataSize("Version"), 4);  // "3.1" and its zero, one byte each
    // Only the closing zero is counted, which keeps an empty string apart from the -1 of a missing
    // value.
    EXPECT_EQ(client->GetDataSize("Empty"), 1);
    // The file text has two zeros and the end of the string adds a third: 5 + 1 + 4 + 1 + 1 = 12.
    EXPECT_EQ(client->GetDataSize("Servers"), 12);  // alpha, zero, beta, zero, zero
    EXPECT_EQ(client->GetDataSize("Count"), 4);
    // Three bytes from the first line and two from the line continued after the backslash.
    EXPECT_EQ(client->GetDataSize("Blob"), 5);
    EXPECT_EQ(client->GetDataSize("Big"), 8);
}

TEST_F(RegistryTest, Strings) {
    const auto client = TRegistryKey::Open(TRegRoot::CurrentUser, kClientKey, prefix_.Roots());
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->ReadString("TempDir"), R"(%TEMP%\orb)");  // not expanded
    EXPECT_EQ(client->ReadString(""), "default text");
    EXPECT_EQ(client->ReadString("Empty"), "");
    EXPECT_TRUE(client->ValueExists("Empty"));
    EXPECT_EQ(client->ReadString("Embedded"), "before");  // up to the first zero
    // 41,00,42,00,00,00 is "AB" in UTF-16, low byte first, with its closing zero.
    EXPECT_EQ(client->ReadString("RawString"), "AB");
    // The key is already open when the code page changes, so the override can count only for text
    // converted at the time of reading.
    TAnsiCodePageOverride western(1252);
    // Code page 1252: ü and € have their bytes, Chinese characters become '?'.
    EXPECT_EQ(client->ReadString("Owner"), "M\xFCller \x80uro ?? tab\tend");
}

// Texts, key paths and value names are in the code page of the user's locale: the same registry
// shows its letters in each code page, '?' for those the code page lacks.
TEST(Registry, TextsAndNamesFollowTheCodePageInUse) {
    const char* const kPolishKey = "Software\\Kestrava\\Orbanel \xA3\xF3\x64\x9F";  // Łódź
    TWinePrefixFixture prefix;
    // An \x escape in the file stands for one UTF-16 unit: \x141 is Ł and \x17a is ź. A hex digit
    // right after an escape would be read as part of it, which is why the d after \xf3 is written
    // as \x64.
    prefix.AddUserValue(kClientKey, "RootDir", "\"C:\\\\Orbanel \\x141\\xf3\\x64\\x17a\\\\\"")
        .AddUserValue(kClientKey, "City", "\"\\x41c\\x43e\\x441\\x43a\\x432\\x430\"");  // Москва
    {
        // The fixture takes names in the code page in use, so the key has to be added while 1250
        // is set; there A3 is Ł and 9F is ź. The stored names no longer depend on the page, so the
        // block may end before the reads.
        TAnsiCodePageOverride polish(1250);
        prefix.AddUserString(kPolishKey, "\x8Cwi\xEAto", "1").Write();  // Święto
    }
    // One stored value in three views: 1250 has all the letters of Łódź, 1252 lacks Ł and ź, and
    // 1251 has the d alone. Of the three only 1251 has the six Cyrillic letters of City.
    struct Case {
        unsigned codePage;
        const char* rootDir;
        const char* city;
    } const cases[] = {
        {1250, "C:\\Orbanel \xA3\xF3\x64\x9F\\", "??????"},
        {1251, "C:\\Orbanel ??d?\\", "\xCC\xEE\xF1\xEA\xE2\xE0"},
        {1252, "C:\\Orbanel ?\xF3\x64?\\", "??????"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codePage);
        TAnsiCodePageOverride codePage(c.codePage);
        const auto client = TRegistryKey::Open(TRegRoot::CurrentUser, kClientKey, prefix.Roots());
        ASSERT_NE(client, nullptr);
        EXPECT_EQ(client->ReadString("RootDir"), c.rootDir);
        EXPECT_EQ(client->ReadString("City"), c.city);
    }
    // Names written in 1250 are found by their letters in either case, not by the bytes.
    TAnsiCodePageOverride polish(1250);
    // B3 is ł where the stored name has Ł, and D3 is Ó where it has ó. Ignoring case for A to Z
    // only would miss this key.
    const auto key = TRegistryKey::Open(
        TRegRoot::CurrentUser, "\\SOFTWARE\\kestrava\\orbanel \xB3\xD3\x44\x9F", prefix.Roots());
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->ReadString("\x9CWI\xCATO"), "1");
    // In 1252 the bytes A3 and 9F are £ and Ÿ, so the same C string now names a different key,
    // which does not exist.
    TAnsiCodePageOverride western(1252);
    EXPECT_EQ(TRegistryKey::Open(TRegRoot::CurrentUser, kPolishKey, prefix.Roots()), nullptr);
}

TEST_F(RegistryTest, Integers) {
    const auto client = TRegistryKey::Open(TRegRoot::CurrentUser, kClientKey, prefix_.Roots());
    // A dword comes back as a signed 32-bit number, so the upper half of the range is negative:
    // ffffffff is -1 and fffffffe is -2.
    EXPECT_EQ(client->ReadInteger("Count"), -1);
    const auto firebird = TRegistryKey::Open(TRegRoot::LocalMachine, kFirebirdKey, prefix_.Roots());
    ASSERT_NE(firebird, nullptr);
    EXPECT_EQ(firebird->ReadInteger("UsageCount"), 3);
    EXPECT_EQ(firebird->ReadInteger("Negative"), -2);
    EXPECT_EQ(firebird->ReadString("DefaultInstance"),
              R"(C:\Program Files\Firebird\Firebird_2_5\)");
}

TEST_F(RegistryTest, Binary) {
    const auto client = TRegistryKey::Open(TRegRoot::CurrentUser, kClientKey, prefix_.Roots());
    EXPECT_EQ(client->ReadBinary("Blob"), (std::vector<uint8_t>{1, 2, 3, 4, 5}));
    const auto internet = TRegistryKey::Open(TRegRoot::CurrentUser, kInternetKey, prefix_.Roots());
    ASSERT_NE(internet, nullptr);
    // The number is stored here as four bytes and not as a dword. Code that wants it has to ask
    // for the type before it picks a reader, since ReadInteger raises on binary data.
    EXPECT_EQ(internet->GetDataType("ProxyEnable"), TRegDataType::Binary);
    EXPECT_EQ(internet->ReadBinary("ProxyEnable"), (std::vector<uint8_t>{1, 0, 0, 0}));
    EXPECT_EQ(internet->ReadString("ProxyServer"), "proxy.example:3128");
}

TEST_F(RegistryTest, WrongTypesRaiseTheReadersError) {
    const auto client = TRegistryKey::Open(TRegRoot::CurrentUser, kClientKey, prefix_.Roots());
    const auto server = TRegistryKey::Open(TRegRoot::LocalMachine, kServerKey, prefix_.Roots());
    ASSERT_NE(client, nullptr);
    ASSERT_NE(server, nullptr);
    // "RootDir" stored as a number, read as a string: the case the collectors report.
    EXPECT_EQ(RegistryError([&] { server->ReadString("RootDir"); }),
              "Invalid data type for 'RootDir'");
    // The readers do not convert: a number is not turned into digits, nor a text into a number.
    // Servers is refused although it is made of text, because a multi-string is of type Unknown.
    EXPECT_EQ(RegistryError([&] { client->ReadString("Count"); }), "Invalid data type for 'Count'");
    EXPECT_EQ(RegistryError([&] { client->ReadString("Blob"); }), "Invalid data type for 'Blob'");
    EXPECT_EQ(RegistryError([&] { client->ReadString("Servers"); }),
              "Invalid data type for 'Servers'");
    EXPECT_EQ(RegistryError([&] { client->ReadString("Big"); }), "Invalid data type for 'Big'");
    EXPECT_EQ(RegistryError([&] { client->ReadInteger("Version"); }),
              "Invalid data type for 'Version'");
    EXPECT_EQ(RegistryError([&] { client->ReadInteger("Blob"); }), "Invalid data type for 'Blob'");
    EXPECT_EQ(RegistryError([&] { client->ReadInteger("Big"); }), "Invalid data type for 'Big'");
    EXPECT_EQ(RegistryError([&] { client->ReadBinary("Count"); }), "Invalid data type for 'Count'");
    EXPECT_EQ(RegistryError([&] { client->ReadBinary("Version"); }),
              "Invalid data type for 'Version'");
    EXPECT_EQ(RegistryError([&] { client->ReadBinary("Servers"); }),
              "Invalid data type for 'Servers'");
    // The name in the message is the one asked for.
    EXPECT_EQ(RegistryError([&] { client->ReadInteger("VERSION"); }),
              "Invalid data type for 'VERSION'");
    // The error is an Exception like every other the report prints.
    try {
        // Caught as the base class, through which ClassName still has to give the derived name.
        server->ReadString("RootDir");
    } catch (const Exception& e) {
        EXPECT_EQ(e.ClassName() + ": " + e.Message(),
                  "ERegistryException: Invalid data type for 'RootDir'");
    }
}

TEST_F(RegistryTest, AnOpenKeyOutlivesChangesOfItsFile) {
    // This key is held across a rewrite of the file and a flush of the cache. It must go on
    // showing the contents it was opened with, while a new Open sees the new ones.
    const auto before = TRegistryKey::Open(TRegRoot::CurrentUser, kClientKey, prefix_.Roots());
    prefix_.AddUserString(kClientKey, "Version", "4.0").Write();
    EXPECT_EQ(before->ReadString("Version"), "3.1");
    EXPECT_EQ(TRegistryKey::Open(TRegRoot::CurrentUser, kClientKey, prefix_.Roots())
                  ->ReadString("Version"),
              "4.0");
}

TEST_F(RegistryTest, ChangedFilesAreReadAgainWithoutFlushing) {
    EXPECT_EQ(TRegistryKey::Open(TRegRoot::CurrentUser, kClientKey, prefix_.Roots())
                  ->ReadString("Version"),
              "3.1");
    // Rewrite in place, without the fixture (which flushes the cache); the size changes.
    const std::string file = prefix_.Path() + "/user.reg";
    std::string text = prefix_.HiveText(THive::User);
    // 5 is the length of "3.1" with its quotes. If the text were not there, find would return npos
    // and replace would throw.
    text.replace(text.find("\"3.1\""), 5, "\"3.10\"");
    // The stream is a temporary, so the file is written out and closed by the end of this
    // statement, before Open looks at it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    EXPECT_EQ(TRegistryKey::Open(TRegRoot::CurrentUser, kClientKey, prefix_.Roots())
                  ->ReadString("Version"),
              "3.10");
}

TEST(Registry, NoPrefixMeansNoKey) {
    // Checks the premise first: no prefix may be found at all, or the nulls below would only mean
    // missing keys.
    ASSERT_FALSE(WinePrefix(NoWinePrefix()).has_value());
    EXPECT_EQ(TRegistryKey::Open(TRegRoot::CurrentUser, kClientKey, NoWinePrefix()), nullptr);
    EXPECT_EQ(TRegistryKey::Open(TRegRoot::LocalMachine, kServerKey, NoWinePrefix()), nullptr);
    EXPECT_EQ(TRegistryKey::Open(TRegRoot::LocalMachine, "", NoWinePrefix()), nullptr);
}

TEST(Registry, PrefixWithoutHiveFilesMeansNoKey) {
    TWinePrefixFixture prefix;
    prefix.OmitHive(THive::User).AddMachineString(kServerKey, "Version", "3.2").Write();
    EXPECT_EQ(TRegistryKey::Open(TRegRoot::CurrentUser, "", prefix.Roots()), nullptr);
    // The hives load independently, so a missing user file leaves the machine root usable.
    EXPECT_NE(TRegistryKey::Open(TRegRoot::LocalMachine, kServerKey, prefix.Roots()), nullptr);
}

TEST(Registry, FileThatIsNoWineRegistryMeansNoKey) {
    TWinePrefixFixture prefix;
    // REGEDIT4 heads a file exported by regedit, whereas Wine's own hives begin with a WINE
    // REGISTRY line. The file is refused as a whole, so even its root is null and not merely
    // empty.
    prefix
        .SetHiveText(THive::User,
                     "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Kestrava]\n\"A\"=\"1\"\n")
        .Write();
    EXPECT_EQ(TRegistryKey::Open(TRegRoot::CurrentUser, "", prefix.Roots()), nullptr);
    EXPECT_EQ(TRegistryKey::Open(TRegRoot::CurrentUser, R"(Software\Kestrava)", prefix.Roots()),
              nullptr);
}

TEST(Registry, MalformedLinesDoNotHideTheRest) {
    TWinePrefixFixture prefix;
    // The garbage stands between the fixture's own sections and a further good one, so the test
    // sees whether either side gets lost.
    prefix.AddUserString(kClientKey, "Version", "3.1")
        .AppendRawText(THive::User,
                       "garbage line\n[Software\\\\Other]\n\"Bad\"=hex:zz\n\"Good\"=dword:7\n")
        .Write();
    EXPECT_EQ(TRegistryKey::Open(TRegRoot::CurrentUser, kClientKey, prefix.Roots())
                  ->ReadString("Version"),
              "3.1");
    const auto other =
        TRegistryKey::Open(TRegRoot::CurrentUser, R"(Software\Other)", prefix.Roots());
    ASSERT_NE(other, nullptr);
    // A value whose data cannot be read is left out altogether and not kept as an empty one. The
    // next line is still read, with one hex digit where Wine writes eight.
    EXPECT_FALSE(other->ValueExists("Bad"));
    EXPECT_EQ(other->ReadInteger("Good"), 7);
}

TEST(Registry, PrefixFromTheEnvironment) {
    TWinePrefixFixture prefix;
    prefix.AddUserString(kClientKey, "Version", "env").Write();
    const char* saved = std::getenv("WINEPREFIX");
    // Copied because the pointer from getenv need not stay good once setenv has changed the
    // variable.
    const std::string savedText = saved ? saved : "";
    ::setenv("WINEPREFIX", prefix.Path().c_str(), 1);
    // Open gets no roots here, so it has to find the prefix through the variable. The variable is
    // put back before the ASSERT, which would otherwise leave the test early and keep it set for
    // later tests.
    const auto client = TRegistryKey::Open(TRegRoot::CurrentUser, kClientKey);
    if (saved)
        ::setenv("WINEPREFIX", savedText.c_str(), 1);
    else
        ::unsetenv("WINEPREFIX");
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->ReadString("Version"), "env");
}

TEST(Registry, SixtyFourBitPrefixPrefersTheThirtyTwoBitView) {
    TWinePrefixFixture prefix;
    prefix
        .SetArch("win64")
        // Firebird installed by a 32-bit installer: only in the 32-bit view.
        .AddMachineString(R"(Software\Wow6432Node\Firebird Project\Firebird Server\Instances)",
                          "DefaultInstance", R"(C:\Program Files (x86)\Firebird\)")
        // The product's server in both views: the 32-bit program sees its own.
        .AddMachineString(R"(Software\Wow6432Node\Kestrava\Orbanel\Server)", "Version", "32-bit")
        .AddMachineString(kServerKey, "Version", "64-bit")
        // Only in the 64-bit view.
        .AddMachineString(R"(Software\Kestrava\Orbanel\Tools)", "Version", "tools")
        .AddMachineString(R"(Hardware\Description\System\CentralProcessor\0)", "Identifier", "x86")
        .AddUserString(R"(Software\Wow6432Node\Kestrava\Orbanel\Client)", "Version", "user 32")
        .Write();
    // In a win64 prefix a Software path is looked up under Software\Wow6432Node first and then as
    // given. So the Firebird key is found there, the server's Version is "32-bit" although both
    // exist, and Tools falls back to the only view that has it.
    EXPECT_EQ(TRegistryKey::Open(TRegRoot::LocalMachine, kFirebirdKey, prefix.Roots())
                  ->ReadString("DefaultInstance"),
              R"(C:\Program Files (x86)\Firebird\)");
    EXPECT_EQ(TRegistryKey::Open(TRegRoot::LocalMachine, kServerKey, prefix.Roots())
                  ->ReadString("Version"),
              "32-bit");
    EXPECT_EQ(TRegistryKey::Open(TRegRoot::LocalMachine, R"(Software\Kestrava\Orbanel\Tools)",
                                 prefix.Roots())
                  ->ReadString("Version"),
              "tools");
    // This path lies outside Software and is found as written.
    EXPECT_NE(
        TRegistryKey::Open(TRegRoot::LocalMachine,
                           R"(Hardware\Description\System\CentralProcessor\0)", prefix.Roots()),
        nullptr);
    // HKEY_CURRENT_USER\Software is shared between the views.
    EXPECT_EQ(TRegistryKey::Open(TRegRoot::CurrentUser, kClientKey, prefix.Roots()), nullptr);
}

TEST(Registry, ThirtyTwoBitPrefixHasOneView) {
    // Without SetArch the prefix is a 32-bit one, where Wow6432Node is a name like any other. The
    // lookup is not redirected, so the Firebird key counts as missing although the same section
    // serves in the win64 test.
    TWinePrefixFixture prefix;
    prefix
        .AddMachineString(R"(Software\Wow6432Node\Firebird Project\Firebird Server\Instances)",
                          "DefaultInstance", "x")
        .Write();  // "#arch=win32"
    EXPECT_EQ(TRegistryKey::Open(TRegRoot::LocalMachine, kFirebirdKey, prefix.Roots()), nullptr);
}

TEST(Registry, SymbolicLinkKeysAreFollowed) {
    TWinePrefixFixture prefix;
    // HKLM\System\CurrentControlSet as newer Wine versions keep it: a link to ControlSet001.
    std::string link = "hex(6):";
    // The target is a kernel-style path, in which \REGISTRY\Machine is the root that LocalMachine
    // opens.
    const std::u16string target = u"\\REGISTRY\\Machine\\System\\ControlSet001";
    for (std::size_t i = 0; i < target.size(); ++i) {
        // The longest piece, such as ",52,00", has six characters and a closing zero, so eight
        // bytes are enough.
        char buffer[8];
        // Each character becomes two bytes, low one first; the high byte can be a fixed 00 because
        // the target is plain ASCII. The first backslash gives "5c,00" and the R after it
        // ",52,00". No closing zero is added to the link's data.
        std::snprintf(buffer, sizeof buffer, i ? ",%02x,00" : "%02x,00", unsigned(target[i]));
        link += buffer;
    }
    prefix
        .AddMachineString(R"(System\ControlSet001\Control\Keyboard Layout\DosKeybCodes)",
                          "00000415", "pl")
        .AppendRawText(THive::Machine,
                       "\n[System\\\\CurrentControlSet] 1700000000\n#link\n\"SymbolicLinkValue\"=" +
                           link + "\n")
        .Write();
    // The link is in the middle of this path. The lookup has to go over to ControlSet001 there and
    // then carry on with the remaining names, since the codes are stored only under the target.
    const auto codes = TRegistryKey::Open(
        TRegRoot::LocalMachine, R"(\SYSTEM\CurrentControlSet\Control\Keyboard Layout\DosKeybCodes)",
        prefix.Roots());
    ASSERT_NE(codes, nullptr);
    EXPECT_EQ(codes->ReadString("00000415"), "pl");
}

TEST(Registry, ReadsFilesWrittenByWine8) {
    TWinePrefixFixture prefix;
    prefix.SetHiveText(THive::User, ReadDataFile("wine8-user.reg"))
        .SetHiveText(THive::Machine, ReadDataFile("wine8-system.reg"))
        .Write();
    const auto client = TRegistryKey::Open(TRegRoot::CurrentUser, kClientKey, prefix.Roots());
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->ReadString("Version"), "3.1");
    // The expected bytes are those of ü and € in code page 1252. No override is set in this test,
    // so it rests on the page used by default.
    EXPECT_EQ(client->ReadString("Owner"), "M\xFCller \x80uro ?? tab\tend");
    EXPECT_EQ(client->ReadInteger("Count"), -1);
    EXPECT_EQ(client->ReadBinary("Blob").size(), 36u);
    EXPECT_EQ(RegistryError([&] { client->ReadString("Servers"); }),
              "Invalid data type for 'Servers'");
    const auto internet = TRegistryKey::Open(TRegRoot::CurrentUser, kInternetKey, prefix.Roots());
    ASSERT_NE(internet, nullptr);
    EXPECT_EQ(internet->ReadBinary("ProxyEnable"), (std::vector<uint8_t>{1, 0, 0, 0}));
    const auto server = TRegistryKey::Open(TRegRoot::LocalMachine, kServerKey, prefix.Roots());
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(RegistryError([&] { server->ReadString("RootDir"); }),
              "Invalid data type for 'RootDir'");
    // Written by "reg add /reg:32" into the 32-bit view of a 64-bit prefix.
    const auto firebird = TRegistryKey::Open(TRegRoot::LocalMachine, kFirebirdKey, prefix.Roots());
    ASSERT_NE(firebird, nullptr);
    EXPECT_EQ(firebird->ReadString("Version"), "WI-V2.5.9.27139");
    EXPECT_EQ(firebird->ReadInteger("UsageCount"), 3);
}

// A prefix made by Wine itself, when a developer names one: ORB_TEST_REAL_WINEPREFIX=~/.wine.
TEST(Registry, RealWinePrefixWhenGiven) {
    const char* real = std::getenv("ORB_TEST_REAL_WINEPREFIX");
    if (!real || !*real)
        GTEST_SKIP() << "set ORB_TEST_REAL_WINEPREFIX to check a prefix made by Wine";
    for (const char* name : {"system.reg", "user.reg"}) {
        // The hives are loaded directly before any key is opened, so that each line the parser
        // could not take is reported with its number. Open alone would not show them, as malformed
        // lines do not stop it.
        const auto hive = TWineHive::LoadFile(std::string(real) + "/" + name);
        ASSERT_NE(hive, nullptr) << name;
        EXPECT_TRUE(hive->Valid()) << name;
        for (const auto& problem : hive->Problems())
            ADD_FAILURE() << name << " line " << problem.Line << ": " << problem.Message;
    }
    THostRoots roots;
    roots.WinePrefix = real;
    EXPECT_NE(TRegistryKey::Open(TRegRoot::CurrentUser, R"(\Control Panel\Desktop)", roots),
              nullptr);
    EXPECT_NE(TRegistryKey::Open(TRegRoot::LocalMachine,
                                 R"(\Software\Microsoft\Windows NT\CurrentVersion)", roots),
              nullptr);
    // Wine keeps this folder in lower case on disk, so the path in capitals is found only if the
    // conversion matches names without regard to case.
    EXPECT_TRUE(fs::is_directory(HostPathOf(R"(C:\WINDOWS\SYSTEM32)", roots)));
}

TEST(Registry, FixtureWritesWhatItWasGiven) {
    // The other tests rest on what the fixture writes, so its text is compared here literally
    // before it is read back.
    TWinePrefixFixture prefix;
    prefix.AddUserString("Software\\Caf\xE9 [x]", "Na\"me", "C:\\a\\\xE9")
        .AddUserDword("Software", "D", 42)
        .AddUserValue("Software", "B", TWinePrefixFixture::Hex({1, 0xab}))
        .AddUserValue("Software", "M", TWinePrefixFixture::Hex({'a', 0, 0, 0, 0, 0}, 7))
        .AddUserKey(R"(Software\Empty)");
    const std::string text = prefix.HiveText(THive::User);
    // In a section name the backslash is doubled, the brackets are escaped and é becomes \xe9.
    EXPECT_NE(text.find("[Software\\\\Caf\\xe9 \\[x\\]] 1700000000\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\"Na\\\"me\"=\"C:\\\\a\\\\\\xe9\"\n"), std::string::npos) << text;
    // 42 is 2a in hex, filled up to eight digits.
    EXPECT_NE(text.find("\"D\"=dword:0000002a\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\"B\"=hex:01,ab\n"), std::string::npos) << text;
    // The second argument of Hex is the type number put in the brackets; without it the plain hex:
    // form is written.
    EXPECT_NE(text.find("\"M\"=hex(7):61,00,00,00,00,00\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[Software\\\\Empty]"), std::string::npos) << text;
    prefix.Write();
    // Looked up in the other case, É (C9) for é (E9) and X for x, so writer and reader have to
    // agree on escapes and letters.
    const auto key =
        TRegistryKey::Open(TRegRoot::CurrentUser, "Software\\Caf\xC9 [X]", prefix.Roots());
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->ReadString("na\"me"), "C:\\a\\\xE9");
    // A key without values has to survive writing and reading too.
    EXPECT_NE(TRegistryKey::Open(TRegRoot::CurrentUser, R"(Software\Empty)", prefix.Roots()),
              nullptr);
}

#endif  // _WIN32
