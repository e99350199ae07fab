#include "ReportIndexUpdate.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "FileReportSource.h"
#include "FileStamp.h"
#include "ItemColumnWriter.h"
#include "KeptReports.h"
#include "OrderedRows.h"
#include "ReportFileRead.h"
#include "ReportIndex.h"
#include "StoredFacts.h"

namespace {

// A report file found under one of the paths given.
struct TFound {
    TFoundFile File;
    int64_t Root = 0;
    // False when the file could not be looked at: it is loaded again on every run.
    bool Stamped = false;
    TFileStamp Stamp;
};

// A file to load and the row it replaces (0 for none).
struct TJob {
    const TFound* Found;
    int64_t Replaces;
};

// A file loaded for the index.
struct TLoaded {
    const TJob* Job = nullptr;
    TReportRow Row;
    // Null when the file was refused or could not be read.
    std::unique_ptr<TCheckedReport> Report;
    // False when the file could not be read, so that the next run tries it again.
    bool Stamped = false;
    // Found in the loaded report's items.
    TStoredFacts Facts;
};

// What one loading thread keeps from file to file.
struct TLoader {
    TLoader() { RegisterStandardWrappers(context); }
    TTagPersistContext context;
    TFileText file;
};

TStoredFacts FactsOf(const TCheckedReport& report) {
    TSourcedReport items;
    BindItems(items, report);
    return StoredFactsOf(items);
}

TLoaded Load(const TJob& job, TLoader& loader) {
    TLoaded loaded;
    loaded.Job = &job;
    const TFound& found = *job.Found;
    loaded.Stamped = found.Stamped;
    if (!found.File.Error.empty()) {
        loaded.Row.File = found.File.Name;
        loaded.Row.Error = found.File.Error;
    } else {
        ReadFileTextInto(found.File.Name, loader.file);
        auto report = std::make_unique<TCheckedReport>();
        std::string error;
        switch (LoadReportText(loader.file, *report, error, loader.context.GetEngine())) {
            case TLoadResult::Loaded:
                loaded.Row = RowOfReport(found.File.Name, *report);
                loaded.Facts = FactsOf(*report);
                loaded.Report = std::move(report);
                break;
            case TLoadResult::Unreadable:
                loaded.Stamped = false;
                [[fallthrough]];
            case TLoadResult::Refused:
                loaded.Row.File = found.File.Name;
                loaded.Row.Error = error;
                break;
        }
    }
    if (found.File.DeliveryListed) loaded.Row.Delivery = KeptDeliveryOf(found.File.Name);
    return loaded;
}

// Loaded reports taken by a loading thread and handed on at a time: each hand-over wakes the
// writing thread, which would otherwise wake for every report.
constexpr std::size_t kHandOver = 16;
using TLoadedBatch = std::vector<TLoaded>;

// Loaded reports between the loading threads and the writing one, a bounded number at a time.
class TLoadQueue {
public:
    TLoadQueue(std::size_t capacity, unsigned producers)
        : capacity_(capacity), producers_(producers) {}

    // False when the work stopped.
    bool Push(TLoadedBatch loaded) {
        std::unique_lock lock(mutex_);
        space_.wait(lock, [&] { return stopped_ || items_.size() < capacity_; });
        if (stopped_) return false;
        items_.push_back(std::move(loaded));
        ready_.notify_one();
        return true;
    }
    void Done(std::exception_ptr error) {
        std::lock_guard lock(mutex_);
        if (error && !error_) error_ = error;
        --producers_;
        ready_.notify_one();
    }
    // The next reports; none when all are taken. Raises what a loading thread raised.
    std::optional<TLoadedBatch> Pop() {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [&] { return !items_.empty() || producers_ == 0 || error_; });
        if (error_) std::rethrow_exception(error_);
        if (items_.empty()) return std::nullopt;
        TLoadedBatch loaded = std::move(items_.front());
        items_.pop_front();
        space_.notify_one();
        return loaded;
    }
    void Stop() {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        space_.notify_all();
    }
    // Reports written, to be freed by a loading thread rather than by the writing one.
    void Discard(TLoadedBatch written) {
        std::lock_guard lock(mutex_);
        discarded_.push_back(std::move(written));
    }
    // A batch of written reports to free; empty when there is none.
    TLoadedBatch TakeDiscarded() {
        std::lock_guard lock(mutex_);
        if (discarded_.empty()) return {};
        TLoadedBatch written = std::move(discarded_.back());
        discarded_.pop_back();
        return written;
    }

private:
    std::mutex mutex_;
    std::condition_variable ready_, space_;
    std::deque<TLoadedBatch> items_;
    std::vector<TLoadedBatch> discarded_;
    std::size_t capacity_;
    unsigned producers_;
    bool stopped_ = false;
    std::exception_ptr error_;
};

