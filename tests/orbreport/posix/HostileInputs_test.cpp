// Inputs of an unlucky machine or of someone hostile: files far larger than any report, folders
// with entries that lead nowhere, file names no terminal shows as they are, a program file named
// by its bare name.

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "FileReadAhead.h"
#include "UnreadableInput.h"
#include "VersionCommand.h"
#include "VersionFixtures.h"

namespace fs = std::filesystem;

namespace {

TEST(HostileInputs, AFileLargerThanAnyReportIsRefusedBeforeItIsRead) {
    TempFolder folder;
    const std::string huge = folder / "huge.xml";
    std::ofstream(huge).close();
    // Sparse: no disk and no time spent on the 35 GB.
    fs::resize_file(huge, 35ull << 30);
    // The size alone must lead to the refusal: reading 35 GiB first would exhaust memory or time.
    ExpectEveryCommandRefuses({huge, "it is larger than 256 MiB"});
    // The good file beside it keeps its row.
    const std::string good = folder.Write("good.xml", SystemMadeReport());
    const CliResult summary = RunCommand({"summary", "--format", "json", huge, good});
    EXPECT_EQ(summary.code, 1);
    const nlohmann::json rows = nlohmann::json::parse(summary.out);
    // Rows follow the order of the arguments, so the refused file keeps row 0 and the good one is
    // row 1.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1]["rid"], "3FA9C");
}

TEST(HostileInputs, StandardInputIsReadUpToTheSameLimit) {
    std::istringstream in(std::string(1000, 'x'));
    std::string text, error;
    // The last argument is the limit in bytes, set low to keep the test small; the message names
    // 256 MiB all the same. At 1000 bytes the input is one over, and the part already read must
    // not stay in the text.
    EXPECT_FALSE(ReadStreamText(in, text, error, 999));
    EXPECT_EQ(error, "cannot read the file (it is larger than 256 MiB)");
    EXPECT_TRUE(text.empty());
    std::istringstream whole(std::string(1000, 'x'));
    // A length equal to the limit is still accepted.
    EXPECT_TRUE(ReadStreamText(whole, text, error, 1000));
    EXPECT_EQ(text.size(), 1000u);
}

TEST(HostileInputs, NoCommandEndsByRunningOutOfMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's program starts under no address-space limit";
#endif
    TempFolder folder;
    const std::string good = folder.Write("good.xml", SystemMadeReport());
    // The 64 MiB of leading spaces stay below the 256 MiB limit for files, so the size check does
    // not refuse this report before memory runs short.
    const std::string big = folder.Write("big.xml", std::string(64 << 20, ' ') + SystemMadeReport());
    // Under an address-space limit the program meets std::bad_alloc: each command says so.
    for (const std::string& command :
         {"check '" + big + "'", "summary '" + big + "' '" + good + "'",
          "dashboard '" + big + "' '" + good + "' -o '" + (folder / "d/index.html") + "'",
          std::string("check - < /dev/zero")}) {
        SCOPED_TRACE(command);
        // The limit is about 195 MiB, as ulimit counts in KiB. It is set in a shell of its own, so
        // it holds for the program started there and not for the test. The last command reads from
        // a device that never ends, so only a limit can stop it.
        const std::string line = "ulimit -v 200000; '" + std::string(ORB_ORBREPORT_PROGRAM) + "' " +
                                 command + " >'" + (folder / "out") + "' 2>'" + (folder / "err") +
                                 "'";
        const int status = std::system(("/bin/sh -c \"" + line + "\"").c_str());
        ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status);
        // A shell reports a child ended by a signal as 128 plus its number, so 134 is an abort,
        // the usual end of an uncaught exception.
        EXPECT_NE(WEXITSTATUS(status), 134) << ReadWholeFile(folder / "err");
        // The commands' own exit codes go up to 2; a higher one, such as 139 for a segmentation
        // fault, means that the program did not end by itself.
        EXPECT_LE(WEXITSTATUS(status), 2) << ReadWholeFile(folder / "err");
    }
    // The big file must not cost the dashboard its good report.
    EXPECT_NE(ReadWholeFile(folder / "d/index.html").find("3FA9C"), std::string::npos);
}

