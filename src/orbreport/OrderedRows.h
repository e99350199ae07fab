#pragma once
// Loading received report files on several threads, each with a persistence context of its own,
// the rows handed on in the order of the files, so that the output is the same on any number of
// threads.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "ReportRows.h"

// What a loading thread makes of one report for the output.
struct TFormedRow {
    // The file was refused or could not be read.
    bool Failed = false;
    // The row's text in the output's form (a CSV line, a JSON item).
    std::string Text;
    // The row's cells, for a form that measures them all before writing.
    std::vector<std::string> Cells;
    // The row itself and further texts of the report, for a form that is made only once every
    // row is known (folded copies, values compared across reports).
    TReportRow Row;
    std::vector<std::string> Facts;
};

// Makes the output's form of Row into Formed, on a loading thread: it must use nothing shared
// that it changes.
using TRowFormer = std::function<void(const TReportRow& row, TFormedRow& formed)>;
// The same with the report loaded (null when the file was refused), valid during the call.
using TReportFormer =
    std::function<void(const TReportRow& row, const TFeedbackReport* report, TFormedRow& formed)>;
// Takes each formed row on the calling thread, in the order of the files.
using TFormedRowUse = std::function<void(TFormedRow& formed)>;

// Reads and loads every file of Found as ReadReportRow does, its Delivery as KeptDeliveryOf
// gives it (when its folder's listing held a record for it), forms it with Form, on Threads threads (the calling thread alone when 1), and hands
// the rows to Use in order. A bounded number of rows is held ahead of Use. An exception from Form
// or the loading passes on in the place of its row, one from Use stops the work and passes on.
void FormRowsInOrder(const std::vector<TFoundFile>& found, unsigned threads,
                     const TRowFormer& form, const TFormedRowUse& use);
// The next file to load into File; false when there are no more. Called by one thread at a time.
using TFoundFileSource = std::function<bool(TFoundFile& file)>;
// The same for the files Source gives, taken from it only as the loading goes on (a
// TReportFileWalk), so that the files are not all held at once.
void FormRowsInOrder(const TFoundFileSource& source, unsigned threads, const TRowFormer& form,
                     const TFormedRowUse& use);

// The same, each file's report handed to Form as well.
void FormReportsInOrder(const TFoundFileSource& source, unsigned threads,
                        const TReportFormer& form, const TFormedRowUse& use);

// The threads to load reports on: ORBREPORT_THREADS when it holds a number from 1 to 256, the
// cores the process may run on otherwise.
unsigned LoadingThreads();
