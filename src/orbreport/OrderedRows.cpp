#include "OrderedRows.h"

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "KeptReports.h"
#include "ReportFileRead.h"

namespace {

constexpr unsigned kMaxThreads = 256;

// What one loading thread keeps from file to file: its own persistence context (an engine
// serves one document at a time) and the buffer files are read into.
struct TLoader {
    TLoader() { RegisterStandardWrappers(context); }
    TTagPersistContext context;
    TFileText file;
};

TFormedRow FormRow(const TFoundFile& found, TLoader& loader, const TReportFormer& form) {
    TReportRow row;
    TCheckedReport report;
    bool loaded = false;
    if (!found.Error.empty()) {
        row.File = found.Name;
        row.Error = found.Error;
    } else {
        ReadFileTextInto(found.Name, loader.file);
        std::string error;
        loaded = LoadReportText(loader.file, report, error, loader.context.GetEngine()) ==
                 TLoadResult::Loaded;
        if (loaded) {
            row = RowOfReport(found.Name, report);
        } else {
            row.File = found.Name;
            row.Error = std::move(error);
        }
    }
    if (found.DeliveryListed) row.Delivery = KeptDeliveryOf(found.Name);
    TFormedRow formed;
    formed.Failed = !row.Error.empty();
    form(row, loaded ? &report : nullptr, formed);
    return formed;
}

// Files taken by a loading thread at a time, and rows handed on at a time: each hand-over wakes
// the calling thread, which would otherwise wake for every row.
constexpr std::size_t kBatch = 32;

// Rows formed from a batch of files, and the exception that stopped the forming of the next
// one (or the finding of the files).
struct TBatch {
    std::vector<TFormedRow> Rows;
    std::exception_ptr Error;
};

// The batches between the loading threads and the calling thread: a ring of Window places,
// batch I in place I % Window. A thread takes the next batch of files from the source only while
// its place is free, so at most Window batches wait.
class TBatchRing {
public:
    TBatchRing(const TFoundFileSource& source, std::size_t window)
        : source_(source), places_(window) {}

    // The next batch to form, its files taken from the source; false when there are none left
    // or the work stopped. An exception of the source is put in the batch's place.
    bool Claim(std::size_t& batch, std::vector<TFoundFile>& files) {
        std::unique_lock lock(mutex_);
        space_.wait(lock, [&] {
            return stopped_ || exhausted_ || next_ < delivered_ + places_.size();
        });
        if (stopped_ || exhausted_) return false;
        files.clear();
        try {
            TFoundFile file;
            while (files.size() < kBatch && source_(file)) files.push_back(std::move(file));
        } catch (...) {
            exhausted_ = true;
            // Raised after the rows of the files found before it.
            sourceError_ = std::current_exception();
            lastBatch_ = next_;
            if (files.empty()) {
                TPlace& place = places_[next_ % places_.size()];
                place.rows.Error = sourceError_;
                place.ready = true;
                if (next_++ == delivered_) ready_.notify_one();
                return false;
            }
            batch = next_++;
            return true;
        }
        if (files.size() < kBatch) {
            exhausted_ = true;
            // The calling thread may be waiting for a batch that will not come.
            if (files.empty()) {
                ready_.notify_one();
                return false;
            }
        }
        batch = next_++;
        return true;
    }
    void Put(std::size_t batch, TBatch rows) {
        std::lock_guard lock(mutex_);
        TPlace& place = places_[batch % places_.size()];
        if (sourceError_ && batch == lastBatch_ && !rows.Error) rows.Error = sourceError_;
        place.rows = std::move(rows);
        place.ready = true;
        if (batch == delivered_) ready_.notify_one();
    }
    // The next batch in order, waited for; none when every batch has been taken.
    std::optional<TBatch> Take() {
        std::unique_lock lock(mutex_);
        TPlace& place = places_[delivered_ % places_.size()];
        ready_.wait(lock, [&] { return place.ready || (exhausted_ && delivered_ == next_); });
        if (!place.ready) return std::nullopt;
        TBatch rows = std::move(place.rows);
        place = TPlace();
        ++delivered_;
        space_.notify_one();
        return rows;
    }
    void Stop() {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        space_.notify_all();
    }

private:
    struct TPlace {
        TBatch rows;
        bool ready = false;
    };
    std::mutex mutex_;
    std::condition_variable ready_, space_;
    const TFoundFileSource& source_;
    std::vector<TPlace> places_;
    std::size_t next_ = 0;
    std::size_t delivered_ = 0;
    bool exhausted_ = false;
    bool stopped_ = false;
    std::exception_ptr sourceError_;
    std::size_t lastBatch_ = 0;
};

void LoadRows(const TReportFormer& form, TBatchRing& ring) {
    std::optional<TLoader> loader;
    std::vector<TFoundFile> files;
    std::size_t batch = 0;
    while (ring.Claim(batch, files)) {
        TBatch rows;
        try {
            if (!loader) loader.emplace();
            rows.Rows.reserve(files.size());
            for (const TFoundFile& file : files) rows.Rows.push_back(FormRow(file, *loader, form));
        } catch (...) {
            rows.Error = std::current_exception();
        }
        ring.Put(batch, std::move(rows));
    }
}

// The loading threads, stopped and joined when the work ends, also by an exception.
class TLoadingThreads {
public:
    explicit TLoadingThreads(TBatchRing& ring) : ring_(ring) {}
    ~TLoadingThreads() {
        ring_.Stop();
        for (std::thread& thread : threads_) thread.join();
    }
    TLoadingThreads(const TLoadingThreads&) = delete;
    TLoadingThreads& operator=(const TLoadingThreads&) = delete;

