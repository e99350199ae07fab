/*
 * Tests the index from making it to reading it back, always against the report files themselves.
 * Most tests write a folder, run the index, and compare what summary, groups and dashboard print
 * from the index with what they print from the folder; others load each file again and compare it
 * with the stored report. Further tests run the index again after changes, over foreign or locked
 * databases, with no room left, and with two runs at once. The helpers join output and exit codes
 * into one text, so one comparison covers both.
 */
#include "ReportIndex.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <thread>

#include "AnsiCodePage.h"
#include "IndexReportSource.h"
#include "KeptReports.h"
#include "MadeReports.h"
#include "ReportFolder.h"
#include "ReportIndexUpdate.h"
#include "ReportRows.h"
#include "TextForms.h"

namespace fs = std::filesystem;

namespace {

// A database of the test's own, to look at, mark or lock an index from outside.
class TRawDatabase {
public:
    explicit TRawDatabase(const std::string& file) {
        // A constructor returns nothing, so a failure is only noted here. SQLite hands out a
        // handle even for most failed opens, and the destructor closes it either way.
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
    }
    ~TRawDatabase() { sqlite3_close(db_); }
    // A copy would close the same handle a second time.
    TRawDatabase(const TRawDatabase&) = delete;
    TRawDatabase& operator=(const TRawDatabase&) = delete;

    int Exec(const std::string& sql) {
        // Only the result code comes back; the error text is not asked for.
        return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    }

private:
    sqlite3* db_ = nullptr;
};

// Every file below Folder by its relative name, with its contents.
std::map<std::string, std::string> FilesBelow(const fs::path& folder) {
    // The map sorts by name, so two folders compare equal whatever order the file system lists
    // them in.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] =
                ReadWholeFile(entry.path().string());
    return files;
}

// The rows of every form, and the exit code, of "summary" over Args.
std::string AllSummaries(const std::vector<std::string>& args) {
    std::string all;
    for (const char* format : {"table", "csv", "json"}) {
        std::vector<std::string> command = {"summary", "--format", format};
        command.insert(command.end(), args.begin(), args.end());
        const CliResult result = RunCommand(command);
        // With the exit code in the text, equal rows with different codes count as different. The
        // messages on the error output are not part of it.
        all += std::to_string(result.code) + "\n" + result.out;
    }
    return all;
}

// The groups by items and the rows marked by an item's unusual values, and the exit codes, over
// Args.
std::string ItemQueries(const std::vector<std::string>& args) {
    // The key AppVer.X=a has an equals sign in the item's name, which matches lines such as X=a=b.
    std::string all;
    for (std::vector<std::string> command :
         {std::vector<std::string>{"groups", "--by", "AppVer.BuildVer,AppVer.X=a,SysVer.OSVersion",
                                   "--format", "csv"},
          {"summary", "--unusual", "SysVer.OSVersion", "--format", "csv"}}) {
        command.insert(command.end(), args.begin(), args.end());
        const CliResult result = RunCommand(command);
        all += std::to_string(result.code) + "\n" + result.out;
    }
    return all;
}

// Two folders of made reports of every kind an index meets.
class IndexFolders : public ::testing::Test {
protected:
    void SetUp() override {
        // Nine entries will reach the index, six from one and three from two, and three of them
        // are refused: the cut report, the HTML file and the dangling link.
        folder.Write("one/a-system.xml", SystemMadeReport());
        folder.Write("one/a-b.xml", SystemMadeReport("0A0B0", "R1.1 build 77"));
        // By whole path a-b.xml comes before a/c.xml, since a hyphen sorts before a slash; going
        // folder by folder it would be the other way round.
        folder.Write("one/a/c.xml", SystemMadeReport("0000C", "R1.3 build 2", "Windows 11"));
        // The subject holds quotes and SQL words that must come back as plain text. The items
        // cover two domains of one name, a name given twice, a line without an equals sign, an
        // empty name and an empty value.
        folder.Write("one/b-values.xml",
                     ReportDocument(
                         "0BEEF", "'); DROP TABLE reports; -- Caf\xE9 \"q\"",
                         "line 1\r\nline 2\r\n", fdtFuncOrder, BugFlag(bfMultimachine),
                         {{"AppVer", {"BuildVer=R1.2 \xB5 build", "X=a=b", "NoEquals", "X=later"}},
                          {"Empty", {}},
                          {"AppVer", {"BuildVer=second domain of one name", "OnlySecond=x"}},
                          {"SysVer", {"=empty name", "OSVersion=", "K=v\x01"}}}));
        // The first 300 characters of a good report: it starts well and breaks off.
        folder.Write("one/c-truncated.xml", SystemMadeReport().substr(0, 300));
        folder.Write("one/d-other.xml", "<html></html>\r\n");
        folder.Write("one/notes.txt", "not a report");
        folder.Write("two/z.xml", SystemMadeReport("FFFFF", "R9 build 9"));
        fs::create_directories(folder.Path() / "two");
        // The link is listed in its folder, but what it points to cannot be opened.
        fs::create_symlink(folder / "nowhere", folder.Path() / "two" / "dangling.xml");
        // The name is kept because a later test records a delivery for this very report.
        kept = KeepReport(folder / "two/kept", "1A2B3", SystemMadeReport("1A2B3")).FileName;
        roots = {folder / "one", folder / "two"};
        db = folder / "index.sqlite";
    }

