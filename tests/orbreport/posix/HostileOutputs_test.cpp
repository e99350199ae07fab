// Outputs on an unlucky machine: a full device, a FIFO or a link in place of the output file, a
// file of another owner and mode, temporaries of a killed run, names near the system's limit.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <thread>

#include "CheckedOutput.h"
#include "UnreadableInput.h"

namespace fs = std::filesystem;

namespace {

// Without an output option collect writes to standard output, which the first test below relies
// on.
const std::vector<std::string> kCollect = {"collect", "--domains", "none", "--rid", "ABCDE",
                                           "--subject", "Title"};

std::vector<std::string> CollectTo(const std::string& output) {
    std::vector<std::string> args = kCollect;
    args.insert(args.end(), {"--output", output});
    return args;
}

TEST(HostileOutputs, EveryCommandFailsWhenItsStandardOutputCannotBeWritten) {
    TempFolder folder;
    const std::string report = folder.Write("r.xml", SystemMadeReport());
    const std::vector<std::string> commands[] = {
        {"format", report},
        {"check", report},
        {"html", report},
        {"html", report, "-o", "-"},
        kCollect,
        {"summary", report},
        {"summary", "--format", "csv", report},
        {"summary", "--format", "json", report},
        {"version", ORB_ORBREPORT_PROGRAM},
        {"--help"},
        {"--version"},
    };
    for (const auto& args : commands) {
        SCOPED_TRACE(args[0] + " " + args.back());
        // The device accepts being opened and fails each write for lack of space. With a buffered
        // stream a short text such as the version may fail only when it is flushed, so a command
        // must look for errors after that and before it settles its exit code.
        std::FILE* full = std::fopen("/dev/full", "w");
        ASSERT_NE(full, nullptr);
        std::istringstream in;
        std::ostringstream err;
        // A failed write outranks the command's own result: even help and version must end with 2.
        EXPECT_EQ(RunOrbReportTo(args, in, full, err), 2);
        EXPECT_NE(err.str().find("orbreport: cannot write standard output (No space left on device)"),
                  std::string::npos)
            << err.str();
    }
    // The program itself, its standard output on the device.
    const std::string command = std::string("'") + ORB_ORBREPORT_PROGRAM + "' format '" + report +
                                "' >/dev/full 2>'" + (folder / "err") + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_NE(ReadWholeFile(folder / "err").find("No space left on device"), std::string::npos);
}

TEST(HostileOutputs, AFifoIsWrittenAsItStands) {
    TempFolder folder;
    const std::string fifo = folder / "out.xml";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string read;
    // Opening a FIFO blocks until its other end is open too, so reader and writer need separate
    // threads. The reader gets its end of file when the command closes the FIFO.
    std::thread reader([&] { read = ReadWholeFile(fifo); });
    const CliResult r = RunCommand(CollectTo(fifo));
    // The text may be looked at only after the join, as the other thread writes it.
    reader.join();
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(read.find("<RID>ABCDE</RID>"), std::string::npos);
    struct stat info {};
    // Looks at the path itself: a regular file renamed over it would no longer be a FIFO.
    ASSERT_EQ(::lstat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST(HostileOutputs, ALinkIsFollowedAndItsTargetReplacedInItsOwnFolder) {
    TempFolder folder;
    folder.Write("real/target.xml", "old");
    fs::create_symlink("real/target.xml", folder / "link.xml");
    fs::create_symlink("link.xml", folder / "link2.xml");
    fs::create_symlink("real/new.xml", folder / "dangling.xml");
    // The first output takes two links to reach an existing file; the second leads to a file that
    // does not exist yet and is created. Relative targets count from the folder of the link.
    for (const std::string& output : {folder / "link2.xml", folder / "dangling.xml"}) {
        const CliResult r = RunCommand(CollectTo(output));
        EXPECT_EQ(r.code, 0) << r.err;
    }
    // A new file renamed onto the path as given would have replaced the link and left the old
    // target untouched.
    EXPECT_TRUE(fs::is_symlink(folder / "link.xml"));
    EXPECT_TRUE(fs::is_symlink(folder / "link2.xml"));
    EXPECT_TRUE(fs::is_symlink(folder / "dangling.xml"));
    EXPECT_NE(ReadWholeFile(folder / "real/target.xml").find("ABCDE"), std::string::npos);
    EXPECT_NE(ReadWholeFile(folder / "real/new.xml").find("ABCDE"), std::string::npos);
    // A link to itself has no end to follow, so the write must be refused, not tried for ever.
    fs::create_symlink("loop.xml", folder / "loop.xml");
    const CliResult loop = RunCommand(CollectTo(folder / "loop.xml"));
    EXPECT_EQ(loop.code, 2);
    EXPECT_NE(loop.err.find("cannot write the file (Too many levels of symbolic links)"),
              std::string::npos)
        << loop.err;
}

TEST(HostileOutputs, TheReplacedFileKeepsItsModeAndOwner) {
    TempFolder folder;
    const std::string kept = folder.Write("kept.xml", "old");
    // A new file put in the place of the old starts with the mode and owner of the running
    // process, so both must be carried over from the old one.
    ASSERT_EQ(::chmod(kept.c_str(), 0640), 0);
    const bool root = ::geteuid() == 0;
    // Giving a file to another owner takes root, so the ids are set and checked only then.
    if (root) {
        ASSERT_EQ(::chown(kept.c_str(), 12345, 54321), 0);
    }
    const CliResult r = RunCommand(CollectTo(kept));
    EXPECT_EQ(r.code, 0) << r.err;
    struct stat info {};
    ASSERT_EQ(::stat(kept.c_str(), &info), 0);
    // The mask leaves the permission bits and drops the file type.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(info.st_uid, 12345u);
        EXPECT_EQ(info.st_gid, 54321u);
    }
    EXPECT_NE(ReadWholeFile(kept).find("ABCDE"), std::string::npos);
}

TEST(HostileOutputs, TemporariesOfAKilledRunGoWithTheNextWrite) {
    TempFolder folder;
    // A leftover is known by the output's full name, then .~, eight hex digits in either case and
    // .tmp. The third file belongs to another output, and the fourth has no eight hex digits; both
    // must stay.
    folder.Write("out.xml.~0123abcd.tmp", "left by a killed run");
    folder.Write("out.xml.~89ABCDEF.tmp", "left by another");
    folder.Write("other.xml.~0123abcd.tmp", "someone else's");
    folder.Write("out.xml.~keep.tmp", "not one of ours");
    const CliResult r = RunCommand(CollectTo(folder / "out.xml"));
    EXPECT_EQ(r.code, 0) << r.err;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.Path()))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before the comparison. The
    // exact list also shows that the run left no temporary of its own.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"other.xml.~0123abcd.tmp", "out.xml",
                                               "out.xml.~keep.tmp"}));
}

