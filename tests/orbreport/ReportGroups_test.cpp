/*
 * Checks how copies of a report are recognised and how the groups command counts reports by chosen
 * fields. The first tests call FoldedSubject and DuplicateKey directly. The tests on GroupsFolder
 * then run the command over seven known reports and a broken file, and compare the counts, the
 * order and the text of the output. TKeptSource takes the same reports from memory, so that
 * WriteReportGroups can be run on two kinds of source and its results compared.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>

#include "DuplicateFolding.h"
#include "FileReportSource.h"
#include "GroupsCommand.h"
#include "MadeReports.h"

namespace {

// A run of blanks, line ends and punctuation folds to one blank and not to nothing, which is why
// "Print-preview" equals "print preview" but "printpreview" does not. Runs at either end vanish,
// and digits are kept, so numbered subjects stay apart.
TEST(DuplicateFolding, SubjectsFoldCaseBlanksAndPunctuation) {
    struct Case {
        std::string a, b;
        bool same;
    } cases[] = {
        {"Print preview freezes", "print  PREVIEW freezes!", true},
        {"Print-preview: freezes", " print preview, freezes ", true},
        {"Crash\r\non start", "crash on start", true},
        {"printpreview freezes", "print preview freezes", false},
        {"Crash on start 1", "Crash on start 2", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FoldedSubject(c.a) == FoldedSubject(c.b), c.same) << c.a << " / " << c.b;
    EXPECT_EQ(FoldedSubject("  Print-preview: FREEZES!  "), "print preview freezes");
    EXPECT_EQ(FoldedSubject("?!..."), "");
}

TEST(DuplicateFolding, CopiesAreOneMachinesSameSubject) {
    // Builds a report holding just the two things the cases vary, a subject and a computer name;
    // the empty answer to other items means that the report does not have them.
    const auto key = [](const std::string& machine, const std::string& subject) {
        TSourcedReport report;
        report.Row.Subject = subject;
        report.Item = [machine](const std::string& domain, const std::string& item) {
            return domain == "SysVer" && item == "ComputerName" ? machine : std::string();
        };
        return DuplicateKey(report);
    };
    EXPECT_EQ(key("PC1", "Crash on start"), key("pc1", "crash on start!"));
    EXPECT_NE(key("PC1", "Crash on start"), key("PC2", "Crash on start"));
    // A report that names no machine is the copy of none; subjects with nothing left are alike.
    EXPECT_EQ(key("", "Crash on start"), "");
    // The placeholder "(Unknown)" counts as no name. Otherwise two unrelated machines reporting it
    // would pass for one.
    EXPECT_EQ(key("(Unknown)", "Crash on start"), "");
    EXPECT_EQ(key("PC1", "!!!"), key("PC1", ""));
    // An empty key means the copy of none, so a named machine must get a key with something in it
    // even when its subject folds to "".
    EXPECT_NE(key("PC1", "!!!"), "");
}

// Reports of known groups: copies of one machine's report, the same subject from another
// machine, a hidden machine's token, machines that name no name, and a refused file.
class GroupsFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // A0001 and A0002 are copies despite the case of the name and subject. A0004 and A0005
        // share machine and subject but lie in different builds, so grouping by build counts each
        // in its own group.
        const MadeReport made[] = {
            {"A0001", "PC1"},
            {"A0002", "pc1", "B1", "2.5.9", "crash on START!"},
            {"A0003", "PC2", "B1", "2.5.9", "Crash on start", "1.2.0", "1.3.0", fdtInfo},
            {"A0004", "computer-0a1b2c3d", "B1", "3.0.1", "Slow"},
            {"A0005", "computer-0a1b2c3d", "B2", "3.0.1", "Slow"},
            {"A0006", "", "B2", "3.0.1", "Slow"},
            {"A0007", "", "B2", "3.0.1", "Slow"},
        };
        for (const MadeReport& report : made) folder.Write(report.rid + ".xml", MadeDocument(report));
        // Cut off inside a closing tag, so it is refused; the "Z" puts it after the reports in
        // name order.
        folder.Write("Z-broken.xml", "<FeedbackReport><RID>1</RID");
    }
    TempFolder folder;
};

TEST_F(GroupsFolder, GroupsCountReportsCopiesMachinesAndTypes) {
    const CliResult r = RunCommand({"groups", "--by", "build", "--format", "json", folder.Path().string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("Z-broken.xml: "), std::string::npos) << r.err;
    const nlohmann::json groups = nlohmann::json::parse(r.out);
    // The broken file is named in the error output and gives no group of its own.
    ASSERT_EQ(groups.size(), 2u) << r.out;
    const nlohmann::json& b1 = groups[0];
    EXPECT_EQ(b1["build"], "B1");
    EXPECT_EQ(b1["reports"], 4);
    // A0002 is A0001 sent again; A0003 is the same subject from another machine.
    EXPECT_EQ(b1["entries"], 3);
    EXPECT_EQ(b1["machines"], 3);
    // A0001, A0002 and A0004 have the default type of a made report; A0003 sets fdtInfo.
    EXPECT_EQ(b1["types"], nlohmann::json({{"fdtMediumError", 3}, {"fdtInfo", 1}}));
    // Lists entries and not reports, so A0002 does not appear but is counted in the 2 of A0001.
    EXPECT_EQ(b1["first"], nlohmann::json::parse(R"([{"rid":"A0001","reports":2},
        {"rid":"A0003","reports":1},{"rid":"A0004","reports":1}])"));
    const nlohmann::json& b2 = groups[1];
    EXPECT_EQ(b2["build"], "B2");
    EXPECT_EQ(b2["reports"], 3);
    // Two reports that name no machine are two machines and no copies of each other.
    EXPECT_EQ(b2["entries"], 3);
    EXPECT_EQ(b2["machines"], 3);
}

TEST_F(GroupsFolder, SeveralFieldsAndItemsMakeTheKey) {
    const CliResult r =
        RunCommand({"groups", "--by=AppVer.BuildVer,dbms", "--format=csv", folder.Path().string()});
    EXPECT_EQ(r.code, 1);
    // Larger groups come first: 3, 3, then 1. The header repeats the fields as they were typed.
    // Cells holding a comma are quoted, and a count in brackets follows an RID just where the
    // entry has more than one report, as in "A0001 (2)".
    EXPECT_EQ(r.out,
              "AppVer.BuildVer,dbms,reports,entries,machines,types,first\r\n"
              "B1,2.5.9,3,2,2,\"fdtMediumError 2, fdtInfo 1\",\"A0001 (2), A0003\"\r\n"
              "B2,3.0.1,3,3,3,fdtMediumError 3,\"A0005, A0006, A0007\"\r\n"
              "B1,3.0.1,1,1,1,fdtMediumError 1,A0004\r\n");
    const CliResult table = RunCommand({"groups", "--by", "build", folder.Path().string()});
    std::istringstream lines(table.out);
    std::string header, first;
    std::getline(lines, header);
    std::getline(lines, first);
    // The TYPES column is as wide as its longest cell, "fdtMediumError 3, fdtInfo 1" with 27
    // characters, and two blanks follow it.
    EXPECT_EQ(header, "BUILD  REPORTS  ENTRIES  MACHINES  TYPES                        FIRST");
    EXPECT_EQ(first, "B1     4        3        3         fdtMediumError 3, fdtInfo 1  "
                     "A0001 (2), A0003, A0004");
}

TEST(Groups, UsageErrors) {
    TempFolder folder;
    const std::string good = folder.Write("r.xml", SystemMadeReport());
    struct Case {
        std::vector<std::string> args;
        std::string errPart;
    } cases[] = {
        {{"groups", good}, "--by FIELD"},
        {{"groups", "--by", "build"}, "no PATH"},
        {{"groups", "--by", "bogus", good}, "unknown field \"bogus\""},
        {{"groups", "--by", "build,", good}, "unknown field \"\""},
        {{"groups", "--by", "Domain.", good}, "unknown field"},
        {{"groups", good, "--by"}, "--by needs a value"},
        {{"groups", "--by", "build", "--format", "xml", good}, "unknown format"},
        {{"groups", "--by", "build", "--fast", good}, "unknown option \"--fast\""},
    };
    for (const Case& c : cases) {
        const CliResult r = RunCommand(c.args);
        EXPECT_EQ(r.code, 2) << c.errPart;
        // Arguments are refused before output begins, so a caller that redirects it gets no
        // half-written list.
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.errPart), std::string::npos) << r.err;
    }
    // The same file with well-formed arguments succeeds, which shows that the refusals above came
    // from the arguments and not from the report.
    EXPECT_EQ(RunCommand({"groups", "--by", "build", "--format", "json", good}).code, 0);
}

}  // namespace

namespace {

// Reports kept as rows and item lines only, as an index keeps them: what the commands compute
// must not depend on where the reports come from.
class TKeptSource : public IReportSource {
public:
    explicit TKeptSource(const std::vector<std::string>& paths) {
        TFileReportSource files(paths);
        // Reads the file source to its end at once, so later calls of Next touch no file.
        for (TSourcedReport report; files.Next(report);) {
            TKept kept{report.Row, {}};
            // A report can come without Lines; it is then kept with its row and an empty list.
            if (report.Lines)
                report.Lines([&](std::size_t domain, const std::string& name, const std::string& line) {
                    kept.Lines.push_back({domain, name, line});
                });
            kept_.push_back(std::move(kept));
        }
    }
    bool Next(TSourcedReport& report) override {
        if (next_ == kept_.size()) return false;
        const TKept& kept = kept_[next_++];
        // The caller passes the same object again and again, so it is cleared first and nothing of
        // the previous report stays in it.
        report = TSourcedReport();
        report.Row = kept.Row;
        // Holds a reference into kept_. It stays valid because kept_ does not change after the
        // constructor, but the source must outlive the reports it has filled.
        report.Item = [&kept](const std::string& domain, const std::string& key) {
            // The first domain of the name, and in it the first line of the key.
            for (const TLine& line : kept.Lines) {
                if (line.Name != domain) continue;
                // Compares the domain's number and not its name, so lines of a second domain with
                // the same name are not mixed in. The "=" in the prefix keeps a key from matching
                // a longer one, and the value is everything after it: "X=a=b" gives "a=b" for X.
                for (const TLine& item : kept.Lines)
                    if (item.Domain == line.Domain && item.Text.rfind(key + "=", 0) == 0)
                        return item.Text.substr(key.size() + 1);
                // The first domain of the name decides: when it lacks the key, a later domain of
                // that name is not searched.
                return std::string();
            }
            return std::string();
        };
        report.Lines = [&kept](const TSourcedReport::TLineUse& use) {
            for (const TLine& line : kept.Lines) use(line.Domain, line.Name, line.Text);
        };
        return true;
    }

private:
    struct TLine {
        std::size_t Domain;
        std::string Name, Text;
    };
    struct TKept {
        TReportRow Row;
        std::vector<TLine> Lines;
    };
    std::vector<TKept> kept_;
    // Index of the report to give next. It never goes back, so a source can be read through once.
    std::size_t next_ = 0;
};

TEST_F(GroupsFolder, TheSameGroupsFromFilesAndFromKeptRows) {
    std::vector<TReportField> fields;
    std::string error;
    ASSERT_TRUE(ParseReportFields("build,DBMS.DBMSVersion,SysVer.ComputerName", fields, error));
    for (const TOutputFormat format : {TOutputFormat::Table, TOutputFormat::Json}) {
        std::ostringstream fromFiles, fromKept, errFiles, errKept;
        // Both sources are made anew for each format, since the run before has used them up.
        TFileReportSource files({folder.Path().string()});
        TKeptSource kept({folder.Path().string()});
        EXPECT_EQ(WriteReportGroups(files, fields, format, fromFiles, errFiles), 1);
        EXPECT_EQ(WriteReportGroups(kept, fields, format, fromKept, errKept), 1);
        EXPECT_EQ(fromKept.str(), fromFiles.str());
        EXPECT_EQ(errKept.str(), errFiles.str());
        // Equal outputs could also both be empty, so one known machine name must be found in them.
        EXPECT_NE(fromFiles.str().find("computer-0a1b2c3d"), std::string::npos);
    }
}

}  // namespace