// Loading threads over Jobs, stopped and joined when the work ends, also by an exception.
class TLoadingThreads {
public:
    TLoadingThreads(const std::vector<TJob>& jobs, unsigned threads)
        : jobs_(jobs), queue_(std::size_t{4} * threads, threads) {
        for (unsigned i = 0; i < threads; ++i) {
            try {
                threads_.emplace_back([this] { Work(); });
            } catch (const std::system_error&) {
                if (threads_.empty()) throw;
                // Fewer threads do the same work.
                for (; i < threads; ++i) queue_.Done(nullptr);
            }
        }
    }
    ~TLoadingThreads() {
        queue_.Stop();
        for (std::thread& thread : threads_) thread.join();
    }
    TLoadingThreads(const TLoadingThreads&) = delete;
    TLoadingThreads& operator=(const TLoadingThreads&) = delete;

    std::optional<TLoadedBatch> Next() { return queue_.Pop(); }
    void Discard(TLoadedBatch written) { queue_.Discard(std::move(written)); }

private:
    void Work() {
        std::exception_ptr error;
        try {
            TLoader loader;
            for (;;) {
                const std::size_t first = next_.fetch_add(kHandOver);
                if (first >= jobs_.size()) break;
                const std::size_t end = std::min(jobs_.size(), first + kHandOver);
                queue_.TakeDiscarded();
                TLoadedBatch loaded;
                loaded.reserve(end - first);
                for (std::size_t job = first; job < end; ++job)
                    loaded.push_back(Load(jobs_[job], loader));
                if (!queue_.Push(std::move(loaded))) break;
            }
        } catch (...) {
            error = std::current_exception();
        }
        queue_.Done(error);
    }

    const std::vector<TJob>& jobs_;
    TLoadQueue queue_;
    std::atomic<std::size_t> next_{0};
    std::vector<std::thread> threads_;
};

// Statements that insert rows of Columns values into a table, one for each power of two of rows
// up to Most, so that any number of rows is written in few runs.
class TRowInserts {
public:
    TRowInserts(TSqlDatabase& db, const std::string& head, int columns, int most)
        : columns_(columns) {
        for (int rows = 1; rows <= most; rows *= 2) {
            std::string sql = head + " VALUES";
            for (int row = 0; row < rows; ++row) {
                sql += row ? ",(?" : "(?";
                for (int column = 0; column < columns; ++column)
                    sql += (column ? ",?" : "") + std::to_string(row * columns + column + 1);
                sql += ")";
            }
            statements_.push_back(std::make_unique<TSqlStatement>(db, sql.c_str()));
        }
    }
    // The statement for as many of Remaining rows (at least 1) as one takes, and that number.
    TSqlStatement& For(std::size_t remaining, std::size_t& rows) {
        std::size_t which = statements_.size() - 1;
        while ((std::size_t{1} << which) > remaining) --which;
        rows = std::size_t{1} << which;
        return *statements_[which];
    }
    // The first parameter of row K.
    int At(std::size_t k) const { return static_cast<int>(k) * columns_ + 1; }

private:
    int columns_;
    std::vector<std::unique_ptr<TSqlStatement>> statements_;
};

// The statements of one run of the index, prepared once.
class TIndexWriter {
public:
    explicit TIndexWriter(TSqlDatabase& db)
        : db_(db),
          insertReport_(db,
                        "INSERT INTO reports(id, root, file, size, mtime_ns, error, rid, type,"
                        " flags, subject, body, generator, build, version, os, dbms, cpu,"
                        " memory_mb, locale, locale_id, domains, delivery, hidden, details_left,"
                        " client_server_differ, machine) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8,"
                        " ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22,"
                        " ?23, ?24, ?25, ?26)"),
          insertDomains_(db, "INSERT INTO domains(id, report, name)", 3, 16),
          insertItems_(db, "INSERT INTO items(id, report, domain, name, value)", 5, 32),
          insertName_(db, "INSERT INTO item_names(name) VALUES(?1)"),
          names_(db, "SELECT id, name FROM item_names"),
          deleteItems_(db, "DELETE FROM items WHERE id BETWEEN ?1 AND ?2"),
          deleteDomains_(db, "DELETE FROM domains WHERE id BETWEEN ?1 AND ?2"),
          deleteReport_(db, "DELETE FROM reports WHERE id = ?1"),
          updateRoot_(db, "UPDATE reports SET root = ?2 WHERE id = ?1"),
          updateDelivery_(db, "UPDATE reports SET delivery = ?2 WHERE id = ?1"),
          run_(db, "SELECT value FROM meta WHERE key = 'run'"),
          setRun_(db, "INSERT OR REPLACE INTO meta(key, value) VALUES('run', ?1)"),
          columns_(db) {}