TEST(HostileOutputs, NamesUpToTheSystemsLimitAreWritten) {
    TempFolder folder;
    const std::string report = folder.Write("r.xml", SystemMadeReport());
    // The ending of a temporary, as in the test above, takes 14 characters. A name of 241 with it
    // makes 255, the usual limit for a file name; from 242 on it no longer fits, though the
    // output's own name does.
    for (const std::size_t length : {241u, 242u, 250u, 255u}) {
        SCOPED_TRACE(length);
        const std::string output = folder / std::string(length, 'o');
        EXPECT_EQ(RunCommand({"html", report, "-o", output}).code, 0);
        EXPECT_EQ(RunCommand(CollectTo(output)).code, 0);
        // The id is the one given to collect, so its text has replaced the page written before it.
        EXPECT_NE(ReadWholeFile(output).find("ABCDE"), std::string::npos);
        const CliResult dashboard = RunCommand({"dashboard", report, "-o", output});
        EXPECT_EQ(dashboard.code, 0) << dashboard.err;
    }
    // One character over the limit: here the name of the output itself is too long, and the
    // system's reason is passed on.
    const std::string tooLong = folder / std::string(256, 'o');
    const CliResult r = RunCommand({"html", report, "-o", tooLong});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("cannot write the file (File name too long)"), std::string::npos) << r.err;
}

TEST(HostileOutputs, ADashboardOfLongNamesIsWholeAndMakesItsFolder) {
    TempFolder folder;
    // The report's name has 250 characters and would give a page name of 251, which fits, but not
    // with the ending of a temporary added.
    const std::string longName = std::string(246, 'L') + ".xml";
    folder.Write("in/" + longName, SystemMadeReport("AAAA1"));
    folder.Write("in/short.xml", SystemMadeReport("BBBB2"));
    const CliResult r = RunCommand({"dashboard", folder / "in", "-o", folder / "new/out/index.html"});
    EXPECT_EQ(r.code, 0) << r.err;
    const std::string index = ReadWholeFile(folder / "new/out/index.html");
    EXPECT_NE(index.find("AAAA1"), std::string::npos);
    EXPECT_NE(index.find("href=\"short.html\""), std::string::npos);
    std::size_t pages = 0;
    for (const auto& entry : fs::directory_iterator(folder / "new/out")) {
        EXPECT_LE(entry.path().filename().string().size(), 255u);
        ++pages;
    }
    // The index and one page for each of the two reports; a temporary left behind would make it
    // more.
    EXPECT_EQ(pages, 3u);
}

