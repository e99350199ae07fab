/*
 * Tests the storage of report items by column, from the byte coding up to whole index runs. The
 * coding tests append values, decode them and compare, then feed in damaged bytes. The index tests
 * write batches through a writer and keep the same reports in memory in current; after batches a
 * new reader is asked for fields and must answer as ItemValue does on those reports. Both sides
 * change only in Batch, which keeps them in step.
 */
#include "ItemColumns.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>

#include "FeedbackReport.h"
#include "FlatReport.h"
#include "ItemColumnReader.h"
#include "ItemColumnWriter.h"
#include "ReportFolder.h"
#include "ReportIndex.h"
#include "ReportRows.h"

namespace {

using TDomains = std::vector<std::pair<std::string, std::vector<std::string>>>;

// Builds the report in memory without going through XML, so domains of one name, empty domains and
// lines without an equals sign go in just as given.
std::shared_ptr<TFeedbackReport> MadeReport(const TDomains& domains) {
    auto report = std::make_shared<TFeedbackReport>();
    for (const auto& [name, lines] : domains) {
        auto domain = std::make_unique<TEnvirInfo>();
        domain->DomainName = name;
        for (const std::string& line : lines) domain->Items()->Add(line);
        report->AddChild(std::move(domain));
    }
    return report;
}

TEST(ItemColumnCoding, ValuesAndReportsComeBackAsAppended) {
    // The report numbers fall as well as rise (7, 3, 1, then 2 to the 40th, then 2), so neither
    // sorted input nor 32 bits may be assumed. The value with a zero byte needs its length given,
    // or it would end at once.
    const std::vector<std::pair<int64_t, std::string>> appended = {
        {7, "a"},   {7, ""},          {7, "a"},   {3, std::string("\0\xFF", 2)},
        {1, "a"},   {int64_t{1} << 40, "big"}, {2, "Caf\xE9"}, {2, "big"}};
    TColumnEncoder encoder;
    for (const auto& [report, value] : appended) encoder.Append(report, value);
    const std::string encoded = encoder.Encoded();
    TColumnDecoder decoder(encoded);
    // Each value is stored once.
    EXPECT_EQ(decoder.Values().size(), 5u);
    // Next fills both variables: the report's number and the place of its value in Values(), not
    // the value itself.
    int64_t report = 0;
    uint32_t value = 0;
    for (const auto& [wantedReport, wantedValue] : appended) {
        ASSERT_TRUE(decoder.Next(report, value));
        EXPECT_EQ(report, wantedReport);
        EXPECT_EQ(decoder.Values()[value], wantedValue);
    }
    EXPECT_FALSE(decoder.Next(report, value));

    // Order and the repeated 2 must survive, so this is a list and not a set.
    const std::vector<int64_t> reports = {5, 1, int64_t{1} << 40, 2, 2};
    EXPECT_EQ(DecodedReports(EncodedReports(reports)), reports);
    EXPECT_TRUE(DecodedReports("").empty());

    // A count, a length or a place beyond the bytes, a number cut short.
    for (const std::string& damaged :
         {std::string("\x05", 1), std::string("\x01\x09" "ab", 4), std::string("\x01\x01" "a\x02\x01", 5),
          std::string("\x01\x01" "a\x02", 4), std::string("\x80", 1)})
        EXPECT_THROW(
            {
                TColumnDecoder decoder(damaged);
                while (decoder.Next(report, value)) {
                }
            },
            EReportIndexError)
            << damaged.size();
    EXPECT_THROW(DecodedReports("\x02\xFF"), EReportIndexError);
}

// An index of no reports, whose item columns a test writes and reads as the index does.
class ItemColumnIndex : public ::testing::Test {
protected:
    // The writers of a test are locals and use this database; it outlives them because the fixture
    // does.
    void SetUp() override { db = OpenReportIndex(folder / "index.sqlite", true, 1000); }