    void Drop(int64_t id) {
        deleteItems_.Bind(1, PlaceKey(id, 0)).Bind(2, PlaceKey(id + 1, 0) - 1).Run();
        deleteDomains_.Bind(1, PlaceKey(id, 0)).Bind(2, PlaceKey(id + 1, 0) - 1).Run();
        deleteReport_.Bind(1, id).Run();
        columns_.Drop(id);
    }
    // Reads the ids of the item names the index holds: called in each batch before its first
    // Write, so that the names of a batch rolled back are not taken for stored.
    void ReadNames() {
        nameIds_.clear();
        while (names_.Step()) nameIds_.emplace(std::string(names_.Text(1)), names_.Int(0));
        names_.Reset();
    }
    void SetRoot(int64_t id, int64_t root) { updateRoot_.Bind(1, id).Bind(2, root).Run(); }
    void SetDelivery(int64_t id, const std::string& delivery) {
        updateDelivery_.Bind(1, id).Bind(2, delivery).Run();
    }

    void Write(const TLoaded& loaded) {
        const TFound& found = *loaded.Job->Found;
        if (loaded.Job->Replaces) Drop(loaded.Job->Replaces);
        const TReportRow& row = loaded.Row;
        TSqlStatement& s = insertReport_;
        if (loaded.Job->Replaces)
            s.Bind(1, loaded.Job->Replaces);
        else
            s.BindNull(1);
        s.Bind(2, found.Root).Bind(3, row.File);
        if (loaded.Stamped)
            s.Bind(4, found.Stamp.Size).Bind(5, found.Stamp.ModifiedNs);
        else
            s.BindNull(4).BindNull(5);
        std::string flags, domains;
        if (!loaded.Report) {
            s.Bind(6, row.Error);
            for (int column = 7; column <= 21; ++column) s.BindNull(column);
            for (int column = 23; column <= 26; ++column) s.BindNull(column);
        } else {
            s.BindNull(6);
            const TCheckedReport& report = *loaded.Report;
            flags = ListColumnText(row.Flags);
            domains = ListColumnText(row.Domains);
            s.Bind(7, row.RID).Bind(8, row.Type).Bind(9, flags).Bind(10, row.Subject);
            s.Bind(11, report.Body).Bind(12, report.ReportGenerator).Bind(13, row.Build);
            s.Bind(14, row.Version).Bind(15, row.OS).Bind(16, row.DBMS).Bind(17, row.CPU);
            s.Bind(18, row.MemoryMB).Bind(19, row.Locale).Bind(20, row.LocaleID);
            s.Bind(21, domains);
            const TStoredFacts& facts = loaded.Facts;
            s.Bind(23, int64_t{facts.Hidden}).Bind(24, static_cast<int64_t>(facts.Left));
            s.Bind(25, int64_t{facts.ClientServerDiffer}).Bind(26, facts.Machine);
        }
        s.Bind(22, row.Delivery);
        s.Run();
        if (!loaded.Report) return;
        const int64_t id = db_.LastInsertId();
        const TCheckedReport& report = *loaded.Report;
        columns_.Add(id, report);
        int64_t place = 0;
        for (int d = 0; d < report.DomainCount(); ++d) {
            const TEnvirInfo& domain = report.Domain(d);
            domains_.push_back({PlaceKey(id, d), id, d, domain.DomainName});
            const TStringList& items = *domain.Items();
            for (int i = 0; i < items.Count(); ++i)
                items_.push_back({PlaceKey(id, place++), id, d, items[i]});
        }
    }

