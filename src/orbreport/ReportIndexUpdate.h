#pragma once
// Bringing an index of reports up to date with the report files in folders: new files added,
// changed ones replaced, removed ones dropped, a file of the same size and modification time as
// the one indexed left as it is.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ReportRows.h"

struct TIndexOptions {
    // Threads that load the reports; 0 for LoadingThreads().
    unsigned Threads = 0;
    // How long to wait for another program's lock on the index.
    int BusyTimeoutMs = 5000;
    // Reports written per transaction.
    std::size_t BatchReports = 1000;
    // The most pages (of 4 KiB) the index may grow to, 0 for no limit: it stops a run that needs
    // more as a full disk would.
    int64_t PageLimit = 0;
    // Called after each batch but the last is committed (the tests start another run there).
    std::function<void()> BetweenBatches;
};

struct TIndexCounts {
    std::size_t Added = 0;
    std::size_t Replaced = 0;
    std::size_t Dropped = 0;
    std::size_t Unchanged = 0;
    // Files the index holds as refused after the run (loaded now or left as they were).
    std::size_t Refused = 0;
};

struct TIndexResult {
    TIndexCounts Counts;
    // The files refused by this run's loading, with their errors, in the order of the files.
    std::vector<TReportRow> NewlyRefused;
};

// A run that another run of the index started after it took over: the later one completes the
// index.
constexpr int kIndexTakenOver = -1;

// Makes the index File hold the report files found under Paths (as summary finds them), and
// only those: the rows of folders not given any more are dropped. Each batch of reports is one
// transaction. A file found twice is indexed once, under the first path that leads to it.
// Raises EReportIndexError (SqlDatabase.h) when the index cannot be opened, read or written; a
// batch that fails leaves the index as the batches before it made it.
TIndexResult UpdateReportIndex(const std::vector<std::string>& paths, const std::string& file,
                               const TIndexOptions& options = {});
