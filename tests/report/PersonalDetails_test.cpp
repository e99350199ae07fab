/*
 * Checks how a user's login name, computer name and home folder are taken out of the environment
 * items of a report. A filter is built from these details and a salt; it replaces the names by
 * tokens derived from the salt and shortens the home folder to its placeholder, for a single value
 * or a whole report. The salt comes from a file in the settings folder, made on first use, so that
 * the same name keeps the same token from one report to the next. Most checks use a fixed salt and
 * need no files; those for the salt file work in scratch folders of their own.
 */
#include "PersonalDetails.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Fixed, so that the expected tokens can be written out as literals.
const std::string kSalt = "00112233445566778899aabbccddeeff";

// A folder of its own for each test that writes files.
class TScratchFolder {
public:
    TScratchFolder()
        : path_(fs::temp_directory_path() /
                ("orb-personal-" + std::to_string(std::random_device{}()))) {
        fs::create_directories(path_);
    }
    ~TScratchFolder() {
        // Errors go here instead of being thrown, since a destructor must not throw.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

std::string ReadFile(const std::string& name) {
    std::ifstream file(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A token is its kind, a dash and eight lower-case hexadecimal digits, which makes the kind's
// length plus nine. For "user-7679c266" that is 4 + 9 = 13 characters, and the digits are looked
// at from index 5 on.
bool IsToken(const std::string& text, const std::string& kind) {
    if (text.size() != kind.size() + 9 || text.rfind(kind + "-", 0) != 0) return false;
    return text.find_first_not_of("0123456789abcdef", kind.size() + 1) == std::string::npos;
}

TEST(PersonalDetailsTest, ItemValuesLoseTheHomeFolderAndTheLoginName) {
    // The trailing slash of the home folder is deliberate: "/home/alice" without one must still
    // become "~", and "/home/alice/" must become "~/".
    const TPersonalDetails linux{"alice", "/home/alice/", "~", ""};
    const TPersonalDetails windows{"Bob", "C:\\Users\\Bob", "%USERPROFILE%", ""};
    // A login of one letter shows whether names are matched as whole path parts. Replacing the
    // bare letter would ruin nearly every value, such as "Program Files / data".
    const TPersonalDetails oneLetter{"a", "/home/a", "~", ""};
    const TPersonalDetails rootHome{"root", "/", "~", ""};
    struct Case {
        const TPersonalDetails* details;
        std::string value;
        std::string expected;  // "@" stands for the user's token
    };
    // The home folder counts only at the start of a value and only up to a separator, the login
    // only as a whole path part. With the Windows details, case and the kind of slash do not
    // matter: "c:/users/BOB/x.ini" loses its first twelve characters to the placeholder and keeps
    // "/x.ini" as it was.
    const Case cases[] = {
        {&linux, "/home/alice/.wine/dosdevices/c:/windows", "~/.wine/dosdevices/c:/windows"},
        {&linux, "/home/alice", "~"},
        {&linux, "/home/alice/", "~/"},
        // A longer name that starts with the home folder's is another folder.
        {&linux, "/home/alicesmith/db", "/home/alicesmith/db"},
        {&linux, "C:\\users\\alice\\Temp\\", "C:\\users\\@\\Temp\\"},
        {&linux, "/srv/alice/db.fdb", "/srv/@/db.fdb"},
        {&linux, "/srv/malice/alice2/alice.fdb", "/srv/malice/alice2/alice.fdb"},
        // The home folder further on is no start; its login part still goes.
        {&linux, "cache in /home/alice/tmp", "cache in /home/@/tmp"},
        {&linux, "alice", "@"},
        {&linux, "1024 / 768 / 32", "1024 / 768 / 32"},
        {&linux, "", ""},
        {&windows, "C:\\Users\\Bob\\AppData\\Local\\Temp\\",
         "%USERPROFILE%\\AppData\\Local\\Temp\\"},
        {&windows, "c:/users/BOB/x.ini", "%USERPROFILE%/x.ini"},
        {&windows, "C:\\Users\\Bobby\\x.ini", "C:\\Users\\Bobby\\x.ini"},
        {&windows, "D:\\Data\\bob\\orb.fdb", "D:\\Data\\@\\orb.fdb"},
        {&oneLetter, "/home/a/x", "~/x"},
        {&oneLetter, "/var/a/b", "/var/@/b"},
        {&oneLetter, "a/b/a", "@/b/@"},
        {&oneLetter, "/var/lib/alpha/a.txt", "/var/lib/alpha/a.txt"},
        {&oneLetter, "Program Files / data", "Program Files / data"},
        // A home folder that is only the root would swallow every path.
        {&rootHome, "/usr/bin", "/usr/bin"},
        {&rootHome, "/srv/root/x", "/srv/@/x"},
    };
    for (const Case& c : cases) {
        // The token is known only once the filter exists, so the table holds "@" and the loop
        // below puts the token in, for "@/b/@" twice. It ends because a token contains no "@".
        const TPersonalDetailsFilter filter(*c.details, kSalt);
        std::string expected = c.expected;
        if (auto at = expected.find('@'); at != std::string::npos) {
            for (; at != std::string::npos; at = expected.find('@'))
                expected.replace(at, 1, filter.UserToken());
        }
        EXPECT_EQ(filter.FilterValue(c.value), expected) << c.details->UserName << ": " << c.value;
    }
}

TEST(PersonalDetailsTest, TokensAreStableForOneSaltAndDifferForAnother) {
    // The written-out tokens pin the derivation itself. A changed hash would pass the comparisons
    // below, yet the tokens in new reports would no longer match those in reports already sent.
    EXPECT_EQ(PersonalToken("user", "alice", kSalt), "user-7679c266");
    EXPECT_EQ(PersonalToken("computer", "ALICE-PC", kSalt), "computer-3ac5aff0");
    const std::string otherSalt = "ffeeddccbbaa99887766554433221100";
    EXPECT_NE(PersonalToken("user", "alice", otherSalt), PersonalToken("user", "alice", kSalt));
    EXPECT_TRUE(IsToken(PersonalToken("user", "alice", otherSalt), "user"));
    EXPECT_NE(PersonalToken("user", "bob", kSalt), PersonalToken("user", "alice", kSalt));
    // Two filters, as two builds make them, give the same token.
    const TPersonalDetails details{"alice", "/home/alice", "~", "ALICE-PC"};
    EXPECT_EQ(TPersonalDetailsFilter(details, kSalt).UserToken(),
              TPersonalDetailsFilter(details, kSalt).UserToken());
    EXPECT_EQ(TPersonalDetailsFilter(details, kSalt).UserToken(), "user-7679c266");
}

// Filters a whole report. Identifier, subject and body are left alone, since the user wrote or
// needs them; only the items of the domains change.
TEST(PersonalDetailsTest, TheReportKeepsTheUsersWordsAndLosesTheNames) {
    TFeedbackReport report;
    report.RID = "3FA9C";
    report.Subject = "alice cannot open /home/alice/db";
    report.Body = "Computer ALICE-PC, user alice.\r\n";
    auto sys = std::make_unique<TEnvirInfo>();
    sys->DomainName = "SysVer";
    for (const char* line :
         {"ComputerName=ALICE-PC", "CurrentUser=alice", "WinPath=/home/alice/.wine/c:/windows",
          "TempPath=/tmp/", "a line without a name in /srv/alice"})
        sys->Items()->Add(line);
    // The items are added before this line because the move leaves sys null.
    report.AddChild(std::move(sys));
    auto app = std::make_unique<TEnvirInfo>();
    app->DomainName = "AppVer";
    app->Items()->Add("DBPath=C:\\users\\alice\\orb.fdb");
    app->Items()->Add("Error=EOSError: cannot read /home/alice/x");
    report.AddChild(std::move(app));

    // The computer name is left empty here, yet the ComputerName item still turns into a token:
    // its own value supplies the name.
    TPersonalDetailsFilter({"alice", "/home/alice", "~", ""}, kSalt).Apply(report);
    EXPECT_EQ(report.RID, "3FA9C");
    EXPECT_EQ(report.Subject, "alice cannot open /home/alice/db");
    EXPECT_EQ(report.Body, "Computer ALICE-PC, user alice.\r\n");
    // In an item of the form name=value the name stays and the value is filtered. A line without
    // "=" is filtered as a whole.
    const std::vector<std::string> sysItems = {
        "ComputerName=computer-3ac5aff0", "CurrentUser=user-7679c266", "WinPath=~/.wine/c:/windows",
        "TempPath=/tmp/", "a line without a name in /srv/user-7679c266"};
    // Stops the test on a wrong count, since the loop below would otherwise ask for items that are
    // not there.
    ASSERT_EQ(report.Domain(0).Items()->Count(), static_cast<int>(sysItems.size()));
    for (std::size_t i = 0; i < sysItems.size(); ++i)
        EXPECT_EQ(report.Domain(0).Items()->Strings(static_cast<int>(i)), sysItems[i]);
    EXPECT_EQ(report.Domain(1).Items()->Strings(0), "DBPath=C:\\users\\user-7679c266\\orb.fdb");
    // The home folder is not at the start of this value, so only its login part is replaced and
    // "/home/" stays.
    EXPECT_EQ(report.Domain(1).Items()->Strings(1),
              "Error=EOSError: cannot read /home/user-7679c266/x");
}

TEST(PersonalDetailsTest, TheSaltIsMadeOnceAndKept) {
    TScratchFolder folder;
    // Neither level of this folder exists yet, so the first load has to make both.
    const std::string settings = folder / "config/Orbanel";
    const TPersonalSalt first = LoadPersonalSalt(settings);
    ASSERT_TRUE(first.Kept()) << first.Error.message();
    EXPECT_EQ(first.Value.size(), 32u);
    EXPECT_EQ(first.Value.find_first_not_of("0123456789abcdef"), std::string::npos);
    // The file holds the salt and one line end; the line end is not part of the value.
    EXPECT_EQ(ReadFile(first.FileName), first.Value + "\n");
    EXPECT_EQ(fs::path(first.FileName).parent_path(), fs::path(settings));
    // The second load must read the file. A new random value would change every token of this
    // user.
    const TPersonalSalt second = LoadPersonalSalt(settings);
    EXPECT_TRUE(second.Kept());
    EXPECT_EQ(second.Value, first.Value);
    // A salt made elsewhere is another salt.
    EXPECT_NE(LoadPersonalSalt(folder / "other").Value, first.Value);
}

TEST(PersonalDetailsTest, ASaltFileThatHoldsNoSaltIsMadeAgain) {
    TScratchFolder folder;
    // The first load is only there to make the folder and to learn the file's name.
    const std::string name = LoadPersonalSalt(folder / "s").FileName;
    // Nothing at all, too short, the right length with a letter that is no hexadecimal digit, and
    // one digit short. Each is replaced by a new salt, which must also reach the file.
    for (const std::string& content :
         {std::string(), std::string("xyz\n"), std::string(32, 'g'), std::string(31, 'a')}) {
        std::ofstream(name, std::ios::binary) << content;
        const TPersonalSalt salt = LoadPersonalSalt(folder / "s");
        EXPECT_TRUE(salt.Kept());
        EXPECT_EQ(salt.Value.size(), 32u) << content;
        EXPECT_EQ(ReadFile(name), salt.Value + "\n");
    }
    // Upper-case digits and a missing line end are a salt as written.
    std::ofstream(name, std::ios::binary) << "00112233445566778899AABBCCDDEEFF";
    // The salt is returned as it stands, not in lower case, because other letters would lead to
    // other tokens.
    EXPECT_EQ(LoadPersonalSalt(folder / "s").Value, "00112233445566778899AABBCCDDEEFF");
}

TEST(PersonalDetailsTest, ASaltThatCannotBeKeptStillHidesTheNames) {
    TScratchFolder folder;
    std::ofstream(folder / "plain", std::ios::binary) << "a file, not a folder";
    // In none of these places can a file be made: a plain file stands where the folder or its
    // parent should be, or no folder is named.
    for (const std::string& settings :
         {folder / "plain", folder / "plain/Orbanel", std::string()}) {
        const TPersonalSalt first = LoadPersonalSalt(settings);
        const TPersonalSalt second = LoadPersonalSalt(settings);
        EXPECT_FALSE(first.Kept()) << settings;
        // The value is complete even so, so names can be hidden without a file. The price is that
        // tokens of two such reports do not match.
        EXPECT_EQ(first.Value.size(), 32u) << settings;
        // Made anew each time: nothing keeps it.
        EXPECT_NE(first.Value, second.Value) << settings;
    }
    EXPECT_EQ(ReadFile(folder / "plain"), "a file, not a folder");
}

// Covers names outside of plain path parts: the computer name wherever it stands as a whole word,
// and the login name in front of an "@".
TEST(PersonalDetailsTest, TheComputerAndLoginNamesGoWhereverTheyStand) {
    const TPersonalDetails details{"root", "/root", "~", "HOST-PC"};
    const TPersonalDetailsFilter filter(details, kSalt);
    const std::string pc = filter.ComputerToken();
    const std::string user = filter.UserToken();
    struct Case {
        std::string value, expected;
    };
    // Case is ignored. A letter, digit, dash or underscore next to the computer name makes it
    // another name, but a dot does not: "a.host-pc.lan" is replaced in the middle. Before the
    // login name a dot does count, so "my.root@vm" stays.
    const Case cases[] = {
        {"host-pc:C:\\Data\\x.fdb", pc + ":C:\\Data\\x.fdb"},
        {"http://host-pc:8080/orb", "http://" + pc + ":8080/orb"},
        {"https://host-pc.example.lan/cgi", "https://" + pc + ".example.lan/cgi"},
        {"\\\\HOST-PC\\Program Files\\Orbanel", "\\\\" + pc + "\\Program Files\\Orbanel"},
        {"WI-V3.0.10 Firebird 3.0 on Host-Pc", "WI-V3.0.10 Firebird 3.0 on " + pc},
        {"a.host-pc.lan, host-pc", "a." + pc + ".lan, " + pc},
        // A longer name that holds it is another computer.
        {"host-pc2:x.fdb", "host-pc2:x.fdb"},
        {"my-host-pc/x", "my-host-pc/x"},
        {"host_pc", "host_pc"},
        // The login name as the user of user@host, the host hidden as well.
        {"root@host-pc.local", user + "@" + pc + ".local"},
        {"ssh ROOT@vm.local", "ssh " + user + "@vm.local"},
        {"chroot@vm.local", "chroot@vm.local"},
        {"my.root@vm", "my.root@vm"},
        {"root", user},
    };
    for (const Case& c : cases) EXPECT_EQ(filter.FilterValue(c.value), c.expected) << c.value;
    // The token comes from the name in the details and not from the spelling found, so "host-pc"
    // and "Host-Pc" get the same one.
    EXPECT_EQ(pc, PersonalToken("computer", "HOST-PC", kSalt));
}

// The names to hide also come from the report's own ComputerName and CurrentUser items, which
// matters for a report that was made on another machine than the one filtering it.
TEST(PersonalDetailsTest, EveryItemLosesTheNamesTheReportsOwnItemsHold) {
    TFeedbackReport report;
    report.Subject = "VM is slow";
    auto app = std::make_unique<TEnvirInfo>();
    app->DomainName = "AppVer";
    for (const char* line :
         {"DBPath=vm:C:\\Data\\x.fdb", "ServerPath=https://vm.example.lan/cgi",
          "RegServerRoot=\\\\VM\\Program Files\\Orbanel", "DBMSPath=\\\\vm\\fb\\fbserver.exe",
          "Mail=admin@vm.local"})
        app->Items()->Add(line);
    report.AddChild(std::move(app));
    // Added after the application's domain on purpose. The names stand in the second domain but
    // must be gone from the first as well, so they have to be collected before any item is
    // changed; a single pass would reach "DBPath=vm:..." too early.
    auto sys = std::make_unique<TEnvirInfo>();
    sys->DomainName = "SysVer";
    sys->Items()->Add("ComputerName=VM");
    sys->Items()->Add("CurrentUser=admin");
    report.AddChild(std::move(sys));

    // The system's own names differ from those the report was made with.
    TPersonalDetailsFilter({"alice", "/home/alice", "~", "ALICE-PC"}, kSalt).Apply(report);
    // Made from "VM" as the item spells it. The "vm" in the paths must lead to this same token.
    const std::string pc = PersonalToken("computer", "VM", kSalt);
    const std::string user = PersonalToken("user", "admin", kSalt);
    const std::vector<std::string> expected = {
        "DBPath=" + pc + ":C:\\Data\\x.fdb", "ServerPath=https://" + pc + ".example.lan/cgi",
        "RegServerRoot=\\\\" + pc + "\\Program Files\\Orbanel",
        "DBMSPath=\\\\" + pc + "\\fb\\fbserver.exe", "Mail=" + user + "@" + pc + ".local"};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(report.Domain(0).Items()->Strings(static_cast<int>(i)), expected[i]);
    EXPECT_EQ(report.Domain(1).Items()->Strings(0), "ComputerName=" + pc);
    // The subject is the user's text and keeps the name, even though the items lose it.
    EXPECT_EQ(report.Subject, "VM is slow");
}

// Lets twelve threads ask for a salt that does not exist yet. Whichever file wins, all of them
// must return its value, or reports made at the same moment would carry different tokens. Several
// rounds raise the chance of a real collision.
TEST(PersonalDetailsTest, ProgramsMakingTheSaltAtOnceAllTakeOne) {
    for (int round = 0; round < 5; ++round) {
        TScratchFolder folder;
        const std::string settings = folder / "config/Orbanel";
        constexpr int kWriters = 12;
        // Has its full size before the threads start, and each thread writes only its own element,
        // so no lock is needed.
        std::vector<std::string> salts(kWriters);
        // Counts the threads that have not arrived yet. They spin until it reaches zero and so
        // enter LoadPersonalSalt as close together as possible, instead of one by one as they are
        // created.
        std::atomic<int> waiting{kWriters};
        std::vector<std::thread> writers;
        for (int i = 0; i < kWriters; ++i)
            writers.emplace_back([&, i] {
                --waiting;
                while (waiting.load() > 0) std::this_thread::yield();
                const TPersonalSalt salt = LoadPersonalSalt(settings);
                // A salt that was not kept is turned into a text that cannot equal the file's
                // content, so the comparison below reports it.
                salts[static_cast<std::size_t>(i)] = salt.Kept() ? salt.Value : "not kept";
            });
        // The salts may be read only after the threads are joined, and a thread still joinable
        // when the vector is destroyed would end the program.
        for (std::thread& writer : writers) writer.join();
        // Read once after the race: this is the salt that later loads will find, so the threads
        // are measured against it and not just against each other.
        const std::string kept = ReadFile(settings + "/report-salt");
        for (const std::string& salt : salts) EXPECT_EQ(salt + "\n", kept) << round;
        // Nothing is left beside the salt.
        int files = 0;
        // Counts whatever is in the folder, so a leftover working file of a thread that lost the
        // race would be noticed.
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(settings)) ++files;
        EXPECT_EQ(files, 1);
    }
}

}  // namespace