    // Writes the domains and items of the reports written since the last time, in runs of rows
    // across the reports; called before the reports they come from are freed.
    void Flush() {
        for (std::size_t i = 0, rows; i < domains_.size(); i += rows) {
            TSqlStatement& insert = insertDomains_.For(domains_.size() - i, rows);
            for (std::size_t k = 0; k < rows; ++k) {
                const TPending& domain = domains_[i + k];
                const int at = insertDomains_.At(k);
                insert.Bind(at, domain.Key).Bind(at + 1, domain.Report).Bind(at + 2, domain.Text);
            }
            insert.Run();
        }
        domains_.clear();
        for (std::size_t i = 0, rows; i < items_.size(); i += rows) {
            TSqlStatement& insert = insertItems_.For(items_.size() - i, rows);
            for (std::size_t k = 0; k < rows; ++k) BindItem(insert, insertItems_.At(k), items_[i + k]);
            insert.Run();
        }
        items_.clear();
    }

    // Writes the item columns of the batch; called before it commits, Last at the end of the run.
    void EndBatch(bool last) { columns_.EndBatch(last); }

    // Makes this run the index's current one; a run still going from before stops at its next
    // batch.
    void TakeOver() {
        const int64_t last = run_.Step() ? run_.Int(0) : 0;
        run_.Reset();
        run = last + 1;
        setRun_.Bind(1, run).Run();
    }
    // Raises when another run took over since.
    void CheckRun() {
        const int64_t current = run_.Step() ? run_.Int(0) : 0;
        run_.Reset();
        if (current != run)
            throw EReportIndexError(
                "another run of orbreport index on this index took over; it completes the index",
                kIndexTakenOver);
    }

    int64_t run = 0;

private:
    // A domain (its name) or an item (its line) of a report written, not yet in the index.
    struct TPending {
        int64_t Key;
        int64_t Report;
        int Domain;
        std::string_view Text;
    };

    // The item from parameter At of Statement.
    void BindItem(TSqlStatement& statement, int at, const TPending& item) {
        const std::string_view line = item.Text;
        const std::size_t equals = line.find('=');
        statement.Bind(at, item.Key).Bind(at + 1, item.Report).Bind(at + 2, int64_t{item.Domain});
        statement.Bind(at + 3, NameId(line.substr(0, equals)));
        if (equals == std::string_view::npos)
            statement.BindNull(at + 4);
        else
            statement.Bind(at + 4, line.substr(equals + 1));
    }

    // The id of the item name Name, stored now when the index holds no such name yet.
    int64_t NameId(std::string_view name) {
        if (const auto known = nameIds_.find(name); known != nameIds_.end()) return known->second;
        insertName_.Bind(1, name).Run();
        const int64_t added = db_.LastInsertId();
        nameIds_.emplace(std::string(name), added);
        return added;
    }

    struct TNameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>()(name);
        }
    };

    TSqlDatabase& db_;
    TSqlStatement insertReport_;
    TRowInserts insertDomains_, insertItems_;
    TSqlStatement insertName_, names_, deleteItems_, deleteDomains_, deleteReport_, updateRoot_, updateDelivery_, run_, setRun_;
    std::unordered_map<std::string, int64_t, TNameHash, std::equal_to<>> nameIds_;
    std::vector<TPending> domains_, items_;
    TItemColumnWriter columns_;
};

