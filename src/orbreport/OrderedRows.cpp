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

TFormedRow FormRow(const TFoundFile& found, TLoader& loader, const TRowFormer& form) {
    TReportRow row;
    if (!found.Error.empty()) {
        row.File = found.Name;
        row.Error = found.Error;
    } else {
        ReadFileTextInto(found.Name, loader.file);
        row = ReadReportRow(loader.file, loader.context.GetEngine());
    }
    if (found.DeliveryListed) row.Delivery = KeptDeliveryOf(found.Name);
    TFormedRow formed;
    formed.Failed = !row.Error.empty();
    form(row, formed);
    return formed;
}

// Files taken by a loading thread at a time, and rows handed on at a time: each hand-over wakes
// the calling thread, which would otherwise wake for every row.
constexpr std::size_t kBatch = 32;

// Rows formed from the files First to First + Rows.size(), and the exception that stopped the
// forming of the next one.
struct TBatch {
    std::vector<TFormedRow> Rows;
    std::exception_ptr Error;
};

// The batches between the loading threads and the calling thread: a ring of Window places,
// batch I in place I % Window. A thread takes the next batch of files only while its place is
// free, so at most Window batches wait.
class TBatchRing {
public:
    TBatchRing(std::size_t count, std::size_t window)
        : batches_((count + kBatch - 1) / kBatch), places_(window) {}

    // The next batch to form; false when there is none left or the work stopped.
    bool Claim(std::size_t& batch) {
        std::unique_lock lock(mutex_);
        space_.wait(lock, [&] {
            return stopped_ || next_ >= batches_ || next_ < delivered_ + places_.size();
        });
        if (stopped_ || next_ >= batches_) return false;
        batch = next_++;
        return true;
    }
    void Put(std::size_t batch, TBatch rows) {
        std::lock_guard lock(mutex_);
        TPlace& place = places_[batch % places_.size()];
        place.rows = std::move(rows);
        place.ready = true;
        if (batch == delivered_) ready_.notify_one();
    }
    // The next batch in order, waited for.
    TBatch Take() {
        std::unique_lock lock(mutex_);
        TPlace& place = places_[delivered_ % places_.size()];
        ready_.wait(lock, [&] { return place.ready; });
        TBatch rows = std::move(place.rows);
        place = TPlace();
        ++delivered_;
        space_.notify_one();
        return rows;
    }
    std::size_t Batches() const { return batches_; }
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
    const std::size_t batches_;
    std::vector<TPlace> places_;
    std::size_t next_ = 0;
    std::size_t delivered_ = 0;
    bool stopped_ = false;
};

void LoadRows(const std::vector<TFoundFile>& found, const TRowFormer& form, TBatchRing& ring) {
    std::optional<TLoader> loader;
    std::size_t batch = 0;
    while (ring.Claim(batch)) {
        TBatch rows;
        try {
            if (!loader) loader.emplace();
            const std::size_t end = std::min(found.size(), (batch + 1) * kBatch);
            rows.Rows.reserve(end - batch * kBatch);
            for (std::size_t i = batch * kBatch; i < end; ++i)
                rows.Rows.push_back(FormRow(found[i], *loader, form));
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

void FormRowsInOrder(const std::vector<TFoundFile>& found, unsigned threads,
                     const TRowFormer& form, const TFormedRowUse& use) {
    if (threads > 1 && found.size() > 1) {
        TBatchRing ring(found.size(), std::size_t{4} * threads);
        TLoadingThreads loading(ring);
        if (loading.Start(threads, [&] { LoadRows(found, form, ring); })) {
            for (std::size_t b = 0; b < ring.Batches(); ++b) {
                TBatch batch = ring.Take();
                for (TFormedRow& row : batch.Rows) use(row);
                if (batch.Error) std::rethrow_exception(batch.Error);
            }
            return;
        }
    }
    TLoader loader;
    for (const TFoundFile& file : found) {
        TFormedRow row = FormRow(file, loader, form);
        use(row);
    }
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
