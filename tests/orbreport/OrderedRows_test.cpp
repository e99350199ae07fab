/*
 * Forms rows from many report files with FormRowsInOrder and checks that an error thrown by either
 * callback reaches the caller. Counting the rows handed over before the throw shows that they
 * arrive in file order, whatever the number of threads.
 */
#include "OrderedRows.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "ReportFolder.h"

namespace {

std::vector<TFoundFile> ManyReports(const TempFolder& folder, int count) {
    std::vector<TFoundFile> found;
    for (int i = 0; i < count; ++i) {
        // Pads the number to four digits, so 42 gives "B0042"; count must not exceed 10000.
        const std::string rid = "B" + std::string(4 - std::to_string(i).size(), '0') +
                                std::to_string(i);
        found.push_back({folder.Write(rid + ".xml", SystemMadeReport(rid)), {}});
    }
    return found;
}

void FormRid(const TReportRow& row, TFormedRow& formed) {
    if (row.RID == "B0042") throw std::runtime_error("cannot form B0042");
    formed.Text = row.RID;
}

TEST(OrderedRows, AnErrorOfFormingPassesOnInThePlaceOfItsRow) {
    TempFolder folder;
    const std::vector<TFoundFile> found = ManyReports(folder, 200);
    // One thread and several must behave alike.
    for (const unsigned threads : {1u, 3u, 8u}) {
        std::vector<std::string> used;
        EXPECT_THROW(FormRowsInOrder(found, threads, FormRid,
                                     [&](TFormedRow& row) { used.push_back(row.Text); }),
                     std::runtime_error);
        // Rows B0000 to B0041 are used, and the failing row stops those after it.
        ASSERT_EQ(used.size(), 42u) << threads;
        EXPECT_EQ(used.back(), "B0041");
    }
}

TEST(OrderedRows, AnErrorOfTheUserStopsTheLoadingThreads) {
    TempFolder folder;
    const std::vector<TFoundFile> found = ManyReports(folder, 300);
    std::size_t used = 0;
    EXPECT_THROW(FormRowsInOrder(found, 4,
                                 [](const TReportRow& row, TFormedRow& formed) {
                                     formed.Text = row.RID;
                                 },
                                 [&](TFormedRow& row) {
                                     if (++used == 5) throw std::runtime_error(row.Text);
                                 }),
                 std::runtime_error);
    // Still 5, so the callback was not called again after it threw.
    EXPECT_EQ(used, 5u);
}

}  // namespace
