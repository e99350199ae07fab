// The mail and open hand-offs start the desktop's helpers with argument vectors. Fake helpers on
// PATH record the arguments they receive, one per line.

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "AnsiCodePage.h"
#include "MailHandOff.h"
#include "ShellOpen.h"

namespace fs = std::filesystem;

namespace {

// A folder put alone on PATH for the lifetime of the object, with fake helper scripts in it.
class TFakeHelpers {
public:
    TFakeHelpers() {
        dir_ =
            fs::temp_directory_path() / ("orb-helpers-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_);
        const char* path = std::getenv("PATH");
        savedPath_ = path ? path : "";
        ::setenv("PATH", dir_.c_str(), 1);
    }
    ~TFakeHelpers() {
        ::setenv("PATH", savedPath_.c_str(), 1);
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    // A helper Name that writes its arguments to Name.args and exits with ExitCode.
    void Add(const std::string& name, int exitCode) const {
        const fs::path script = dir_ / name;
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                              << (dir_ / (name + ".args")).string() << ".tmp'\n/bin/mv '"
                              << (dir_ / (name + ".args")).string() << ".tmp' '"
                              << (dir_ / (name + ".args")).string() << "'\nexit " << exitCode
                              << "\n";
        fs::permissions(script, fs::perms::owner_all);
    }

    // A helper Name that cannot be started: not executable.
    void AddUnstartable(const std::string& name) const {
        std::ofstream(dir_ / name) << "#!/bin/sh\n";
        fs::permissions(dir_ / name, fs::perms::owner_read | fs::perms::owner_write);
    }

    const fs::path& Dir() const { return dir_; }

    // The arguments Name received, waiting up to a few seconds for a helper that runs on its own.
    std::string Arguments(const std::string& name) const {
        const fs::path file = dir_ / (name + ".args");
        for (int i = 0; i < 500 && !fs::exists(file); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    fs::path dir_;
    std::string savedPath_;
};

TMailHandOffMessage Message(std::vector<TMailRecipient> recipients) {
    TMailHandOffMessage message;
    message.Recipients = std::move(recipients);
    message.Subject = "Orbanel,RID=AB12";
    message.Body = "<?xml?>\r\nline";
    return message;
}

}  // namespace

TEST(MailHandOff, RecipientsSubjectBodyAndAttachmentBecomeArguments) {
    using C = TMailRecipientClass;
    struct Case {
        const char* name;
        std::vector<TMailRecipient> recipients;
        std::string attachment;
        std::string expected;
    };
    const std::string head = "--utf8\n";
    // The body's lines end with LF: the opener ends them with CR LF itself.
    const std::string texts = "--subject\nOrbanel,RID=AB12\n--body\n<?xml?>\nline\n";
    const Case cases[] = {
        {"to only", {{C::To, "bugs@x.example"}}, "", head + texts + "bugs@x.example\n"},
        {"to and bcc",
         {{C::To, "a@x"}, {C::Bcc, "b@x"}},
         "",
         head + "--bcc\nb@x\n" + texts + "a@x\n"},
        {"cc and attachment",
         {{C::To, "a@x"}, {C::Cc, "c@x"}},
         "/tmp/rid_AB12.xml",
         head + "--cc\nc@x\n" + texts + "--attach\n/tmp/rid_AB12.xml\na@x\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFakeHelpers helpers;
        helpers.Add("xdg-email", 0);
        TMailHandOffMessage message = Message(c.recipients);
        message.AttachmentPath = c.attachment;
        EXPECT_EQ(SystemMailHandOff(message, true, 0), TMailHandOffResult::HandedOver);
        EXPECT_EQ(helpers.Arguments("xdg-email"), c.expected);
    }
}

// The same bytes are the letters of the code page in use.
TEST(MailHandOff, TextsGoOutAsUtf8) {
    struct Case {
        unsigned codePage;
        const char* subject;
        const char* body;
    } const cases[] = {
        {1252, "Zg\xC2\xB3oszenie", "caf\xC3\xA9"},  // superscript three, é
        {1250, "Zg\xC5\x82oszenie", "caf\xC3\xA9"},  // ł, é
        {1251, "Zg\xD1\x96oszenie", "caf\xD0\xB9"},  // і, й
    };
    for (const Case& c : cases) {
        TAnsiCodePageOverride codePage(c.codePage);
        TFakeHelpers helpers;
        helpers.Add("xdg-email", 0);
        TMailHandOffMessage message = Message({{TMailRecipientClass::To, "a@x"}});
        message.Subject = "Zg\xB3oszenie";
        message.Body = "caf\xE9";
        ASSERT_EQ(SystemMailHandOff(message, true, 0), TMailHandOffResult::HandedOver);
        EXPECT_EQ(helpers.Arguments("xdg-email"), std::string("--utf8\n--subject\n") + c.subject +
                                                      "\n--body\n" + c.body + "\na@x\n")
            << c.codePage;
    }
}

TEST(MailHandOff, OutcomesWhenTheMailOpenerFailsOrIsMissing) {
    TFakeHelpers helpers;
    const TMailHandOffMessage message = Message({{TMailRecipientClass::To, "a@x"}});
    EXPECT_EQ(SystemMailHandOff(message, true, 0), TMailHandOffResult::LibraryMissing);
    helpers.Add("xdg-email", 3);
    EXPECT_EQ(SystemMailHandOff(message, true, 0), TMailHandOffResult::CallFailed);
}

TEST(MailHandOff, TextsThatWouldBeReadAsOptionsAreRefusedBeforeStarting) {
    TFakeHelpers helpers;
    helpers.Add("xdg-email", 0);
    TMailHandOffMessage message = Message({{TMailRecipientClass::Cc, "--attach"}});
    EXPECT_EQ(SystemMailHandOff(message, true, 0), TMailHandOffResult::CallFailed);
    message = Message({{TMailRecipientClass::To, "a@x"}});
    message.AttachmentPath = "--help";
    EXPECT_EQ(SystemMailHandOff(message, true, 0), TMailHandOffResult::CallFailed);
    message.AttachmentPath.clear();
    message.Subject = "--help";  // an option's value is never read as an option
    EXPECT_EQ(SystemMailHandOff(message, true, 0), TMailHandOffResult::HandedOver);
}

TEST(ShellOpen, StartsTheOpenerWithTheTargetAsOneArgument) {
    TFakeHelpers helpers;
    helpers.Add("xdg-open", 0);
    const std::string target = "mailto:bugs@x.example?subject=a b&body=$(id);x";
    const TShellOpenResult result = SystemShellOpen(target, 0);
    EXPECT_TRUE(result.Started);
    EXPECT_EQ(helpers.Arguments("xdg-open"), target + "\n");
}

TEST(ShellOpen, TargetsThatWouldBeReadAsOptionsAreRefused) {
    TFakeHelpers helpers;
    helpers.Add("xdg-open", 0);
    for (const char* target : {"--help", "-x", ""}) {
        const TShellOpenResult result = SystemShellOpen(target, 0);
        EXPECT_FALSE(result.Started) << target;
        EXPECT_EQ(result.ErrorCode, EINVAL) << target;
    }
}

TEST(ShellOpen, MissingOpenerIsReportedWithTheSystemsError) {
    TFakeHelpers helpers;
    const TShellOpenResult result = SystemShellOpen("https://example.org/", 0);
    EXPECT_FALSE(result.Started);
    EXPECT_EQ(result.ErrorCode, ENOENT);
    EXPECT_EQ(result.ErrorText, "No such file or directory");
    EXPECT_EQ(SystemErrorText(result.ErrorCode), "No such file or directory");
}

// Files and folders are looked up before the opener starts; URLs are the opener's business. An
// opener that cannot be started (EACCES) shows whether the lookup or the start failed.
TEST(ShellOpen, MissingFilesAndFoldersAreNotFoundBeforeTheOpenerStarts) {
    TFakeHelpers helpers;
    const std::string file = (helpers.Dir() / "report.xml").string();
    std::ofstream(file) << "<x/>";
    const std::string folder = (helpers.Dir() / "Server").string();
    fs::create_directory(folder);
    const std::string missing = (helpers.Dir() / "Client" / "OrbCliInstall_1_2_EN.exe").string();
    struct Case {
        std::string target;
        int error;  // EACCES: the lookup passed and the opener was tried
    };
    const Case cases[] = {
        {file, EACCES},
        {folder, EACCES},
        {missing, ENOENT},
        {(helpers.Dir() / "report.xml" / "inner").string(), ENOENT},  // a file as a folder
        {"no-such-relative-file.xml", ENOENT},
        {"https://example.org/no-such-page", EACCES},
        {"mailto:bugs@x.example?subject=a", EACCES},
        {"file:///no/such/file.xml", EACCES},
    };
    helpers.AddUnstartable("xdg-open");
    for (const Case& c : cases) {
        const TShellOpenResult result = SystemShellOpen(c.target, 0);
        EXPECT_FALSE(result.Started) << c.target;
        EXPECT_EQ(result.ErrorCode, c.error) << c.target;
        EXPECT_EQ(result.ErrorText, SystemErrorText(c.error)) << c.target;
    }
}