TEST(HostileInputs, EntriesOfAFolderThatLeadNowhereGetARow) {
    TempFolder folder;
    folder.Write("in/good.xml", SystemMadeReport());
    fs::create_symlink("missing.xml", folder / "in/dangling.xml");
    fs::create_symlink("loop.xml", folder / "in/loop.xml");
    // Following this link would lead back into the folder that holds it, and the walk would not
    // end.
    fs::create_symlink("..", folder / "in/parent");
    folder.Write("in/locked/r.xml", SystemMadeReport());
    // Root passes the permission checks, so the row for the locked folder can be expected only of
    // another user.
    const bool root = ::geteuid() == 0;
    // Mode 0 shuts the walk out of this folder. The mode is set back right after the command,
    // before the checks, so the dashboard run below finds the folder open again.
    ASSERT_EQ(::chmod((folder / "in/locked").c_str(), 0), 0);
    const CliResult r = RunCommand({"summary", "--format", "csv", folder / "in"});
    ::chmod((folder / "in/locked").c_str(), 0700);
    EXPECT_EQ(r.code, 1);
    // The row keeps all its columns: the commas stand for the empty fields between the file name
    // and the reason.
    EXPECT_NE(r.out.find("in/dangling.xml,,,,,,,,,,,,,,,cannot read the file (No such file"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("in/loop.xml,,,,,,,,,,,,,,,cannot read the file (Too many levels"),
              std::string::npos)
        << r.out;
    if (!root) {
        EXPECT_NE(r.out.find("in/locked,,,,,,,,,,,,,,,cannot read the folder (Permission denied)"),
                  std::string::npos)
            << r.out;
    }
    EXPECT_NE(r.out.find("in/good.xml,3FA9C"), std::string::npos);
    // A link to a folder is not followed: the good file is there once.
    EXPECT_EQ(r.out.find("parent"), std::string::npos);
    const CliResult dashboard = RunCommand({"dashboard", folder / "in", "-o", folder / "d/i.html"});
    EXPECT_EQ(dashboard.code, 1) << dashboard.err;
    EXPECT_NE(ReadWholeFile(folder / "d/i.html").find("dangling.xml"), std::string::npos);
}

TEST(HostileInputs, FileNamesLeadBackToTheirFileAndMoveNoTerminal) {
    TempFolder folder;
    // The name holds a terminal sequence that sets the window title, a line feed and a byte that
    // is not valid UTF-8.
    const std::string name = "bad\x1B]0;t\x07\n\xFF.xml";
    folder.Write(name, SystemMadeReport());
    // Each such byte appears as a backslash, x and two hex digits, the line feed as \x0A. The
    // printable characters between them stay as they are.
    const std::string shown = "bad\\x1B]0;t\\x07\\x0A\\xFF.xml";
    for (const char* format : {"table", "csv", "json"}) {
        SCOPED_TRACE(format);
        const CliResult r = RunCommand({"summary", "--format", format, folder.Path().string()});
        EXPECT_EQ(r.code, 0) << r.err;
        // JSON doubles the backslashes in its own text, so the field is decoded before it is
        // compared; table and CSV are searched as printed.
        const std::string out =
            format == std::string("json") ? nlohmann::json::parse(r.out)[0]["file"].get<std::string>()
                                          : r.out;
        EXPECT_NE(out.find(shown), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find('\x1B'), std::string::npos);
    }
    // The same spelling must hold in error messages: this sequence would clear the screen.
    const CliResult check = RunCommand({"check", folder / "missing\x1B[2J.xml"});
    EXPECT_EQ(check.code, 2);
    EXPECT_NE(check.err.find("missing\\x1B[2J.xml: cannot read the file"), std::string::npos)
        << check.err;
}

TEST(HostileInputs, ABareProgramNameIsFoundInTheCurrentFolder) {
    VersionFixtures::TTempFolder folder;
    folder.Write("rnd.exe", VersionFixtures::MakePeImage(
                                VersionFixtures::Resource(VersionFixtures::StandardInfo()))
                                .Bytes);
    // The current folder belongs to the whole process, so it is remembered here and set back
    // before the results are checked.
    const fs::path before = fs::current_path();
    fs::current_path(folder.Path());
    std::ostringstream out, err;
    const int code = RunVersionCommand({"rnd.exe"}, out, err);
    fs::current_path(before);
    EXPECT_EQ(code, 0) << out.str();
    // The name is shown as it was given, not as a full path.
    EXPECT_EQ(out.str().rfind("file: rnd.exe\n  valid: yes\n", 0), 0u) << out.str();
}

}  // namespace