TEST(HostileOutputs, APageThatCannotBeWrittenLosesNotTheDashboard) {
    TempFolder folder;
    const std::string a = folder.Write("in/a.xml", SystemMadeReport("AAAA1"));
    const std::string b = folder.Write("in/b.xml", SystemMadeReport("BBBB2"));
    // A folder where the page of a.xml would go.
    fs::create_directories(folder.Path() / "out/a.html");
    const CliResult r = RunCommand({"dashboard", a, b, "-o", folder / "out/index.html"});
    // The failed page decides the exit code, yet the index is still written. It keeps the report's
    // row but has no link to the page that is not there.
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("a.html: cannot replace the file (Is a directory)"), std::string::npos)
        << r.err;
    const std::string index = ReadWholeFile(folder / "out/index.html");
    EXPECT_NE(index.find("AAAA1"), std::string::npos);
    EXPECT_EQ(index.find("href=\"a.html\""), std::string::npos);
    EXPECT_NE(index.find("href=\"b.html\""), std::string::npos);
}

TEST(HostileOutputs, AnOutputIsNeverAnInput) {
    TempFolder folder;
    const std::string report = SystemMadeReport();
    const std::string x = folder.Write("x.xml", report);
    const std::string inDash = folder.Write("dash/a.xml", report);
    fs::create_symlink("x.xml", folder / "link.html");
    fs::create_hard_link(x, folder / "hard.html");
    // One file is reached here by its own path, a symbolic link, a hard link, the listing of a
    // folder and a path with "..", so comparing the texts of the paths would not find them all.
    const std::vector<std::string> cases[] = {
        {"html", x, "-o", x},
        {"html", x, "-o", folder / "link.html"},
        {"html", x, "-o", folder / "hard.html"},
        {"html", folder / "link.html", "-o", x},
        {"dashboard", x, "-o", x},
        {"dashboard", folder / "dash", "-o", inDash},
        {"dashboard", folder / "dash", "-o", folder / "dash/../dash/a.xml"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args[0] + " " + args[1] + " -o " + args[3]);
        const CliResult r = RunCommand(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(": is the input "), std::string::npos) << r.err;
    }
    // The refusal must come before the output is opened for writing, or the report would already
    // be cut to nothing.
    EXPECT_EQ(ReadWholeFile(x), report);
    EXPECT_EQ(ReadWholeFile(inDash), report);
    // A report file beside the dashboard keeps its name: its page takes another.
    const std::string page = folder.Write("dash/r.html", "<p>a file of the user</p>");
    folder.Write("dash/r.xml", report);
    // The page of r.xml would take the name r.html, which is an input here. Exit 1 comes from that
    // input, as it holds no report.
    const CliResult dashboard =
        RunCommand({"dashboard", folder / "dash/r.xml", page, "-o", folder / "dash/index.html"});
    EXPECT_EQ(dashboard.code, 1) << dashboard.err;
    EXPECT_EQ(ReadWholeFile(page), "<p>a file of the user</p>");
}

TEST(HostileOutputs, ADashStandsForStandardOutput) {
    TempFolder folder;
    const std::string report = folder.Write("r.xml", SystemMadeReport());
    const fs::path before = fs::current_path();
    // A dash wrongly taken as a file name would create the file in the temporary folder.
    fs::current_path(folder.Path());
    const CliResult html = RunCommand({"html", report, "-o", "-"});
    const CliResult collect = RunCommand(CollectTo("-"));
    // The path is relative, so this must be asked before the current folder is set back.
    const bool dashFile = fs::exists("-");
    fs::current_path(before);
    EXPECT_EQ(html.code, 0) << html.err;
    EXPECT_EQ(html.out.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_EQ(collect.code, 0) << collect.err;
    EXPECT_NE(collect.out.find("<RID>ABCDE</RID>"), std::string::npos);
    EXPECT_FALSE(dashFile);
}

}  // namespace
