#include "OrderedRows.h"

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
    row.Delivery = KeptDeliveryOf(found.Name);
    TFormedRow formed;
    formed.Failed = !row.Error.empty();
    form(row, formed);
    return formed;
}

// The rows between the loading threads and the calling thread: a ring of Window places, row I
// in place I % Window. A thread takes the next file only while its place is free, so at most
// Window rows wait.
class TRowRing {
public:
    TRowRing(std::size_t count, std::size_t window) : count_(count), places_(window) {}

    // The next file to load; false when there is none left or the work stopped.
    bool Claim(std::size_t& index) {
        std::unique_lock lock(mutex_);
        space_.wait(lock, [&] {
            return stopped_ || next_ >= count_ || next_ < delivered_ + places_.size();
        });
        if (stopped_ || next_ >= count_) return false;
        index = next_++;
        return true;
    }
    void Put(std::size_t index, TFormedRow row, std::exception_ptr error) {
        std::lock_guard lock(mutex_);
        TPlace& place = places_[index % places_.size()];
        place.row = std::move(row);
        place.error = std::move(error);
        place.ready = true;
        if (index == delivered_) ready_.notify_one();
    }
    // The next row in order, waited for; its loading's exception raised.
    TFormedRow Take() {
        std::unique_lock lock(mutex_);
        TPlace& place = places_[delivered_ % places_.size()];
        ready_.wait(lock, [&] { return place.ready; });
        TFormedRow row = std::move(place.row);
        const std::exception_ptr error = std::move(place.error);
        place = TPlace();
        ++delivered_;
        space_.notify_one();
        lock.unlock();
        if (error) std::rethrow_exception(error);
        return row;
    }
    void Stop() {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        space_.notify_all();
    }

private:
    struct TPlace {
        TFormedRow row;
        std::exception_ptr error;
        bool ready = false;
    };
    std::mutex mutex_;
    std::condition_variable ready_, space_;
    const std::size_t count_;
    std::vector<TPlace> places_;
    std::size_t next_ = 0;
    std::size_t delivered_ = 0;
    bool stopped_ = false;
};

void LoadRows(const std::vector<TFoundFile>& found, const TRowFormer& form, TRowRing& ring) {
    std::optional<TLoader> loader;
    std::size_t index = 0;
    while (ring.Claim(index)) {
        TFormedRow row;
        std::exception_ptr error;
        try {
            if (!loader) loader.emplace();
            row = FormRow(found[index], *loader, form);
        } catch (...) {
            error = std::current_exception();
        }
        ring.Put(index, std::move(row), std::move(error));
    }
}

// The loading threads, stopped and joined when the work ends, also by an exception.
class TLoadingThreads {
public:
    TLoadingThreads(TRowRing& ring) : ring_(ring) {}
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
    TRowRing& ring_;
    std::vector<std::thread> threads_;
};

}  // namespace

void FormRowsInOrder(const std::vector<TFoundFile>& found, unsigned threads,
                     const TRowFormer& form, const TFormedRowUse& use) {
    if (threads > 1 && found.size() > 1) {
        TRowRing ring(found.size(), std::size_t{16} * threads);
        TLoadingThreads loading(ring);
        if (loading.Start(threads, [&] { LoadRows(found, form, ring); })) {
            for (std::size_t i = 0; i < found.size(); ++i) {
                TFormedRow row = ring.Take();
                use(row);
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
