/*
 * Tests the summary command from the files it finds to the bytes it writes as table, CSV or JSON.
 * The SummaryFolder fixture writes loadable and refused files and lists the row expected for each
 * in output order, so the tests walk the rows and that list by the same index. ParseCsv reads CSV
 * back strictly, which checks the quoting along with the values. Further tests cover code pages,
 * exit codes, the order of paths and the delivery shown for kept copies. The last one compares
 * runs on one, two and eight threads, set through ThreadCount.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>

#include "AnsiCodePage.h"
#include "KeptReports.h"
#include "ReportFolder.h"

namespace {

// One file of the folder and what its row must show; Error empty for a file that loads.
struct Expected {
    // Path below the folder, written with "/"; FileOf turns it into the name the command prints.
    std::string file;
    // A part of the message is enough, since the tests search for it in the full error text.
    std::string error;
    std::string rid;
    std::string subject;  // UTF-8
    std::string build;    // UTF-8
    std::string os;
    // Flags joined with one blank, as the CSV cell shows them; the JSON test joins its list the
    // same way before comparing.
    std::string flags;
    std::string domains;
};

// A folder with a report of every kind the summary meets, and the rows it must give, in order.
class SummaryFolder : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string system = SystemMadeReport();
        folder.Write("a-system.xml", system);
        // Holds what each format has to escape: quotes, a comma, "&" and "<", and the bytes E9 and
        // B5, which must come out as UTF-8.
        folder.Write("b-escapes.xml",
                     ReportDocument("0BEEF", "Caf\xE9, \"quoted\" & <tag>", "", fdtInfo, 0,
                                    {{"AppVer", {"BuildVer=R1.2 \xB5 build"}},
                                     {"SysVer", {"OSVersion=Linux, kernel 6.1", "X=a=b"}}}));
        // Dropping the last 30 characters removes the end of the document, so the root element is
        // never closed.
        folder.Write("c-truncated.xml", system.substr(0, system.size() - 30));
        std::string misspelled = system;
        // 28 is the length of the replaced text: 12 for the opening tag, 3 for "CPU" and 13 for
        // the closing tag.
        misspelled.replace(misspelled.find("<DomainName>CPU</DomainName>"), 28,
                           "<DomainNme>CPU</DomainNme>");
        folder.Write("d-misspelled-item.xml", misspelled);
        // The error is expected at column 69 because 68 characters stand before "<Subjet>": 16 for
        // the root tag, 16 for the RID element and 36 for the FeedbackType element. Changing the
        // text before it moves the column.
        folder.Write("e-misspelled-subject.xml",
                     "<FeedbackReport><RID>00E0E</RID><FeedbackType>fdtInfo</FeedbackType>"
                     "<Subjet>lost</Subjet></FeedbackReport>\r\n");
        folder.Write("f-other.xml", "<?xml version=\"1.0\"?>\r\n<html><body></body></html>\r\n");
        // Has no row in the expected list, so a summary that took in other file types would fail
        // on the number of rows.
        folder.Write("notes.txt", "not a report");
        // Shows that sub-folders are searched and that the extension matches in upper case too.
        folder.Write("sub/g-nested.XML", SystemMadeReport("12345", "R1.3 build 2", "Windows 11"));
    }

    // Must stay in the order of the full file names, because the tests match rows to it by
    // position.
    const std::vector<Expected> expected = {
        {"a-system.xml", "", "3FA9C", "Print preview freezes", "R1.2 build 34",
         "Windows 10 Pro (Build 19045)", "bfRepeatable bfLogIncluded",
         "AppVer DBMS SysVer CPU Locale"},
        {"b-escapes.xml", "", "0BEEF", "Caf\u00E9, \"quoted\" & <tag>", "R1.2 \u00B5 build",
         "Linux, kernel 6.1", "", "AppVer SysVer"},
        {"c-truncated.xml", "TagLib error", "", "", "", "", "", ""},
        {"d-misspelled-item.xml", "End tag not found", "", "", "", "", "", ""},
        {"e-misspelled-subject.xml",
         "line 1, column 69: element \"Subjet\" read as a domain is not an EnvirInfo element", "",
         "", "", "", "", ""},
        {"f-other.xml", "\"FeedbackReport\" ) name not found", "", "", "", "", "", ""},
        {"sub/g-nested.XML", "", "12345", "Print preview freezes", "R1.3 build 2", "Windows 11",
         "bfRepeatable bfLogIncluded", "AppVer DBMS SysVer CPU Locale"},
    };

    std::string FileOf(const Expected& e) const {
        // The command prints names with the separator of the platform, so the "/" in the list has
        // to be converted before the texts can be equal.
        return (folder.Path() / std::filesystem::path(e.file).make_preferred()).string();
    }

    TAnsiCodePageOverride codePage{1252};
    TempFolder folder;
};

// Fields of RFC 4180 text, line by line; fails the test on a quote out of place.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    // quoted is true between an opening and a closing quote. wasQuoted stays true after the
    // closing quote until the field ends, which is how text following it is noticed.
    bool quoted = false, wasQuoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // Has to be tested before the single quote: a doubled quote is one character of the
            // field, so "b""c" in quotes reads as b"c. The second quote is skipped.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                // Commas and line ends inside quotes are plain text of the field.
                field += c;
            }
        } else if (c == '"') {
            // An opening quote is allowed just at the start of a field; wasQuoted also catches a
            // second quoted part after an empty one.
            EXPECT_TRUE(field.empty() && !wasQuoted) << "quote inside a field at " << i;
            quoted = wasQuoted = true;
        } else if (c == ',') {
            row.push_back(field);
            field.clear();
            wasQuoted = false;
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            // CR LF ends the field and the row together, so the last field of a line needs no
            // comma after it.
            row.push_back(field);
            rows.push_back(row);
            row.clear();
            field.clear();
            wasQuoted = false;
            ++i;
        } else {
            EXPECT_FALSE(wasQuoted) << "text after a closing quote at " << i;
            EXPECT_NE(c, '\n') << "bare LF at " << i;
            field += c;
        }
    }
    EXPECT_FALSE(quoted);
    // A row is stored when its CR LF is met, so anything left here means that the text stopped
    // without one.
    EXPECT_TRUE(row.empty() && field.empty()) << "last line without CR LF";
    return rows;
}

TEST_F(SummaryFolder, JsonRowsParseBackWithEveryFieldAndError) {
    const CliResult r = RunCommand({"summary", "--format", "json", folder.Path().string()});
    // Four of the seven files are refused, which makes the exit code 1 though each still has its
    // row.
    EXPECT_EQ(r.code, 1) << r.err;
    const nlohmann::json rows = nlohmann::json::parse(r.out);
    // Stops the test here on a wrong count, since the loop reads rows by the index of the expected
    // list.
    ASSERT_EQ(rows.size(), expected.size()) << r.out;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Expected& e = expected[i];
        const nlohmann::json& row = rows[i];
        SCOPED_TRACE(e.file);
        EXPECT_EQ(row["file"], FileOf(e));
        if (e.error.empty()) {
            EXPECT_TRUE(row["error"].is_null());
        } else {
            // Asserted first because get on a null value would throw instead of failing with a
            // message.
            ASSERT_TRUE(row["error"].is_string());
            EXPECT_NE(row["error"].get<std::string>().find(e.error), std::string::npos);
        }
        EXPECT_EQ(row["rid"], e.rid);
        EXPECT_EQ(row["subject"], e.subject);
        EXPECT_EQ(row["build"], e.build);
        EXPECT_EQ(row["os"], e.os);
        std::string flags;
        for (const auto& flag : row["flags"])
            flags += (flags.empty() ? "" : " ") + flag.get<std::string>();
        EXPECT_EQ(flags, e.flags);
    }
    const nlohmann::json& system = rows[0];
    EXPECT_EQ(system["type"], "fdtMediumError");
    EXPECT_EQ(system["version"], "1.2.0.34");
    EXPECT_EQ(system["dbms"], "2.5.9.27139");
    EXPECT_EQ(system["cpu"], "Example CPU 2000");
    EXPECT_EQ(system["memory_mb"], "8192");
    EXPECT_EQ(system["locale"], "Polish (Poland)");
    EXPECT_EQ(system["locale_id"], "$0415");
    EXPECT_EQ(system["domains"],
              nlohmann::json::array({"AppVer", "DBMS", "SysVer", "CPU", "Locale"}));
    // Row 4 is the file with the misspelled subject. Its RID could be read, but a refused file
    // shows no values, and its domains are an empty list and not null.
    EXPECT_EQ(rows[4]["domains"], nlohmann::json::array());
}

TEST_F(SummaryFolder, CsvQuotesFieldsSoTheyParseBackExactly) {
    const CliResult r = RunCommand({"summary", "--format=csv", folder.Path().string()});
    EXPECT_EQ(r.code, 1) << r.err;
    const auto rows = ParseCsv(r.out);
    // One more than the files, for the header line.
    ASSERT_EQ(rows.size(), expected.size() + 1) << r.out;
    EXPECT_EQ(rows[0], (std::vector<std::string>{"file", "rid", "type", "flags", "subject", "build",
                                                 "version", "os", "dbms", "cpu", "memory_mb",
                                                 "locale", "locale_id", "domains", "delivery",
                                                 "error", "marks", "privacy"}));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Expected& e = expected[i];
        const auto& row = rows[i + 1];
        SCOPED_TRACE(e.file);
        // Rows of refused files have the full number of cells too; the indexes below rely on that.
        ASSERT_EQ(row.size(), rows[0].size());
        EXPECT_EQ(row[0], FileOf(e));
        EXPECT_EQ(row[1], e.rid);
        EXPECT_EQ(row[3], e.flags);
        EXPECT_EQ(row[4], e.subject);
        EXPECT_EQ(row[5], e.build);
        EXPECT_EQ(row[7], e.os);
        EXPECT_EQ(row[13], e.domains);
        // Empty because none of these files was stored through KeepReport.
        EXPECT_EQ(row[14], "");
        if (e.error.empty()) {
            EXPECT_EQ(row[15], "");
        } else {
            EXPECT_NE(row[15].find(e.error), std::string::npos) << row[15];
        }
    }
}

TEST_F(SummaryFolder, TableAlignsColumnsAndShowsErrorsInPlaceOfValues) {
    const std::string longSubject(80, 'S');
    // Replaces the fixture's second file under the same name and RID, so the expected list still
    // fits the columns checked here.
    folder.Write("b-escapes.xml",
                 ReportDocument("0BEEF", longSubject + "\r\nsecond line", "", fdtInfo, 0, {}));
    const CliResult r = RunCommand({"summary", folder.Path().string()});
    EXPECT_EQ(r.code, 1);
    std::vector<std::string> lines;
    std::istringstream text(r.out);
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    // Also shows that the line end inside the long subject has not added a line.
    ASSERT_EQ(lines.size(), expected.size() + 1) << r.out;
    // Column starts are taken from the header, so the test does not depend on how long the
    // temporary folder's path is.
    const std::size_t ridColumn = lines[0].find("RID");
    const std::size_t subjectColumn = lines[0].find("SUBJECT");
    ASSERT_EQ(lines[0].rfind("FILE", 0), 0u) << lines[0];
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const std::string& line = lines[i + 1];
        SCOPED_TRACE(line);
        EXPECT_EQ(line.rfind(FileOf(expected[i]), 0), 0u);
        if (expected[i].error.empty()) {
            EXPECT_EQ(line.substr(ridColumn, expected[i].rid.size()), expected[i].rid);
        } else {
            // The message begins where the RID would stand, in place of the values the refused
            // file does not have.
            EXPECT_EQ(line.substr(ridColumn, 7), "error: ");
        }
    }
    // A long subject is cut and marked; its line break does not start a new line.
    EXPECT_EQ(lines[2].substr(subjectColumn, 32), std::string(31, 'S') + "~");
}

TEST(Summary, CodePageTextsComeOutAsUtf8ThroughTheCodePageInUse) {
    TempFolder folder;
    const std::string file =
        folder.Write("r.xml", ReportDocument("0A0A0", "\xB9\xE6\x80", "", fdtInfo, 0, {}));
    struct Case {
        unsigned codePage;
        std::string subject;
    } cases[] = {
        {1250, "\u0105\u0107\u20AC"},
        {1252, "\u00B9\u00E6\u20AC"},
        {1251, "\u2116\u0436\u0402"},
    };
    for (const auto& c : cases) {
        // Lives for one pass of the loop, so each case runs under its own code page.
        TAnsiCodePageOverride codePage(c.codePage);
        const CliResult r = RunCommand({"summary", "--format", "json", file});
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(nlohmann::json::parse(r.out)[0]["subject"], c.subject) << c.codePage;
    }
}

TEST(Summary, ExitCodesAndUsageErrors) {
    TempFolder folder;
    const std::string good = folder.Write("good/r.xml", SystemMadeReport());
    // An existing folder without reports is no error: the list is empty and the exit code 0, while
    // a missing file gives 1.
    std::filesystem::create_directories(folder.Path() / "empty");
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string outPart;
        std::string errPart;
    } cases[] = {
        {{"summary", good}, 0, "3FA9C", ""},
        {{"summary", "--format", "json", folder / "empty"}, 0, "[]", ""},
        {{"summary", "--format", "csv", folder / "missing.xml"}, 1, "cannot read the file (", ""},
        {{"summary", "--", "--format"}, 1, "cannot read the file (", ""},
        {{"summary"}, 2, "", "no PATH"},
        {{"summary", "--format", "xml", good}, 2, "", "unknown format \"xml\""},
        {{"summary", good, "--format"}, 2, "", "--format needs a value"},
        {{"summary", "--bogus", good}, 2, "", "unknown option \"--bogus\""},
    };
    for (const auto& c : cases) {
        // An unreadable path is reported in a row of the output, and wrong usage on the error
        // output. After "--" the word "--format" is a path and no longer an option, so that case
        // ends with 1 and not 2.
        const CliResult r = RunCommand(c.args);
        SCOPED_TRACE(c.args.back());
        EXPECT_EQ(r.code, c.code) << r.err;
        // An empty expected part is found in whatever text comes, so it checks nothing.
        EXPECT_NE(r.out.find(c.outPart), std::string::npos) << r.out;
        EXPECT_NE(r.err.find(c.errPart), std::string::npos) << r.err;
        if (c.code == 2) {
            EXPECT_EQ(r.out, "");
        }
    }
}

TEST(Summary, FilesAndFoldersKeepTheOrderGiven) {
    TempFolder folder;
    const std::string b = folder.Write("b/1.xml", SystemMadeReport("BBBBB"));
    folder.Write("a/2.xml", SystemMadeReport("AAAA2"));
    folder.Write("a/1.xml", SystemMadeReport("AAAA1"));
    // Sorting happens within a folder and not across the arguments. The file given twice has two
    // rows.
    const CliResult r = RunCommand({"summary", "--format", "json", b, folder / "a", b});
    ASSERT_EQ(r.code, 0) << r.err;
    std::vector<std::string> rids;
    for (const auto& row : nlohmann::json::parse(r.out)) rids.push_back(row["rid"]);
    EXPECT_EQ(rids, (std::vector<std::string>{"BBBBB", "AAAA1", "AAAA2", "BBBBB"}));
}

TEST_F(SummaryFolder, KeptCopiesShowWhatBecameOfTheirReports) {
    const std::string reports = (folder.Path() / "Reports").string();
    const TKeptReport shown = KeepReport(reports, "1A2B3", SystemMadeReport("1A2B3", "b", "os"));
    // The same RID again takes a second name with "-2" and does not replace the first copy.
    const TKeptReport mailed = KeepReport(reports, "1A2B3", SystemMadeReport("1A2B3", "b", "os"));
    ASSERT_TRUE(shown.Result && mailed.Result);
    // A true result here means failure, the opposite of the Result checked in the line above.
    ASSERT_FALSE(RecordKeptDelivery(mailed.FileName, TKeptDelivery::HandedToMailProgram));
    const CliResult csv = RunCommand({"summary", "--format=csv", reports});
    EXPECT_EQ(csv.code, 0) << csv.err;
    const auto rows = ParseCsv(csv.out);
    // The header and the two copies: what RecordKeptDelivery stores must not show up as a report
    // of its own.
    ASSERT_EQ(rows.size(), 3u) << csv.out;
    EXPECT_EQ(rows[0][14], "delivery");
    // In name order: "rid_1A2B3-2.xml" before "rid_1A2B3.xml".
    EXPECT_EQ(rows[1][0], mailed.FileName);
    EXPECT_EQ(rows[1][14], "handed to the mail program");
    EXPECT_EQ(rows[2][0], shown.FileName);
    // No delivery was recorded for this copy, so it shows the state that KeepReport leaves it in.
    EXPECT_EQ(rows[2][14], "shown and copied");
    const CliResult json = RunCommand({"summary", "--format", "json", reports});
    EXPECT_EQ(nlohmann::json::parse(json.out)[0]["delivery"], "handed to the mail program");
    const CliResult table = RunCommand({"summary", reports});
    EXPECT_NE(table.out.find("DELIVERY"), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("handed to the mail program"), std::string::npos) << table.out;
}

// ORBREPORT_THREADS set for the life of the object, as it was before after it.
class ThreadCount {
public:
    explicit ThreadCount(unsigned count) {
        // An unset variable and an empty one both leave previous_ empty, and the destructor then
        // removes the variable.
        if (const char* value = std::getenv(kName)) previous_ = value;
        Set(std::to_string(count));
    }
    ~ThreadCount() { Set(previous_); }
    // A copy would restore the old value a second time, possibly while the original still needs
    // its own.
    ThreadCount(const ThreadCount&) = delete;
    ThreadCount& operator=(const ThreadCount&) = delete;

private:
    static void Set(const std::string& value) {
#ifdef _WIN32
        // On Windows an empty value removes the variable, so no separate branch is needed as it is
        // below.
        _putenv_s(kName, value.c_str());
#else
        if (value.empty()) unsetenv(kName);
        else setenv(kName, value.c_str(), 1);
#endif
    }
    static constexpr const char* kName = "ORBREPORT_THREADS";
    std::string previous_;
};

TEST_F(SummaryFolder, EveryThreadCountGivesTheSameBytesInTheSameOrder) {
    // More files than the rows held ahead of the output, of every kind: reports, refused and
    // unreadable files, a kept copy with its delivery, a missing file given by name.
    for (int i = 0; i < 150; ++i) {
        const std::string rid = "A" + std::string(4 - std::to_string(i).size(), '0') +
                                std::to_string(i);
        // Counting from 1000 keeps the names at four digits, so their text order is the order of
        // i.
        const std::string name = "many/" + std::to_string(1000 + i) + ".xml";
        if (i % 7 == 3) {
            // Each cut has its own length, from 200 characters up. This branch is tried first, so
            // i = 38, which fits both conditions, becomes a cut file.
            folder.Write(name, SystemMadeReport(rid).substr(0, 200 + i));
        } else if (i % 11 == 5) {
            // Makes a folder whose name ends in ".xml", where the walk would expect a report.
            std::filesystem::create_directories(folder.Path() / name);
        } else {
            // The last text grows with i, so the rows differ in length and one put in the wrong
            // place changes the bytes.
            folder.Write(name, SystemMadeReport(rid, "R1." + std::to_string(i) + " \xB5",
                                                std::string(static_cast<std::size_t>(i), 'w')));
        }
    }
    const TKeptReport kept =
        KeepReport((folder.Path() / "many").string(), "1A2B3", SystemMadeReport("1A2B3"));
    ASSERT_TRUE(kept.Result);
    ASSERT_FALSE(RecordKeptDelivery(kept.FileName, TKeptDelivery::HandedToMailProgram));
    // The last path is also found in the folder, so its row must come twice, the second time at
    // the end.
    const std::vector<std::string> paths = {folder.Path().string(), folder / "missing.xml",
                                            FileOf(expected[0])};
    for (const std::string format : {"table", "csv", "json"}) {
        std::vector<std::string> args = {"summary", "--format", format};
        args.insert(args.end(), paths.begin(), paths.end());
        CliResult one;
        {
            // The block ends the object's life, so the old setting is back before the loop below
            // sets its own counts.
            ThreadCount threads(1);
            one = RunCommand(args);
        }
        EXPECT_EQ(one.code, 1) << one.err;
        EXPECT_NE(one.out.find("handed to the mail program"), std::string::npos);
        // The list written item by item is the list's dump.
        if (format == "json") {
            // ordered_json keeps the keys in the order they were written; the plain json type
            // would sort them and the dump would differ.
            EXPECT_EQ(one.out, nlohmann::ordered_json::parse(one.out).dump(2) + "\n");
        }
        for (const unsigned count : {2u, 8u}) {
            ThreadCount threads(count);
            const CliResult many = RunCommand(args);
            EXPECT_EQ(many.code, one.code) << format << " " << count;
            EXPECT_EQ(many.err, one.err) << format << " " << count;
            // Compared inside EXPECT_TRUE so that a failure prints the short message and not both
            // outputs in full.
            EXPECT_TRUE(many.out == one.out) << format << " on " << count << " threads differs";
        }
    }
}

}  // namespace