    TIndexResult Index(const std::vector<std::string>& paths, TIndexOptions options = {}) {
        // Replaces whatever timeout the caller set, so a test that needs a short wait has to call
        // UpdateReportIndex itself.
        options.BusyTimeoutMs = 5000;
        return UpdateReportIndex(paths, db, options);
    }

    // A run of the index that may grow by no page ends as on a full disk.
    void ExpectIndexFull() {
        TIndexOptions full;
        // Every real write needs more than one page, so the run hits SQLite's own full error
        // without filling a disk.
        full.PageLimit = 1;
        try {
            Index(roots, full);
            // Reached only if no exception came; without it a run that wrongly succeeded would
            // pass.
            ADD_FAILURE() << "a full index was written";
        } catch (const EReportIndexError& e) {
            EXPECT_EQ(std::string(e.what()), "cannot write the index (database or disk is full)");
        }
    }

    TAnsiCodePageOverride codePage{1252};
    TempFolder folder;
    std::string kept;
    std::vector<std::string> roots;
    std::string db;
};

TEST_F(IndexFolders, SummaryAndDashboardGiveTheSameFromTheIndexAsFromTheFiles) {
    const CliResult index = RunCommand({"index", roots[0], roots[1], "--db", db});
    EXPECT_EQ(index.code, 1) << index.err;
    // Refused files are counted among the added, as their rows are stored too: nine added, three
    // of them refused.
    EXPECT_EQ(index.out,
              ShownFileName(db) + ": 9 added, 0 replaced, 0 dropped, 0 unchanged; 3 refused\n");
    EXPECT_NE(index.err.find("c-truncated.xml: "), std::string::npos) << index.err;
    EXPECT_EQ(AllSummaries({"--db", db}), AllSummaries(roots));

    const CliResult fromFiles =
        RunCommand({"dashboard", roots[0], roots[1], "-o", folder / "files/index.html"});
    const CliResult fromIndex =
        RunCommand({"dashboard", "--db", db, "-o", folder / "db/index.html"});
    EXPECT_EQ(fromIndex.code, fromFiles.code) << fromIndex.err;
    EXPECT_EQ(fromIndex.code, 1);
    const auto pages = FilesBelow(folder.Path() / "files");
    // Nine entries less three refused leave six report pages, and index.html makes seven.
    EXPECT_EQ(pages.size(), 7u);
    EXPECT_EQ(FilesBelow(folder.Path() / "db"), pages);
    // The index is no output.
    EXPECT_EQ(RunCommand({"dashboard", "--db", db, "-o", db}).code, 2);
}

// One folder of made reports: two builds, one machine's copies, a client and server that differ,
// a value unusual within its build, details left unhidden beside hidden ones, a refused file.
TEST(IndexTriage, GroupsCopiesMarksAndPrivacyAreTheSameFromTheIndexAsFromTheFiles) {
    TempFolder folder;
    const auto write = [&](const std::string& name, const MadeReport& made) {
        folder.Write("in/" + name + ".xml", MadeDocument(made));
    };
    // A1000 to A1021 come from PC0 to PC21. Three differ: A1007 in its DBMS version, A1009 in its
    // server version, A1011 in two more lines that name a user.
    for (int m = 0; m < 22; ++m) {
        MadeReport made{"A" + std::to_string(1000 + m), "PC" + std::to_string(m)};
        if (m == 7) made.dbms = "3.0.1";
        if (m == 9) made.server = "1.3.0";
        if (m == 11) made.moreSysVer = {"CurrentUser=jan", "TempPath=C:\\Users\\jan\\Temp"};
        write(made.rid, made);
    }
    // Both come from the machine of A1003. Its name differs in case and the subject in case,
    // spaces and punctuation, yet the three must fold into one row.
    write("A2000", {"A2000", "pc3", "B1", "2.5.9", "crash  ON start!"});
    write("A2001", {"A2001", "PC3", "B1", "2.5.9", "Crash on start", "1.2.0", "1.2.0", fdtInfo});
    // B0001 has its machine and user hidden but a host name left in WinPath; B0002 drops that line
    // and has nothing left. Together they give the marks "hidden, 1 left" and "hidden".
    MadeReport hidden{"B0001", "computer-0a1b2c3d", "B2", "2.5.9", "Slow"};
    hidden.moreSysVer = {"CurrentUser=user-1a2b3c4d", "WinPath=\\\\HOST-PC\\windows"};
    write("B0001", hidden);
    hidden.rid = "B0002";
    hidden.moreSysVer = {"CurrentUser=user-1a2b3c4d"};
    write("B0002", hidden);
    write("B0003", {"B0003", "", "B2", "2.1.0", "No machine"});
    // Ends right after its opening tag, so it is refused and each command below ends with 1.
    folder.Write("in/broken.xml", "<FeedbackReport>");
    const std::string in = folder / "in";
    const std::string db = folder / "index.sqlite";
    ASSERT_EQ(RunCommand({"index", in, "--db", db}).code, 1);

    const std::vector<std::vector<std::string>> commands = {
        {"summary", "--format", "csv"},
        {"summary", "--format", "csv", "--fold"},
        {"summary", "--format", "csv", "--unusual", "dbms"},
        {"summary", "--format", "json", "--fold", "--unusual", "DBMS.DBMSVersion"},
        {"summary", "--fold", "--unusual", "dbms"},
        {"groups", "--by", "build,dbms", "--format", "csv"},
        {"groups", "--by", "AppVer.BuildVer,SysVer.OSVersion", "--format", "json"},
        {"groups", "--by", "type"},
    };
    // Keyed by command and running number, from summary0 to groups7. The checks below use these
    // keys, so a command put in or moved changes them.
    std::map<std::string, std::string> fromFiles;
    for (const auto& command : commands) {
        std::vector<std::string> files = command, index = command;
        files.push_back(in);
        index.insert(index.end(), {"--db", db});
        const CliResult a = RunCommand(files);
        const CliResult b = RunCommand(index);
        std::string shown;
        // Joins the arguments only to name the command in a failure message.
        for (const std::string& arg : command) shown += arg + " ";
        EXPECT_EQ(a.code, 1) << shown << a.err;
        EXPECT_EQ(b.code, a.code) << shown << b.err;
        EXPECT_EQ(b.out, a.out) << shown;
        fromFiles[command[0] + std::to_string(fromFiles.size())] = a.out;
    }
    // What is compared holds what it should: marks, what is left, copies folded, groups.
    const std::string& csv = fromFiles["summary0"];
    EXPECT_NE(csv.find("client and server differ"), std::string::npos) << csv;
    // A1011 leaves its computer name, the user and the path with the user's name: three.
    EXPECT_NE(csv.find("not hidden, 3 left"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",hidden\r\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("hidden, 1 left"), std::string::npos) << csv;
    EXPECT_NE(fromFiles["summary2"].find("unusual dbms"), std::string::npos);
    EXPECT_NE(fromFiles["summary1"].find(",3\r\n"), std::string::npos) << fromFiles["summary1"];
    // B1 has 24 reports; without A1007 23 remain on version 2.5.9, from 21 machines, as PC7 is out
    // and both pc3 and PC3 are one machine.
    EXPECT_NE(fromFiles["groups5"].find("B1,2.5.9,23,21,21,"), std::string::npos)
        << fromFiles["groups5"];

    // The source comes last, so a folder and the pair --db and file fit the same command.
    const auto dashboard = [&](const std::vector<std::string>& source, const std::string& out) {
        std::vector<std::string> command = {"dashboard", "--unusual", "dbms", "-o", out};
        command.insert(command.end(), source.begin(), source.end());
        return RunCommand(command);
    };
    const CliResult filesPage = dashboard({in}, folder / "files/index.html");
    const CliResult indexPage = dashboard({"--db", db}, folder / "db/index.html");
    EXPECT_EQ(filesPage.code, 1) << filesPage.err;
    EXPECT_EQ(indexPage.code, 1) << indexPage.err;
    const auto pages = FilesBelow(folder.Path() / "files");
    // 22 reports in the loop and five written singly make 27 pages; index.html is the 28th, and
    // the broken file has none.
    EXPECT_EQ(pages.size(), 28u);
    EXPECT_EQ(FilesBelow(folder.Path() / "db"), pages);
    const std::string& html = pages.at("index.html");
    EXPECT_NE(html.find("<title>B1: 24 report(s), 22 machine(s)</title>"), std::string::npos);
    EXPECT_NE(html.find("title=\"unusual dbms\">3.0.1"), std::string::npos);
    EXPECT_NE(html.find("title=\"client and server differ\""), std::string::npos);
    // The mark has to stand on the report's own page too, not only in the list.
    EXPECT_NE(pages.at("A1007.html").find("class=\"mark\" title=\"unusual dbms\""),
              std::string::npos);
}

// Every report of the index File whole as its file loads now; the number of reports.
std::size_t ExpectReportsAsTheirFiles(const std::string& file) {
    // The function returns a number, so it cannot use ASSERT, which needs a void function; the
    // checks note failures and go on.
    auto source = TIndexReportSource::Open(file);
    std::size_t count = 0;
    for (TSourcedReport report; source->Next(report); ++count) {
        TCheckedReport loaded;
        std::string error;
        const bool loads = LoadReportFile(report.Row.File, loaded, error) == TLoadResult::Loaded;
        // Whole() speaks of the report Next gave last, and is null for a file that did not load.
        EXPECT_EQ(source->Whole() != nullptr, loads) << report.Row.File;
        // Asks for Whole() again because the check above does not stop the loop, and a null
        // pointer must not be followed.
        if (loads && source->Whole()) {
            EXPECT_TRUE(*source->Whole() == loaded) << report.Row.File;
        }
    }
    return count;
}

TEST_F(IndexFolders, ReportsAndItemsComeBackAsTheirFilesLoad) {
    ASSERT_EQ(Index(roots).Counts.Added, 9u);
    // Names that are missing, empty, differently cased or found only in the second domain are
    // asked for too; the answer must be what ItemValue gives for the loaded file.
    const std::vector<std::pair<std::string, std::string>> lookUps = {
        {"AppVer", "BuildVer"}, {"AppVer", "X"},        {"AppVer", "X=a"},
        {"AppVer", "NoEquals"}, {"SysVer", ""},         {"SysVer", "OSVersion"},
        {"SysVer", "K"},        {"Empty", "A"},         {"Missing", "BuildVer"},
        {"CPU", "RAMTotal"},    {"AppVer", "buildver"}, {"AppVer", "OnlySecond"}};
    auto source = TIndexReportSource::Open(db);
    const std::vector<std::string> files = source->Files();
    std::size_t count = 0;
    for (TSourcedReport report; source->Next(report); ++count) {
        // Stops before files[count] could reach past the end.
        ASSERT_LT(count, files.size());
        EXPECT_EQ(report.Row.File, files[count]);
        TCheckedReport loaded;
        std::string error;
        const bool loads = LoadReportFile(report.Row.File, loaded, error) == TLoadResult::Loaded;
        ASSERT_EQ(source->Whole() != nullptr, loads) << report.Row.File;
        if (!loads) {
            // A refused file's stored message must be the one a fresh load gives. The continue
            // still counts the report, as the loop's step does the counting.
            EXPECT_EQ(report.Row.Error, error);
            continue;
        }
        EXPECT_TRUE(*source->Whole() == loaded) << report.Row.File;
        for (const auto& [domain, key] : lookUps)
            EXPECT_EQ(report.Item(domain, key), ItemValue(loaded, domain, key))
                << report.Row.File << " " << domain << "." << key;
    }
    EXPECT_EQ(count, files.size());
    EXPECT_EQ(count, 9u);
}

// Changes the file's text, its size and modification time kept.
void RewriteInPlace(const std::string& file, const std::string& text) {
    // Taken before the write, which changes the time. The size stays only if the new text is as
    // long as the old.
    struct stat before {};
    ASSERT_EQ(stat(file.c_str(), &before), 0);
    // The stream is a temporary and closes at the end of this statement, so the text is on file
    // before the times are put back; a later close would set a new time.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

TEST_F(IndexFolders, ARunAgainAddsReplacesDropsAndLeavesTheUnchanged) {
    ASSERT_EQ(Index(roots).Counts.Added, 9u);
    const std::string system = SystemMadeReport("3FA9C", "R1.2 build 35");
    // Same size and time, so the next run takes this file for unchanged and keeps its old row.
    RewriteInPlace(folder / "one/a-system.xml", system);
    folder.Write("one/a-b.xml", SystemMadeReport("0A0B0", "R1.1 build 78 and more"));
    folder.Write("one/new.xml", SystemMadeReport("0000E"));
    fs::remove(folder / "one/a/c.xml");
    folder.Write("one/c-truncated.xml", SystemMadeReport("0000D"));
    ASSERT_FALSE(RecordKeptDelivery(kept, TKeptDelivery::HandedToMailProgram));

    // One file is new and one gone. Replaced are a-b.xml, c-truncated.xml and the link; unchanged
    // are a-system.xml, b-values.xml, d-other.xml, z.xml and the kept report. Refused now are only
    // d-other.xml and the link, since c-truncated.xml has become whole.
    const TIndexCounts counts = Index(roots).Counts;
    EXPECT_EQ(counts.Added, 1u);
    // The dangling link is looked at again on every run: it could not be read.
    EXPECT_EQ(counts.Replaced, 3u);
    EXPECT_EQ(counts.Unchanged, 5u);
    EXPECT_EQ(counts.Dropped, 1u);
    EXPECT_EQ(counts.Refused, 2u);
    // The file of the same size and time is the one indexed before; the rest are as the files.
    const std::string rows = AllSummaries({"--db", db});
    EXPECT_EQ(rows.find("R1.2 build 35"), std::string::npos);
    // Puts the old text back, so the files are again what the index holds. It comes after rows was
    // read from the index and before the files are read.
    folder.Write("one/a-system.xml", SystemMadeReport());
    EXPECT_EQ(rows, AllSummaries(roots));
    // The kept report counts as unchanged, yet its row shows the delivery recorded since.
    EXPECT_NE(rows.find("handed to the mail program"), std::string::npos);
    const std::string items = ItemQueries(roots);
    EXPECT_NE(items.find("R1.1 build 78 and more"), std::string::npos) << items;
    EXPECT_EQ(ItemQueries({"--db", db}), items);
    // The replaced reports' domains and items are theirs alone, none left of what they replaced.
    EXPECT_EQ(ExpectReportsAsTheirFiles(db), 9u);

    // A folder not given any more leaves the index with its reports.
    const TIndexCounts alone = Index({roots[1]}).Counts;
    // Of the nine, the three in the second folder stay, so six go although their files still
    // exist.
    EXPECT_EQ(alone.Dropped, 6u);
    EXPECT_EQ(AllSummaries({"--db", db}), AllSummaries({roots[1]}));
    EXPECT_EQ(ItemQueries({"--db", db}), ItemQueries({roots[1]}));
}

TEST_F(IndexFolders, WhatIsNoIndexOfThisSchemaIsRefusedAndLeftAsItWas) {
    ASSERT_EQ(Index({roots[1]}).Counts.Added, 3u);
    const std::string report = folder / "one/a-system.xml";
    const auto other = [&](const std::string& name, const std::string& sql) {
        const std::string file = folder / name;
        // The database closes when the lambda returns, before any command opens the file.
        TRawDatabase raw(file);
        EXPECT_EQ(raw.Exec(sql), SQLITE_OK);
        return file;
    };
    const std::string newer = folder / "newer.sqlite";
    fs::copy_file(db, newer);
    const std::string older = folder / "older.sqlite";
    fs::copy_file(db, older);
    // Changes only the version number, so the tables are those of a good index and the number
    // alone decides. The temporary object closes the file at the end of the statement.
    TRawDatabase(newer).Exec("PRAGMA user_version=99");
    TRawDatabase(older).Exec("PRAGMA user_version=1");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {report, "not an index of reports (not an SQLite database)"},
        {other("other.sqlite", "CREATE TABLE t(x)"),
         "not an index of reports (an SQLite database of another kind)"},
        {newer, "an index of a newer orbreport (schema 99; this one reads schema 3)"},
        {older, "an index of an older schema (1) that this orbreport cannot upgrade"},
        {folder / "missing.sqlite", "cannot open the index ("},
    };
    for (const auto& [file, message] : cases) {
        const bool exists = fs::exists(file);
        const std::string before = exists ? ReadWholeFile(file) : "";
        for (const std::vector<std::string>& command :
             {std::vector<std::string>{"summary", "--db", file},
              {"dashboard", "--db", file, "-o", folder / "out/index.html"}}) {
            const CliResult result = RunCommand(command);
            EXPECT_EQ(result.code, 2) << command[0] << " " << file;
            EXPECT_NE(result.err.find(message), std::string::npos) << result.err;
        }
        // The index command would make the missing file, so only the readers are tried on it.
        if (!exists) continue;
        const CliResult index = RunCommand({"index", roots[0], "--db", file});
        EXPECT_EQ(index.code, 2);
        EXPECT_NE(index.err.find(message), std::string::npos) << index.err;
        // Compared byte by byte: a refused file must not change even in its header.
        EXPECT_EQ(ReadWholeFile(file), before) << file;
    }
    // An empty file becomes an index; a reader says there is none yet.
    const std::string empty = folder.Write("empty.sqlite", "");
    EXPECT_NE(RunCommand({"summary", "--db", empty}).err.find("holds no index yet"),
              std::string::npos);
    // The new index ends with 1 because of the dangling link among the three entries.
    const CliResult made = RunCommand({"index", roots[1], "--db", empty});
    EXPECT_EQ(made.code, 1) << made.err;
    EXPECT_NE(made.out.find(": 3 added,"), std::string::npos) << made.out;
}

TEST_F(IndexFolders, ALockedOrFullIndexGivesAClearErrorAndStaysAsItWas) {
    ASSERT_EQ(Index(roots).Counts.Added, 9u);
    const std::string before = AllSummaries({"--db", db});
    std::string big = SystemMadeReport("0BBBB");
    // Each line goes in just before the first closing tag of the items, so they stand in rising
    // order. The report grows enough to need new pages.
    for (int i = 0; i < 3000; ++i)
        big.insert(big.find("</Items>"), "<SLI>Line" + std::to_string(i) + "=a long value</SLI>");
    // One big file replaces an indexed report and the other is new, so a failed run would have
    // both kinds of change to undo.
    folder.Write("one/a-b.xml", big);
    folder.Write("one/b-big.xml", big);
    {
        TRawDatabase other(db);
        // An exclusive transaction keeps other connections from writing until it ends.
        ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
        TIndexOptions options;
        // Set here because the Index helper would wait 5000 ms.
        options.BusyTimeoutMs = 20;
        try {
            UpdateReportIndex(roots, db, options);
            ADD_FAILURE() << "a locked index was written";
        } catch (const EReportIndexError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "the index is locked by another program (database is locked)");
        }
    }
    // Leaving the block closed the other connection, which ended its transaction and freed the
    // lock.
    EXPECT_EQ(AllSummaries({"--db", db}), before);
    ExpectIndexFull();
    EXPECT_EQ(AllSummaries({"--db", db}), before);
    // Only b-big.xml is new; a-b.xml counts as replaced. That both are still due shows the failed
    // runs left no trace of them.
    EXPECT_EQ(Index(roots).Counts.Added, 1u);
    EXPECT_EQ(AllSummaries({"--db", db}), AllSummaries(roots));
}

TEST_F(IndexFolders, ItemsOfOtherNamesAtTheSamePlacesKeepTheirOwnNames) {
    // At one place the names change from report to report: A, AB, A with the value =x, then A
    // without an equals sign. The last report repeats the first.
    const std::vector<std::vector<std::string>> lines = {
        {"A=1", "B=2", "C"},      {"AB=1", "B", "C=3"},   {"A==x", "B=2=2", "C=="},
        {"A", "=B", "Cx=3"},      {"A=1", "B=2", "C"},
    };
    for (std::size_t r = 0; r < lines.size(); ++r)
        folder.Write("three/" + std::to_string(r) + ".xml",
                     ReportDocument("0C0D" + std::to_string(r), "s", "", fdtInfo, 0,
                                    {{"Dom", lines[r]}}));
    TIndexOptions options;
    // Five reports make batches of two, two and one, so the first report and its twin lie in
    // different batches.
    options.BatchReports = 2;
    EXPECT_EQ(Index({folder / "three"}, options).Counts.Added, lines.size());
    EXPECT_EQ(ExpectReportsAsTheirFiles(db), lines.size());
}

TEST_F(IndexFolders, ANewIndexThatFailsLeavesNoFileBehind) {
    std::string big = SystemMadeReport("0BBBB");
    for (int i = 0; i < 3000; ++i)
        big.insert(big.find("</Items>"), "<SLI>Line" + std::to_string(i) + "=a long value</SLI>");
    folder.Write("one/b-big.xml", big);
    ExpectIndexFull();
    // Only the folders of reports may be there: no database and no side file of one.
    for (const auto& entry : fs::directory_iterator(folder.Path()))
        EXPECT_TRUE(entry.is_directory()) << entry.path();
    EXPECT_EQ(Index(roots).Counts.Added, 10u);
    EXPECT_EQ(AllSummaries({"--db", db}), AllSummaries(roots));
}

TEST_F(IndexFolders, ReportsAddedBetweenOthersAreReadInTheOrderOfTheFiles) {
    ASSERT_EQ(Index(roots).Counts.Added, 9u);
    EXPECT_EQ(AllSummaries({"--db", db}), AllSummaries(roots));
    // Indexed after the others, so their ids no longer follow the files' order.
    folder.Write("one/a-c.xml", SystemMadeReport("0A0C0", "R1.1 build 78"));
    folder.Write("one/0-first.xml", SystemMadeReport("00F00", "R1.1 build 79"));
    // 0-first.xml sorts before all others and a-c.xml between two of them, while both get later
    // ids than the nine.
    ASSERT_EQ(Index(roots).Counts.Added, 2u);
    EXPECT_EQ(AllSummaries({"--db", db}), AllSummaries(roots));
    const std::vector<std::string> by = {"groups", "--by", "file", "--format", "csv"};
    std::vector<std::string> fromFiles = by, fromIndex = by;
    fromFiles.insert(fromFiles.end(), roots.begin(), roots.end());
    fromIndex.insert(fromIndex.end(), {"--db", db});
    // Grouping by file gives each report its own line, so a wrong order shows at once.
    EXPECT_EQ(RunCommand(fromIndex).out, RunCommand(fromFiles).out);
}

TEST_F(IndexFolders, BatchesCommitEachAndALaterRunTakesOver) {
    for (int i = 0; i < 40; ++i)
        folder.Write("one/many/" + std::to_string(100 + i) + ".xml",
                     SystemMadeReport("C00" + std::to_string(10 + i)));
    TIndexOptions options;
    // 49 reports in batches of three make seventeen batches, read by three threads.
    options.BatchReports = 3;
    options.Threads = 3;
    ASSERT_EQ(Index(roots, options).Counts.Added, 49u);
    EXPECT_EQ(AllSummaries({"--db", db}), AllSummaries(roots));
    EXPECT_EQ(ItemQueries({"--db", db}), ItemQueries(roots));
    // Runs that replace and drop reports of many batches before, and add some.
    for (int run = 0; run < 3; ++run) {
        // In the first run 14 files are rewritten and six removed; 15 and 36 are in both sets, so
        // twelve stay to be replaced. File 1, removed in the first run, is written again in the
        // second and counts as added there.
        for (int i = run; i < 40; i += 3)
            folder.Write("one/many/" + std::to_string(100 + i) + ".xml",
                         SystemMadeReport("C00" + std::to_string(10 + i),
                                          "R2 build " + std::to_string(run * 100 + i % 5),
                                          i % 2 ? "Windows 11" : "Windows 10"));
        for (int i = 1 + run; i < 40; i += 7)
            fs::remove(folder / ("one/many/" + std::to_string(100 + i) + ".xml"));
        folder.Write("one/more/" + std::to_string(run) + ".xml", SystemMadeReport("E000" + std::to_string(run)));
        const TIndexCounts counts = Index(roots, options).Counts;
        EXPECT_GT(counts.Replaced, 5u);
        EXPECT_GT(counts.Dropped, 2u);
        const std::string items = ItemQueries(roots);
        // Makes sure that the new build is there at all before the two sources are compared.
        EXPECT_NE(items.find("R2 build " + std::to_string(run * 100)), std::string::npos) << items;
        EXPECT_EQ(ItemQueries({"--db", db}), items) << run;
    }
    EXPECT_EQ(AllSummaries({"--db", db}), AllSummaries(roots));

    // A run started while another writes its batches stops that one and completes the index.
    fs::remove_all(db);
    int later = 0;
    options.BetweenBatches = [&] {
        // Only the first gap starts the other run. That run uses options of its own without this
        // callback, so it does not call itself again.
        if (later++ == 0) {
            EXPECT_EQ(Index({roots[1]}).Counts.Added, 3u);
        }
    };
    try {
        Index(roots, options);
        ADD_FAILURE() << "the earlier run went on";
    } catch (const EReportIndexError& e) {
        // The outer run notices at a later batch that the index is no longer its own and gives up
        // instead of mixing its rows in.
        EXPECT_EQ(e.Code(), kIndexTakenOver);
    }
    EXPECT_EQ(AllSummaries({"--db", db}), AllSummaries({roots[1]}));
}

TEST_F(IndexFolders, TwoRunsAtOnceEndWithTheIndexOfOneOfThem) {
    for (int i = 0; i < 30; ++i)
        folder.Write("one/many/" + std::to_string(100 + i) + ".xml",
                     SystemMadeReport("D00" + std::to_string(10 + i)));
    // Once both runs cover the same folders and once the second covers only the smaller one, which
    // would show rows of the two mixed.
    for (const std::vector<std::string>& second : {roots, std::vector<std::string>{roots[1]}}) {
        fs::remove_all(db);
        // SQLite keeps these files beside a database in WAL mode; left over, they would belong to
        // the database just removed.
        fs::remove_all(db + "-wal");
        fs::remove_all(db + "-shm");
        const auto run = [&](const std::vector<std::string>& paths) {
            TIndexOptions options;
            options.BatchReports = 2;
            // An exception that leaves a thread's function ends the whole program, so the expected
            // ones are caught here.
            try {
                Index(paths, options);
            } catch (const EReportIndexError& e) {
                // Taken over by the other, or the other held its lock as long as this one waits.
                EXPECT_TRUE(e.Code() == kIndexTakenOver || e.Code() == SQLITE_BUSY) << e.what();
            }
        };
        std::thread first(run, roots);
        std::thread other(run, second);
        first.join();
        other.join();
        const std::string rows = AllSummaries({"--db", db});
        // Either run may win, but the rows must be those of one run as a whole.
        EXPECT_TRUE(rows == AllSummaries(roots) || rows == AllSummaries(second));
    }
}

TEST_F(IndexFolders, HugeReportsAreIndexedWithTheirRows) {
    std::vector<std::string> lines;
    for (int i = 0; i < 100000; ++i)
        lines.push_back("K" + std::to_string(i) + "=v" + std::to_string(i));
    // 10 << 20 is 10,485,760 bytes in one value.
    const std::string subject(10 << 20, 'S');
    const std::string many = folder / "huge";
    folder.Write("huge/items.xml",
                 ReportDocument("11111", "many", "", fdtInfo, 0, {{"Big", lines}}));
    folder.Write("huge/subject.xml", ReportDocument("22222", subject, "", fdtInfo, 0, {}));
    EXPECT_EQ(Index({many}).Counts.Added, 2u);
    auto source = TIndexReportSource::Open(db);
    TSourcedReport report;
    // items.xml comes before subject.xml by name, so the first report read is the one with 100,000
    // items.
    ASSERT_TRUE(source->Next(report));
    EXPECT_EQ(report.Item("Big", "K99999"), "v99999");
    EXPECT_EQ(source->Whole()->Domain(0).Items()->Count(), 100000);
    ASSERT_TRUE(source->Next(report));
    EXPECT_EQ(report.Row.Subject, subject);
    EXPECT_FALSE(source->Next(report));
}

TEST(IndexCommand, UsageErrors) {
    // Covers a missing folder, a missing --db or its value, an unknown option, a folder given
    // together with --db, and a dashboard without an output. None of them may print anything but
    // the error.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"index"},
                                                 {"index", "folder"},
                                                 {"index", "--db", "x.sqlite"},
                                                 {"index", "folder", "--db"},
                                                 {"index", "folder", "--db", "x", "--what"},
                                                 {"summary", "folder", "--db", "x.sqlite"},
                                                 {"summary", "--db"},
                                                 {"dashboard", "--db", "x.sqlite"},
                                                 {"dashboard", "f", "--db", "x", "-o", "o.html"}}) {
        const CliResult result = RunCommand(args);
        EXPECT_EQ(result.code, 2) << args.size();
        EXPECT_TRUE(result.out.empty());
        EXPECT_FALSE(result.err.empty());
    }
    EXPECT_EQ(RunCommand({"index", "--help"}).code, 0);
}

TEST(IndexLists, NamesComeBackByteForByte) {
    // A list with no names and a list with one empty name must not become the same text.
    for (const std::vector<std::string>& names : {std::vector<std::string>{},
                                                  {""},
                                                  {"bfRepeatable", "bfLogIncluded"},
                                                  {"a\"b\\c", "\x01\x7F\x80\xFF", "[,]"}}) {
        const std::string text = ListColumnText(names);
        EXPECT_EQ(ListColumnNames(text), names) << text;
    }
    EXPECT_EQ(ListColumnText({"Caf\xE9"}), "[\"Caf\\u00e9\"]");
    for (const char* damaged : {"", "[", "[\"a\"", "[\"a\",]", "[\"\\u0100\"]", "[\"a\"]x"})
        EXPECT_THROW(ListColumnNames(damaged), EReportIndexError) << damaged;
}

}  // namespace