// The transaction of the batch being written, rolled back when the run ends without committing
// it.
class TBatch {
public:
    explicit TBatch(TSqlDatabase& db) : db_(db) {}
    ~TBatch() {
        if (open_) sqlite3_exec(db_.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    TBatch(const TBatch&) = delete;
    TBatch& operator=(const TBatch&) = delete;

    void Begin() {
        db_.Exec("BEGIN IMMEDIATE");
        open_ = true;
    }
    void Commit() {
        db_.Exec("COMMIT");
        open_ = false;
        ++committed;
    }

    std::size_t committed = 0;

private:
    TSqlDatabase& db_;
    bool open_ = false;
};

std::vector<std::string> DistinctPaths(const std::vector<std::string>& paths) {
    std::vector<std::string> distinct;
    for (const std::string& path : paths)
        if (std::find(distinct.begin(), distinct.end(), path) == distinct.end())
            distinct.push_back(path);
    return distinct;
}

// The roots table made to hold Paths in their order; the rows of the folders not given any more
// dropped. The id of each path's root.
std::vector<int64_t> SetRoots(TSqlDatabase& db, TIndexWriter& writer,
                              const std::vector<std::string>& paths, std::size_t& dropped) {
    std::unordered_map<std::string, int64_t> stored;
    {
        TSqlStatement roots(db, "SELECT id, path FROM roots");
        while (roots.Step()) stored.emplace(std::string(roots.Text(1)), roots.Int(0));
    }
    TSqlStatement place(db, "UPDATE roots SET position = ?2 WHERE id = ?1");
    TSqlStatement add(db, "INSERT INTO roots(position, path) VALUES(?1, ?2)");
    std::vector<int64_t> ids;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const auto position = static_cast<int64_t>(i);
        if (const auto it = stored.find(paths[i]); it != stored.end()) {
            place.Bind(1, it->second).Bind(2, position).Run();
            ids.push_back(it->second);
            stored.erase(it);
        } else {
            add.Bind(1, position).Bind(2, paths[i]).Run();
            ids.push_back(db.LastInsertId());
        }
    }
    TSqlStatement reports(db, "SELECT id FROM reports WHERE root = ?1");
    TSqlStatement forget(db, "DELETE FROM roots WHERE id = ?1");
    for (const auto& [path, id] : stored) {
        std::vector<int64_t> gone;
        reports.Bind(1, id);
        while (reports.Step()) gone.push_back(reports.Int(0));
        reports.Reset();
        for (const int64_t report : gone) writer.Drop(report);
        dropped += gone.size();
        forget.Bind(1, id).Run();
    }
    return ids;
}

// The stamps of the files found, looked at on Threads threads.
void StampFiles(std::vector<TFound>& found, unsigned threads) {
    std::atomic<std::size_t> next{0};
    const auto stamp = [&] {
        TFolderStamps stamps;
        constexpr std::size_t kChunk = 256;
        for (std::size_t first = next.fetch_add(kChunk); first < found.size();
             first = next.fetch_add(kChunk))
            for (std::size_t i = first; i < std::min(found.size(), first + kChunk); ++i)
                found[i].Stamped =
                    found[i].File.Error.empty() && stamps.StampOf(found[i].File.Name, found[i].Stamp);
    };
    std::vector<std::thread> helpers;
    try {
        for (unsigned i = 1; i < threads && found.size() > 1024; ++i) helpers.emplace_back(stamp);
    } catch (const std::system_error&) {
        // Fewer threads do the same work.
    }
    stamp();
    for (std::thread& helper : helpers) helper.join();
}

// The files of Found to load, in their order, each with the row it replaces: the index's rows
// read in one pass beside the files found, the rows of files gone dropped and those of files
// unchanged counted and given their folder and delivery record anew.
// The places of the files found by name. The rows of an index mostly come in the order of the
// files, so the file after the one found before is tried first, and the map of all names is made
// only when a row is not that one.
class TFoundPlaces {
public:
    explicit TFoundPlaces(const std::vector<TFound>& found) : found_(found) {}

    // The place of the file Name; found.size() when it was not found.
    std::size_t Find(std::string_view name) {
        if (next_ < found_.size() && found_[next_].File.Name == name) return next_++;
        if (places_.empty()) {
            places_.reserve(found_.size());
            for (std::size_t i = 0; i < found_.size(); ++i) places_.emplace(found_[i].File.Name, i);
        }
        const auto place = places_.find(name);
        if (place == places_.end()) return found_.size();
        next_ = place->second + 1;
        return place->second;
    }

private:
    const std::vector<TFound>& found_;
    std::size_t next_ = 0;
    std::unordered_map<std::string_view, std::size_t> places_;
};

std::vector<TJob> JobsOf(TSqlDatabase& db, TIndexWriter& writer, const std::vector<TFound>& found,
                         TIndexCounts& counts) {
    TFoundPlaces places(found);
    // The row each file found replaces; 0 for none, kUnchanged for one left as it is.
    constexpr int64_t kUnchanged = -1;
    std::vector<int64_t> replaces(found.size(), 0);
    std::vector<int64_t> gone;
    std::vector<std::pair<int64_t, int64_t>> roots;
    std::vector<std::pair<int64_t, std::string>> deliveries;
    {
        TSqlStatement rows(db,
                           "SELECT id, root, file, size, mtime_ns, error IS NOT NULL, delivery"
                           " FROM reports");
        while (rows.Step()) {
            const int64_t id = rows.Int(0);
            const std::size_t place = places.Find(rows.Text(2));
            if (place == found.size()) {
                gone.push_back(id);
                continue;
            }
            const TFound& one = found[place];
            if (!one.Stamped || rows.IsNull(3) || rows.IsNull(4) ||
                one.Stamp.Size != rows.Int(3) || one.Stamp.ModifiedNs != rows.Int(4)) {
                replaces[place] = id;
                continue;
            }
            replaces[place] = kUnchanged;
            ++counts.Unchanged;
            if (rows.Int(5) != 0) ++counts.Refused;
            if (rows.Int(1) != one.Root) roots.emplace_back(id, one.Root);
            std::string delivery =
                one.File.DeliveryListed ? KeptDeliveryOf(one.File.Name) : std::string();
            if (delivery != rows.Text(6)) deliveries.emplace_back(id, std::move(delivery));
        }
    }
    for (const auto& [id, root] : roots) writer.SetRoot(id, root);
    for (const auto& [id, delivery] : deliveries) writer.SetDelivery(id, delivery);
    for (const int64_t id : gone) writer.Drop(id);
    counts.Dropped += gone.size();
    std::vector<TJob> jobs;
    for (std::size_t i = 0; i < found.size(); ++i)
        if (replaces[i] != kUnchanged) jobs.push_back({&found[i], replaces[i]});
    return jobs;
}

}  // namespace