    // A batch of a run: Dropped dropped, then Added written, in one transaction.
    void Batch(TItemColumnWriter& writer, const std::vector<int64_t>& dropped,
               const std::vector<std::pair<int64_t, TDomains>>& added, bool last) {
        // Drops, additions and the work of EndBatch stand in one transaction, so EndBatch has to
        // come before COMMIT.
        db->Exec("BEGIN IMMEDIATE");
        for (const int64_t id : dropped) {
            writer.Drop(id);
            current.erase(id);
        }
        for (const auto& [id, domains] : added) {
            // A report already held is a replacement: its old items are dropped before the new
            // ones are added under the same id. An id that was also in the dropped list has left
            // current by now and is not dropped twice.
            if (current.count(id)) writer.Drop(id);
            current[id] = MadeReport(domains);
            writer.Add(id, TFlatReport(*current[id]));
        }
        writer.EndBatch(last);
        db->Exec("COMMIT");
    }

    // Every field asked of every report id up to Most, as a new reader of the index gives it
    // and as the reports written last give it.
    void ExpectFields(const std::vector<std::pair<std::string, std::string>>& fields,
                      int64_t most) {
        // A new reader keeps nothing of earlier reads, and Read must name the fields before Value
        // is asked for them.
        TItemColumnReader reader(*db);
        reader.Read(fields);
        for (int64_t id = 1; id <= most; ++id) {
            const auto report = current.find(id);
            for (const auto& [domain, key] : fields) {
                // An id never written, or dropped since, must give empty text, the same as a
                // report that lacks the item.
                const std::string wanted =
                    report == current.end() ? "" : ItemValue(*report->second, domain, key);
                ASSERT_EQ(reader.Value(id, domain, key), wanted)
                    << "report " << id << " " << domain << "." << key;
            }
        }
    }

    // The table name is pasted in because SQL cannot bind one as a parameter. Without a row the
    // result is -1, which differs from the 0 of an empty table.
    int64_t Count(const char* table) {
        TSqlStatement count(*db, (std::string("SELECT count(*) FROM ") + table).c_str());
        return count.Step() ? count.Int(0) : -1;
    }