    // Starts up to Count threads running Work; false when not even one could be started.
    template <class Work>
    bool Start(unsigned count, Work work) {
        try {
            for (unsigned i = 0; i < count; ++i) threads_.emplace_back(work);
        } catch (const std::system_error&) {
        }
        return !threads_.empty();
    }

private:
    TBatchRing& ring_;
    std::vector<std::thread> threads_;
};

}  // namespace

void FormRowsInOrder(const TFoundFileSource& source, unsigned threads, const TRowFormer& form,
                     const TFormedRowUse& use) {
    FormReportsInOrder(
        source, threads,
        [&form](const TReportRow& row, const TFeedbackReport*, TFormedRow& formed) {
            form(row, formed);
        },
        use);
}

void FormReportsInOrder(const TFoundFileSource& source, unsigned threads,
                        const TReportFormer& form, const TFormedRowUse& use) {
    if (threads > 1) {
        TBatchRing ring(source, std::size_t{4} * threads);
        TLoadingThreads loading(ring);
        if (loading.Start(threads, [&] { LoadRows(form, ring); })) {
            while (std::optional<TBatch> batch = ring.Take()) {
                for (TFormedRow& row : batch->Rows) use(row);
                if (batch->Error) std::rethrow_exception(batch->Error);
            }
            return;
        }
    }
    TLoader loader;
    for (TFoundFile file; source(file);) {
        TFormedRow row = FormRow(file, loader, form);
        use(row);
    }
}

void FormRowsInOrder(const std::vector<TFoundFile>& found, unsigned threads,
                     const TRowFormer& form, const TFormedRowUse& use) {
    std::size_t next = 0;
    const TFoundFileSource source = [&](TFoundFile& file) {
        if (next == found.size()) return false;
        file = found[next++];
        return true;
    };
    FormRowsInOrder(source, threads, form, use);
}

unsigned LoadingThreads() {
    if (const char* text = std::getenv("ORBREPORT_THREADS"); text && *text) {
        char* end = nullptr;
        const long count = std::strtol(text, &end, 10);
        if (*end == '\0' && count >= 1 && count <= static_cast<long>(kMaxThreads))
            return static_cast<unsigned>(count);
    }
    const unsigned cores = UsableCores();
    return cores > kMaxThreads ? kMaxThreads : cores;
}