TIndexResult UpdateReportIndex(const std::vector<std::string>& paths, const std::string& file,
                               const TIndexOptions& options) {
    const std::vector<std::string> roots = DistinctPaths(paths);
    // Found before the index is locked: the listing and the looks at the files take no lock.
    std::vector<TFound> found;
    {
        std::unordered_set<std::string> names;
        for (std::size_t r = 0; r < roots.size(); ++r) {
            TReportFileWalk walk({roots[r]});
            for (TFoundFile entry; walk.Next(entry);) {
                if (roots.size() > 1 && !names.insert(entry.Name).second) continue;
                TFound one;
                one.Root = static_cast<int64_t>(r);
                one.File = std::move(entry);
                found.push_back(std::move(one));
            }
        }
    }
    StampFiles(found, options.Threads ? options.Threads : LoadingThreads());
    std::unique_ptr<TSqlDatabase> db = OpenReportIndex(file, true, options.BusyTimeoutMs);
    db->Exec("PRAGMA synchronous=NORMAL;PRAGMA cache_size=-65536;PRAGMA wal_autocheckpoint=16384;"
             "PRAGMA mmap_size=1073741824");
    if (options.PageLimit > 0)
        db->Exec(("PRAGMA max_page_count=" + std::to_string(options.PageLimit)).c_str());
    TIndexResult result;
    TIndexCounts& counts = result.Counts;
    TIndexWriter writer(*db);
    TBatch batch(*db);
    std::vector<std::pair<const TFound*, TReportRow>> refused;
    try {
        batch.Begin();
        writer.TakeOver();
        writer.ReadNames();
        const std::vector<int64_t> rootIds = SetRoots(*db, writer, roots, counts.Dropped);
        for (TFound& one : found) one.Root = rootIds[static_cast<std::size_t>(one.Root)];
        const std::vector<TJob> jobs = JobsOf(*db, writer, found, counts);
        if (!jobs.empty()) {
            const unsigned threads = std::max(
                1u, std::min<unsigned>(options.Threads ? options.Threads : LoadingThreads(),
                                       static_cast<unsigned>(jobs.size())));
            TLoadingThreads loading(jobs, threads);
            std::size_t inBatch = 0;
            while (std::optional<TLoadedBatch> loadedBatch = loading.Next()) {
                for (TLoaded& loaded : *loadedBatch) {
                    if (inBatch == std::max<std::size_t>(1, options.BatchReports)) {
                        writer.Flush();
                        writer.EndBatch(false);
                        batch.Commit();
                        if (options.BetweenBatches) options.BetweenBatches();
                        batch.Begin();
                        writer.CheckRun();
                        writer.ReadNames();
                        inBatch = 0;
                    }
                    writer.Write(loaded);
                    ++inBatch;
                    ++(loaded.Job->Replaces ? counts.Replaced : counts.Added);
                    if (!loaded.Report) {
                        ++counts.Refused;
                        refused.emplace_back(loaded.Job->Found, std::move(loaded.Row));
                    }
                }
                writer.Flush();
                loading.Discard(std::move(*loadedBatch));
            }
        }
        writer.EndBatch(true);
        batch.Commit();
    } catch (const EReportIndexError& e) {
        if (e.Code() == kIndexTakenOver || batch.committed == 0) throw;
        throw EReportIndexError(
            std::string(e.what()) +
                "; the batches written before stay, a run again completes the index",
            e.Code());
    }
    std::sort(refused.begin(), refused.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [where, row] : refused) result.NewlyRefused.push_back(std::move(row));
    return result;
}