    TempFolder folder;
    // Declared after folder, so it is destroyed first and the database is closed before its folder
    // goes.
    std::unique_ptr<TSqlDatabase> db;
    std::map<int64_t, std::shared_ptr<TFeedbackReport>> current;
};

TEST_F(ItemColumnIndex, FieldsAreThoseOfTheFirstDomainAndTheReportWrittenLast) {
    // The line X=a=b can be read as X with the value a=b or as X=a with the value b, and the
    // fields ask for both names. The second AppVer repeats BuildVer and alone has OnlySecond, so a
    // reader that looks past the first domain is caught.
    const TDomains twoOfOneName = {
        {"AppVer", {"BuildVer=R1.2", "X=a=b", "NoEquals", "X=later", "X=a=c", "=empty name"}},
        {"Empty", {}},
        {"AppVer", {"BuildVer=second domain", "OnlySecond=x"}},
        {"SysVer", {"OSVersion=", "K=v\x01"}}};
    const std::vector<std::pair<std::string, std::string>> fields = {
        {"AppVer", "BuildVer"}, {"AppVer", "X"},         {"AppVer", "X=a"},
        {"AppVer", "X=b"},      {"AppVer", "NoEquals"},  {"AppVer", ""},
        {"AppVer", "OnlySecond"}, {"SysVer", "OSVersion"}, {"SysVer", "K"},
        {"Empty", "A"},         {"Missing", "BuildVer"}, {"AppVer", "buildver"}};
    {
        TItemColumnWriter writer(*db);
        // Report 3 has no domains at all, and id 5 is asked for below although it is not written
        // yet.
        Batch(writer, {}, {{1, twoOfOneName}, {2, {{"SysVer", {"K=only"}}}}, {3, {}}}, false);
        Batch(writer, {}, {{4, {{"AppVer", {"BuildVer=R2", "X=a=4"}}}}}, true);
    }
    ExpectFields(fields, 5);
    // A later run replaces one report, drops another and adds one; what they held before no
    // longer counts, before the chunks are packed and after.
    TItemColumnWriter writer(*db);
    // Report 4 goes, 1 is replaced and 5 is new, while their old values still lie in chunks of the
    // earlier run.
    Batch(writer, {4}, {{1, {{"AppVer", {"BuildVer=R3"}}}}, {5, twoOfOneName}}, false);
    ExpectFields(fields, 5);
    Batch(writer, {2}, {}, true);
    ExpectFields(fields, 5);
    // Packed into one chunk: one row for each domain and item name.
    EXPECT_EQ(Count("item_chunks"), 1);
    // Reports 1, 3 and 5 are left. Their names are BuildVer, X and the empty one in the first
    // AppVer, and OSVersion and K in SysVer: five rows, shared by the reports that have them.
    EXPECT_EQ(Count("item_columns"), 5);
    // Reports written again in the same chunks count from the chunk written last.
    TItemColumnWriter again(*db);
    Batch(again, {}, {{5, {{"AppVer", {"BuildVer=R5"}}}}}, true);
    ExpectFields(fields, 5);
    // These three are the last reports held, so no chunk and no column may be left.
    Batch(again, {1, 3, 5}, {}, true);
    ExpectFields(fields, 5);
    EXPECT_EQ(Count("item_chunks"), 0);
    EXPECT_EQ(Count("item_columns"), 0);
}

TEST_F(ItemColumnIndex, RunsOfReplacedAndDroppedReportsAgreeWithTheReportsWrittenLast) {
    // The fixed seed and the plain remainder in pick give the same sequence on each run, so a
    // failure can be repeated.
    std::mt19937 random(25);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const std::vector<std::string> builds = {"R1", "R2", "R3", ""};
    // One report in five goes without the first AppVer. If it still gets the one with
    // BuildVer=second, that one is its first and its value counts.
    const auto made = [&](int64_t id) {
        TDomains domains;
        if (pick(5)) domains.push_back({"AppVer", {"BuildVer=" + builds[pick(4)], "N=" + std::to_string(id)}});
        if (pick(3)) domains.push_back({"DBMS", {"DBMSVersion=" + builds[pick(4)], "N=" + std::to_string(pick(7))}});
        if (!pick(4)) domains.push_back({"AppVer", {"BuildVer=second"}});
        return domains;
    };
    const std::vector<std::pair<std::string, std::string>> fields = {
        {"AppVer", "BuildVer"}, {"AppVer", "N"}, {"DBMS", "DBMSVersion"}, {"DBMS", "N"}};
    constexpr int64_t kReports = 1600;
    int64_t next = 1;
    for (int run = 0; run < 6; ++run) {
        TItemColumnWriter writer(*db);
        const int batches = 1 + pick(4);
        for (int b = 0; b < batches; ++b) {
            std::vector<int64_t> dropped;
            std::vector<std::pair<int64_t, TDomains>> added;
            // The very first batch finds nothing held, so each of its 700 draws adds a report: ids
            // 1 to 700. Later sizes may be 0, which makes an empty batch.
            const int size = run == 0 ? 700 : pick(300);
            for (int i = 0; i < size; ++i) {
                const int64_t id = 1 + pick(static_cast<int>(kReports));
                const bool known = current.count(id) != 0;
                // A held report is dropped in about one draw of three. It may already stand in
                // added as a replacement; Batch drops first and adds afterwards, so it then stays
                // with its new content.
                if (known && pick(3) == 0) {
                    if (std::find(dropped.begin(), dropped.end(), id) == dropped.end())
                        dropped.push_back(id);
                } else if (next <= kReports && !known) {
                    // A drawn id that is not held only calls for a new report, which takes the
                    // next number. Dropped ids are thus never used again.
                    added.emplace_back(next, made(next));
                    ++next;
                } else if (known) {
                    // The other order is kept out: an id already dropped or replaced in this batch
                    // is not added once more.
                    bool twice = std::find(dropped.begin(), dropped.end(), id) != dropped.end();
                    for (const auto& one : added) twice = twice || one.first == id;
                    if (!twice) added.emplace_back(id, made(id));
                }
            }
            Batch(writer, dropped, added, b + 1 == batches);
        }
        ExpectFields(fields, kReports);
    }
    // Up to four batches in each of six runs could leave many chunks; packing at the end of a run
    // has to keep them few.
    EXPECT_LT(Count("item_chunks"), 8);
}

}  // namespace
