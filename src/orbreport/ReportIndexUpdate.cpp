#include "ReportIndexUpdate.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "FileReportSource.h"
#include "FileStamp.h"
#include "FlatReport.h"
#include "ItemColumns.h"
#include "ItemColumnWriter.h"
#include "KeptReports.h"
#include "OrderedRows.h"
#include "ReportFileRead.h"
#include "ReportIndex.h"
#include "StoredFacts.h"
#include "SummaryCells.h"
#include "NewIndexFile.h"
#include "WalCheckpoints.h"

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
    // Looked at by the loading thread, just before it reads the file: the files of a new index
    // are not looked at before.
    bool StampWhenLoaded = false;
};

// A file loaded for the index.
struct TLoaded {
    const TJob* Job = nullptr;
    TReportRow Row;
    // None when the file was refused or could not be read.
    std::optional<TFlatReport> Report;
    // False when the file could not be read, so that the next run tries it again.
    bool Stamped = false;
    TFileStamp Stamp;
    // Found in the loaded report's items.
    TStoredFacts Facts;
    // The row's summary line around its delivery cell.
    TCsvLineParts Csv;
    // The row's flags and domains as the index keeps them (ListColumnText).
    std::string FlagsText, DomainsText;
    // The loading thread that made it, which frees it too: memory goes back where it came from.
    unsigned Loader = 0;
};

// What one loading thread keeps from file to file.
struct TLoader {
    TLoader() { RegisterStandardWrappers(context); }
    TTagPersistContext context;
    TFileText file;
};

// The facts of Loaded's Report (null for a refused file) and its summary line, made from them as
// a query of the index makes its notes.
void AddFactsAndLine(TLoaded& loaded, const TCheckedReport* report) {
    TSourcedReport view;
    view.Row = std::move(loaded.Row);
    if (report) {
        BindItems(view, *report);
        loaded.Facts = StoredFactsOf(view);
        view.Stored = loaded.Facts;
    }
    loaded.Csv = CsvLineParts(view.Row, OwnNotes(view));
    loaded.Row = std::move(view.Row);
}

TLoaded Load(const TJob& job, TLoader& loader) {
    TLoaded loaded;
    loaded.Job = &job;
    const TFound& found = *job.Found;
    loaded.Stamped = found.Stamped;
    loaded.Stamp = found.Stamp;
    if (!found.File.Error.empty()) {
        loaded.Stamped = false;
        loaded.Row.File = found.File.Name;
        loaded.Row.Error = found.File.Error;
    } else {
        if (job.StampWhenLoaded)
            loaded.Stamped = ReadStampedFileTextInto(found.File.Name, loader.file, loaded.Stamp);
        else
            ReadFileTextInto(found.File.Name, loader.file);
        // Freed here, while the thread that made it has its memory at hand; the writing
        // thread reads the flat copy.
        TCheckedReport report;
        std::string error;
        switch (LoadReportText(loader.file, report, error, loader.context.GetEngine())) {
            case TLoadResult::Loaded:
                loaded.Row = RowOfReport(found.File.Name, report);
                AddFactsAndLine(loaded, &report);
                loaded.Report.emplace(report);
                loaded.FlagsText = ListColumnText(loaded.Row.Flags);
                loaded.DomainsText = ListColumnText(loaded.Row.Domains);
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
    if (!loaded.Report) AddFactsAndLine(loaded, nullptr);
    if (found.File.DeliveryListed) loaded.Row.Delivery = KeptDeliveryOf(found.File.Name);
    return loaded;
}

// Loaded reports taken by a loading thread and handed on at a time: each hand-over wakes the
// writing thread, which would otherwise wake for every report.
constexpr std::size_t kHandOver = 16;
using TLoadedBatch = std::vector<TLoaded>;

// Loaded reports between the loading threads and the writing one, handed on in the order of
// their files (so that the index gives them ids in that order), a bounded number at a time.
class TLoadQueue {
public:
    TLoadQueue(std::size_t capacity, unsigned producers)
        : discarded_(producers), capacity_(capacity), producers_(producers) {}

    // Hands on the batch at place Place (from 0) of all; false when the work stopped. Waits
    // while the place is Capacity or more after the next one to be taken, which always fits.
    bool Push(std::size_t place, TLoadedBatch loaded) {
        std::unique_lock lock(mutex_);
        space_.wait(lock, [&] { return stopped_ || place < next_ + capacity_; });
        if (stopped_) return false;
        items_.emplace(place, std::move(loaded));
        if (place == next_) ready_.notify_one();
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
        const auto next = [&] { return items_.find(next_); };
        ready_.wait(lock, [&] { return next() != items_.end() || producers_ == 0 || error_; });
        if (error_) std::rethrow_exception(error_);
        const auto found = next();
        if (found == items_.end()) return std::nullopt;
        TLoadedBatch loaded = std::move(found->second);
        items_.erase(found);
        ++next_;
        space_.notify_all();
        return loaded;
    }
    void Stop() {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        space_.notify_all();
    }
    // Reports written, to be freed by the loading thread that made them rather than by the
    // writing one.
    void Discard(TLoadedBatch written) {
        if (written.empty()) return;
        std::lock_guard lock(mutex_);
        discarded_[written.front().Loader].push_back(std::move(written));
    }
    // A batch of written reports that the loading thread Loader made, to free; empty when there
    // is none.
    TLoadedBatch TakeDiscarded(unsigned loader) {
        std::lock_guard lock(mutex_);
        std::vector<TLoadedBatch>& own = discarded_[loader];
        if (own.empty()) return {};
        TLoadedBatch written = std::move(own.back());
        own.pop_back();
        return written;
    }

private:
    std::mutex mutex_;
    std::condition_variable ready_, space_;
    std::map<std::size_t, TLoadedBatch> items_;
    // The place of the batch taken next.
    std::size_t next_ = 0;
    // Written reports by the loading thread that made them.
    std::vector<std::vector<TLoadedBatch>> discarded_;
    std::size_t capacity_;
    unsigned producers_;
    bool stopped_ = false;
    std::exception_ptr error_;
};

// The files to load, by their places from 0.
class TJobs {
public:
    virtual ~TJobs() = default;
    // The jobs at the places from First up to End into Jobs, waiting while they may still come:
    // fewer or none once the last was before End.
    virtual void Take(std::size_t first, std::size_t end, std::vector<const TJob*>& jobs) = 0;
    // No more jobs come: those waiting for them are told.
    virtual void Close() {}
};

// Jobs all known before the loading starts.
class TJobList : public TJobs {
public:
    explicit TJobList(const std::vector<TJob>& jobs) : jobs_(jobs) {}
    void Take(std::size_t first, std::size_t end, std::vector<const TJob*>& jobs) override {
        jobs.clear();
        for (std::size_t job = first; job < std::min(end, jobs_.size()); ++job)
            jobs.push_back(&jobs_[job]);
    }

private:
    const std::vector<TJob>& jobs_;
};

// The files of a new index, each a job as it is found, loaded while the folders are still
// being listed.
class TListedJobs : public TJobs {
public:
    // Adds the file One, found under the folder whose id is Root.
    void Add(TFound one) {
        {
            std::lock_guard lock(mutex_);
            if (found_.empty() || found_.back()->size() == kChunk) {
                found_.push_back(std::make_unique<std::vector<TFound>>());
                found_.back()->reserve(kChunk);
                jobs_.push_back(std::make_unique<std::vector<TJob>>());
                jobs_.back()->reserve(kChunk);
            }
            found_.back()->push_back(std::move(one));
            jobs_.back()->push_back({&found_.back()->back(), 0, true});
            ++count_;
            if (count_ % kChunk != 0) return;
        }
        more_.notify_all();
    }
    void Take(std::size_t first, std::size_t end, std::vector<const TJob*>& jobs) override {
        jobs.clear();
        std::unique_lock lock(mutex_);
        more_.wait(lock, [&] { return closed_ || count_ >= end; });
        for (std::size_t job = first; job < std::min(end, count_); ++job)
            jobs.push_back(&(*jobs_[job / kChunk])[job % kChunk]);
    }
    void Close() override {
        {
            std::lock_guard lock(mutex_);
            closed_ = true;
        }
        more_.notify_all();
    }
    // Each file found, in order; called once the listing ended.
    template <class Use>
    void ForEachFound(Use use) const {
        for (const auto& chunk : found_)
            for (const TFound& one : *chunk) use(one);
    }

private:
    static constexpr std::size_t kChunk = 256;

    std::mutex mutex_;
    std::condition_variable more_;
    // The files found and their jobs, a chunk at a time, so that those handed out stay where
    // they are.
    std::vector<std::unique_ptr<std::vector<TFound>>> found_;
    std::vector<std::unique_ptr<std::vector<TJob>>> jobs_;
    std::size_t count_ = 0;
    bool closed_ = false;
};

// Loading threads over Jobs, stopped and joined when the work ends, also by an exception.
class TLoadingThreads {
public:
    TLoadingThreads(TJobs& jobs, unsigned threads)
        : jobs_(jobs), queue_(std::size_t{64} * threads, threads) {
        for (unsigned i = 0; i < threads; ++i) {
            try {
                threads_.emplace_back([this, i] { Work(i); });
            } catch (const std::system_error&) {
                if (threads_.empty()) throw;
                // Fewer threads do the same work.
                for (; i < threads; ++i) queue_.Done(nullptr);
            }
        }
    }
    ~TLoadingThreads() {
        queue_.Stop();
        jobs_.Close();
        for (std::thread& thread : threads_) thread.join();
    }
    TLoadingThreads(const TLoadingThreads&) = delete;
    TLoadingThreads& operator=(const TLoadingThreads&) = delete;

    std::optional<TLoadedBatch> Next() { return queue_.Pop(); }
    void Discard(TLoadedBatch written) { queue_.Discard(std::move(written)); }

private:
    void Work(unsigned self) {
        std::exception_ptr error;
        try {
            TLoader loader;
            std::vector<const TJob*> jobs;
            for (;;) {
                const std::size_t first = next_.fetch_add(kHandOver);
                jobs_.Take(first, first + kHandOver, jobs);
                if (jobs.empty()) break;
                queue_.TakeDiscarded(self);
                TLoadedBatch loaded;
                loaded.reserve(jobs.size());
                for (const TJob* job : jobs) {
                    loaded.push_back(Load(*job, loader));
                    loaded.back().Loader = self;
                }
                if (!queue_.Push(first / kHandOver, std::move(loaded))) break;
            }
        } catch (...) {
            error = std::current_exception();
        }
        queue_.Done(error);
    }

    TJobs& jobs_;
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
                        " flags, subject, build, version, os, dbms, cpu, memory_mb, locale,"
                        " locale_id, domains, delivery, hidden, details_left,"
                        " client_server_differ, machine, first_domain, domain_count, first_item,"
                        " item_count) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12,"
                        " ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22, ?23, ?24, ?25, ?26,"
                        " ?27, ?28)"),
          insertTexts_(db,
                       "INSERT INTO report_texts(id, csv_head, csv_tail, body, generator)"
                       " VALUES(?1, ?2, ?3, ?4, ?5)"),
          insertDomains_(db, "INSERT INTO domains(report, place, name, first_item, item_count)",
                         5, 16),
          insertItems_(db, "INSERT INTO items(name, value)", 2, 32),
          insertName_(db, "INSERT INTO item_names(name) VALUES(?1)"),
          names_(db, "SELECT id, name FROM item_names"),
          nextIds_(db,
                   "SELECT (SELECT coalesce(max(id), 0) FROM domains) + 1,"
                   " (SELECT coalesce(max(id), 0) FROM items) + 1"),
          ranges_(db,
                  "SELECT first_domain, domain_count, first_item, item_count FROM reports"
                  " WHERE id = ?1"),
          deleteItems_(db, "DELETE FROM items WHERE id BETWEEN ?1 AND ?2"),
          deleteDomains_(db, "DELETE FROM domains WHERE id BETWEEN ?1 AND ?2"),
          deleteTexts_(db, "DELETE FROM report_texts WHERE id = ?1"),
          deleteReport_(db, "DELETE FROM reports WHERE id = ?1"),
          updateRoot_(db, "UPDATE reports SET root = ?2 WHERE id = ?1"),
          updateDelivery_(db, "UPDATE reports SET delivery = ?2 WHERE id = ?1"),
          run_(db, "SELECT value FROM meta WHERE key = 'run'"),
          setRun_(db, "INSERT OR REPLACE INTO meta(key, value) VALUES('run', ?1)"),
          setMeta_(db, "INSERT OR REPLACE INTO meta(key, value) VALUES(?1, ?2)"),
          columns_(db) {}

    // Drops the report Id with its texts, domains and items; the rows waiting to be written go
    // first, since the ids the index gives them may change.
    void Drop(int64_t id) {
        moved_ = true;
        Flush();
        ranges_.Bind(1, id);
        if (ranges_.Step()) {
            if (!ranges_.IsNull(0))
                DeleteRange(deleteDomains_, ranges_.Int(0), ranges_.Int(1));
            if (!ranges_.IsNull(2)) DeleteRange(deleteItems_, ranges_.Int(2), ranges_.Int(3));
        }
        ranges_.Reset();
        deleteTexts_.Bind(1, id).Run();
        deleteReport_.Bind(1, id).Run();
        columns_.Drop(id);
        ReadNextIds();
    }
    // Reads the ids of the item names the index holds and the ids its next domain and item get:
    // called in each batch before its first Write, so that what a batch rolled back wrote is not
    // taken for stored.
    void StartBatch() {
        nameIds_.clear();
        namesByPlace_.clear();
        while (names_.Step()) nameIds_.emplace(std::string(names_.Text(1)), names_.Int(0));
        names_.Reset();
        ReadNextIds();
    }
    void SetRoot(int64_t id, int64_t root) {
        moved_ = true;
        updateRoot_.Bind(1, id).Bind(2, root).Run();
    }
    void SetDelivery(int64_t id, const std::string& delivery) {
        updateDelivery_.Bind(1, id).Bind(2, delivery).Run();
    }

    void Write(const TLoaded& loaded) {
        moved_ = true;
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
            s.Bind(4, loaded.Stamp.Size).Bind(5, loaded.Stamp.ModifiedNs);
        else
            s.BindNull(4).BindNull(5);
        if (!loaded.Report) {
            s.Bind(6, row.Error);
            for (int column = 7; column <= 19; ++column) s.BindNull(column);
            for (int column = 21; column <= 28; ++column) s.BindNull(column);
        } else {
            s.BindNull(6);
            s.Bind(7, row.RID).Bind(8, row.Type).Bind(9, loaded.FlagsText).Bind(10, row.Subject);
            s.Bind(11, row.Build).Bind(12, row.Version).Bind(13, row.OS).Bind(14, row.DBMS);
            s.Bind(15, row.CPU).Bind(16, row.MemoryMB).Bind(17, row.Locale);
            s.Bind(18, row.LocaleID).Bind(19, loaded.DomainsText);
            const TStoredFacts& facts = loaded.Facts;
            s.Bind(21, int64_t{facts.Hidden}).Bind(22, static_cast<int64_t>(facts.Left));
            s.Bind(23, int64_t{facts.ClientServerDiffer}).Bind(24, facts.Machine);
            const TFlatReport& report = *loaded.Report;
            s.Bind(25, nextDomain_).Bind(26, static_cast<int64_t>(report.DomainCount()));
            s.Bind(27, nextItem_).Bind(28, static_cast<int64_t>(report.TotalLines()));
        }
        s.Bind(20, row.Delivery);
        s.Run();
        const int64_t id = db_.LastInsertId();
        TSqlStatement& t = insertTexts_;
        t.Bind(1, id).Bind(2, loaded.Csv.Head).Bind(3, loaded.Csv.Tail);
        if (loaded.Report)
            t.Bind(4, loaded.Report->Body()).Bind(5, loaded.Report->Generator());
        else
            t.BindNull(4).BindNull(5);
        t.Run();
        if (!loaded.Report) return;
        const TFlatReport& report = *loaded.Report;
        columns_.Add(id, report);
        for (std::size_t d = 0; d < report.DomainCount(); ++d) {
            const std::size_t lines = report.LineCount(d);
            domains_.push_back({id, static_cast<int>(d), report.DomainName(d), nextItem_,
                                static_cast<int64_t>(lines)});
            nextItem_ += static_cast<int64_t>(lines);
        }
        for (std::size_t place = 0; place < report.TotalLines(); ++place)
            items_.push_back({report.Line(place), place});
        nextDomain_ += static_cast<int64_t>(report.DomainCount());
    }

    // Writes the domains and items of the reports written since the last time, in runs of rows
    // across the reports; called before the reports they come from are freed. The index gives
    // them the ids after its last ones, which the reports' rows hold already.
    void Flush() {
        const int64_t firstDomain = nextDomain_ - static_cast<int64_t>(domains_.size());
        for (std::size_t i = 0, rows; i < domains_.size(); i += rows) {
            TSqlStatement& insert = insertDomains_.For(domains_.size() - i, rows);
            for (std::size_t k = 0; k < rows; ++k) {
                const TPendingDomain& domain = domains_[i + k];
                const int at = insertDomains_.At(k);
                insert.Bind(at, domain.Report).Bind(at + 1, int64_t{domain.Place});
                insert.Bind(at + 2, domain.Name).Bind(at + 3, domain.FirstItem);
                insert.Bind(at + 4, domain.Items);
            }
            insert.Run();
            CheckIds(firstDomain + static_cast<int64_t>(i + rows) - 1);
        }
        domains_.clear();
        const int64_t firstItem = nextItem_ - static_cast<int64_t>(items_.size());
        for (std::size_t i = 0, rows; i < items_.size(); i += rows) {
            TSqlStatement& insert = insertItems_.For(items_.size() - i, rows);
            for (std::size_t k = 0; k < rows; ++k) BindItem(insert, insertItems_.At(k), items_[i + k]);
            insert.Run();
            CheckIds(firstItem + static_cast<int64_t>(i + rows) - 1);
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
        TSqlStatement order(db_, "SELECT value FROM meta WHERE key = ?1");
        inFileOrderBefore_ = order.Bind(1, kIdsInFileOrder).Step() && order.Int(0) == 1;
        // Until this run ends, its rows may stand in any order.
        setMeta_.Bind(1, kIdsInFileOrder).Bind(2, int64_t{0}).Run();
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

    // Keeps whether the reports' ids now ascend in the order of their files: as before when
    // no row and no folder moved.
    // Written: whether a new index, which gave every file its id in the order found, found
    // them in the order of their names (none when the index was not new).
    void MarkFileOrder(std::optional<bool> written) {
        const bool inOrder = written ? *written
                                     : moved_ ? ReportIdsInFileOrder(db_) : inFileOrderBefore_;
        setMeta_.Bind(1, kIdsInFileOrder).Bind(2, int64_t{inOrder}).Run();
    }
    // Says that a folder was added or moved among the others.
    void FoldersMoved() { moved_ = true; }

    int64_t run = 0;

private:
    // An item's line of a report written, not yet in the index, and its place in the report.
    struct TPendingItem {
        std::string_view Line;
        std::size_t Place;
    };
    // The name of the line at a place of the report written before, and its id (0 for a line
    // without "=", which is not taken from here).
    struct TPlacedName {
        std::string Name;
        int64_t Id = 0;
    };
    // A domain of a report written, not yet in the index; its items' lines wait in items_.
    struct TPendingDomain {
        int64_t Report;
        int Place;
        std::string_view Name;
        int64_t FirstItem;
        int64_t Items;
    };

    void ReadNextIds() {
        if (!nextIds_.Step()) throw EReportIndexError("cannot read the index's last ids");
        nextDomain_ = nextIds_.Int(0);
        nextItem_ = nextIds_.Int(1);
        nextIds_.Reset();
    }
    // Raises unless the last row written got the id Expected, which a report's row holds.
    void CheckIds(int64_t expected) const {
        if (db_.LastInsertId() != expected)
            throw EReportIndexError("the index is damaged (its rows' ids are not in order)");
    }
    static void DeleteRange(TSqlStatement& statement, int64_t first, int64_t count) {
        if (count > 0) statement.Bind(1, first).Bind(2, first + count - 1).Run();
    }

    // The item of Line from parameter At of Statement.
    void BindItem(TSqlStatement& statement, int at, const TPendingItem& item) {
        const std::string_view line = item.Line;
        // Reports of one kind hold their items in one order: the name of the line at the same
        // place in the report before is tried first, without looking for the "=".
        if (item.Place >= namesByPlace_.size()) namesByPlace_.resize(item.Place + 1);
        TPlacedName& before = namesByPlace_[item.Place];
        const std::size_t length = before.Name.size();
        std::size_t equals = length;
        int64_t id = before.Id;
        if (id == 0 || line.size() <= length || line[length] != '=' ||
            line.compare(0, length, before.Name) != 0) {
            equals = line.find('=');
            const std::string_view name = line.substr(0, equals);
            id = NameId(name);
            before = {std::string(name), equals == std::string_view::npos ? 0 : id};
        }
        statement.Bind(at, id);
        if (equals == std::string_view::npos)
            statement.BindNull(at + 1);
        else
            statement.Bind(at + 1, line.substr(equals + 1));
    }

    // The id of the item name Name, stored now when the index holds no such name yet.
    int64_t NameId(std::string_view name) {
        if (const auto known = nameIds_.find(name); known != nameIds_.end()) return known->second;
        insertName_.Bind(1, name).Run();
        const int64_t added = db_.LastInsertId();
        nameIds_.emplace(std::string(name), added);
        return added;
    }

    TSqlDatabase& db_;
    TSqlStatement insertReport_, insertTexts_;
    TRowInserts insertDomains_, insertItems_;
    TSqlStatement insertName_, names_, nextIds_, ranges_, deleteItems_, deleteDomains_,
        deleteTexts_, deleteReport_, updateRoot_, updateDelivery_, run_, setRun_, setMeta_;
    TTextMap<int64_t> nameIds_;
    std::vector<TPendingDomain> domains_;
    std::vector<TPendingItem> items_;
    std::vector<TPlacedName> namesByPlace_;
    // The ids the next domain and item written get.
    int64_t nextDomain_ = 1, nextItem_ = 1;
    // Whether the reports' ids ascended in the order of their files before this run, and
    // whether a row or a folder moved since.
    bool inFileOrderBefore_ = false;
    bool moved_ = false;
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
    std::unordered_map<std::string, std::pair<int64_t, int64_t>> stored;
    {
        TSqlStatement roots(db, "SELECT id, path, position FROM roots");
        while (roots.Step())
            stored.emplace(std::string(roots.Text(1)), std::pair(roots.Int(0), roots.Int(2)));
    }
    TSqlStatement place(db, "UPDATE roots SET position = ?2 WHERE id = ?1");
    TSqlStatement add(db, "INSERT INTO roots(position, path) VALUES(?1, ?2)");
    std::vector<int64_t> ids;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const auto position = static_cast<int64_t>(i);
        if (const auto it = stored.find(paths[i]); it != stored.end()) {
            const auto [id, before] = it->second;
            if (before != position) {
                place.Bind(1, id).Bind(2, position).Run();
                writer.FoldersMoved();
            }
            ids.push_back(id);
            stored.erase(it);
        } else {
            writer.FoldersMoved();
            add.Bind(1, position).Bind(2, paths[i]).Run();
            ids.push_back(db.LastInsertId());
        }
    }
    TSqlStatement reports(db, "SELECT id FROM reports WHERE root = ?1");
    TSqlStatement forget(db, "DELETE FROM roots WHERE id = ?1");
    for (const auto& [path, place] : stored) {
        const int64_t id = place.first;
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

// Lists the report files under Roots in order, each handed to Add with the place of its root in
// Roots; a file found twice is handed once, under the first root that leads to it.
template <class Add>
void ListFolders(const std::vector<std::string>& roots, Add add) {
    std::unordered_set<std::string> names;
    for (std::size_t r = 0; r < roots.size(); ++r) {
        TReportFileWalk walk({roots[r]});
        for (TFoundFile entry; walk.Next(entry);) {
            if (roots.size() > 1 && !names.insert(entry.Name).second) continue;
            TFound one;
            one.Root = static_cast<int64_t>(r);
            one.File = std::move(entry);
            add(std::move(one));
        }
    }
}

// The files found, handed over a chunk at a time while they are listed, stamped on helper
// threads as they come, and by the caller too once the listing ends.
class TFoundFiles {
public:
    explicit TFoundFiles(unsigned threads) {
        try {
            for (unsigned i = 1; i < threads; ++i) helpers_.emplace_back([this] { StampChunks(); });
        } catch (const std::system_error&) {
            // Fewer threads do the same work.
        }
    }
    ~TFoundFiles() { Finish(); }
    TFoundFiles(const TFoundFiles&) = delete;
    TFoundFiles& operator=(const TFoundFiles&) = delete;

    // Takes One, handing its chunk over when it is full.
    void Add(TFound one) {
        chunk_.push_back(std::move(one));
        if (chunk_.size() == kChunk) HandOver();
    }
    // All files found, in order, stamped.
    std::vector<TFound> All() {
        HandOver();
        Finish();
        std::vector<TFound> all;
        std::size_t count = 0;
        for (const auto& chunk : chunks_) count += chunk->size();
        all.reserve(count);
        for (auto& chunk : chunks_)
            for (TFound& one : *chunk) all.push_back(std::move(one));
        chunks_.clear();
        return all;
    }

private:
    static constexpr std::size_t kChunk = 256;

    void HandOver() {
        if (chunk_.empty()) return;
        {
            std::lock_guard lock(mutex_);
            chunks_.push_back(std::make_unique<std::vector<TFound>>(std::move(chunk_)));
        }
        chunk_.clear();
        more_.notify_one();
    }
    // Stamps the chunks handed over until the listing ends and none is left.
    void StampChunks() {
        TFolderStamps stamps;
        for (;;) {
            std::vector<TFound>* chunk = nullptr;
            {
                std::unique_lock lock(mutex_);
                more_.wait(lock, [&] { return stamped_ < chunks_.size() || listed_; });
                if (stamped_ == chunks_.size()) return;
                chunk = chunks_[stamped_++].get();
            }
            for (TFound& one : *chunk)
                one.Stamped = one.File.Error.empty() && stamps.StampOf(one.File.Name, one.Stamp);
        }
    }
    void Finish() {
        {
            std::lock_guard lock(mutex_);
            if (listed_) return;
            listed_ = true;
        }
        more_.notify_all();
        StampChunks();
        for (std::thread& helper : helpers_) helper.join();
        helpers_.clear();
    }

    std::vector<TFound> chunk_;
    std::mutex mutex_;
    std::condition_variable more_;
    // Chunks handed over, and how many of them a thread took to stamp.
    std::vector<std::unique_ptr<std::vector<TFound>>> chunks_;
    std::size_t stamped_ = 0;
    bool listed_ = false;
    std::vector<std::thread> helpers_;
};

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

// The files of Found to load, in their order, each with the row it replaces: the index's rows
// read in one pass beside the files found, the rows of files gone dropped and those of files
// unchanged counted and given their folder and delivery record anew.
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

namespace {

// Whether the files Listed hold each folder's files in the order of their names, the folders
// one after another.
bool FoundInNameOrder(const TListedJobs& listed) {
    bool inOrder = true;
    const TFound* before = nullptr;
    listed.ForEachFound([&](const TFound& one) {
        if (before && before->Root == one.Root && !(before->File.Name < one.File.Name))
            inOrder = false;
        before = &one;
    });
    return inOrder;
}

// Brings the open index Db up to date with the files Found under Roots into Result; Fresh is
// the file of a new index, null for one that was there.
void WriteIndex(TSqlDatabase& db, const std::vector<std::string>& roots,
                std::vector<TFound>& found, const TIndexOptions& options, TNewIndexFile* fresh,
                TIndexResult& result);

}  // namespace

TIndexResult UpdateReportIndex(const std::vector<std::string>& paths, const std::string& file,
                               const TIndexOptions& options) {
    const std::vector<std::string> roots = DistinctPaths(paths);
    // A missing index is made whole in a file of its own, each page written once, without a
    // log, and put in place once complete. Its files are loaded as they are listed, and looked
    // at as they are loaded.
    std::optional<TNewIndexFile> fresh;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file))) fresh.emplace(file);
    // Found before the index is locked: the listing and the looks at the files take no lock.
    std::vector<TFound> found;
    if (!fresh) {
        TFoundFiles files(options.Threads ? options.Threads : LoadingThreads());
        ListFolders(roots, [&](TFound one) { files.Add(std::move(one)); });
        found = files.All();
    }
    std::unique_ptr<TSqlDatabase> db =
        OpenReportIndex(fresh ? fresh->Path() : file, true, options.BusyTimeoutMs);
    TIndexResult result;
    {
        if (fresh)
            db->Exec("PRAGMA journal_mode=MEMORY;PRAGMA synchronous=OFF");
        else
            db->Exec("PRAGMA synchronous=NORMAL");
        db->Exec("PRAGMA cache_size=-65536");
        if (options.PageLimit > 0)
            db->Exec(("PRAGMA max_page_count=" + std::to_string(options.PageLimit)).c_str());
        // The log's pages copied into the database beside the writing, in smaller steps than
        // the writer would take.
        std::optional<TWalCheckpoints> checkpoints;
        if (!fresh) checkpoints.emplace(*db, file, 2048);
        WriteIndex(*db, roots, found, options, fresh ? &*fresh : nullptr, result);
    }
    if (fresh) {
        db->Exec("PRAGMA journal_mode=WAL");
        db.reset();
        fresh->PutInPlace();
    }
    return result;
}

namespace {

void WriteIndex(TSqlDatabase& db, const std::vector<std::string>& roots,
                std::vector<TFound>& found, const TIndexOptions& options, TNewIndexFile* fresh,
                TIndexResult& result) {
    TIndexCounts& counts = result.Counts;
    TIndexWriter writer(db);
    TBatch batch(db);
    const unsigned threads = std::max(1u, options.Threads ? options.Threads : LoadingThreads());
    try {
        batch.Begin();
        writer.TakeOver();
        writer.StartBatch();
        const std::vector<int64_t> rootIds = SetRoots(db, writer, roots, counts.Dropped);
        // Writes the reports loaded, in the order of their files, a batch at a time.
        const auto write = [&](TLoadingThreads& loading) {
            std::size_t inBatch = 0;
            while (std::optional<TLoadedBatch> loadedBatch = loading.Next()) {
                for (TLoaded& loaded : *loadedBatch) {
                    if (inBatch == std::max<std::size_t>(1, options.BatchReports)) {
                        writer.Flush();
                        writer.EndBatch(false);
                        batch.Commit();
                        if (fresh) fresh->StartWriteBack();
                        if (options.BetweenBatches) options.BetweenBatches();
                        batch.Begin();
                        writer.CheckRun();
                        writer.StartBatch();
                        inBatch = 0;
                    }
                    writer.Write(loaded);
                    ++inBatch;
                    ++(loaded.Job->Replaces ? counts.Replaced : counts.Added);
                    if (!loaded.Report) {
                        ++counts.Refused;
                        result.NewlyRefused.push_back(std::move(loaded.Row));
                    }
                }
                writer.Flush();
                loading.Discard(std::move(*loadedBatch));
            }
        };
        std::optional<bool> inNameOrder;
        if (fresh) {
            TListedJobs listed;
            {
                TLoadingThreads loading(listed, threads);
                ListFolders(roots, [&](TFound one) {
                    one.Root = rootIds[static_cast<std::size_t>(one.Root)];
                    listed.Add(std::move(one));
                });
                listed.Close();
                write(loading);
            }
            inNameOrder = FoundInNameOrder(listed);
        } else {
            for (TFound& one : found) one.Root = rootIds[static_cast<std::size_t>(one.Root)];
            const std::vector<TJob> jobs = JobsOf(db, writer, found, counts);
            if (!jobs.empty()) {
                TJobList list(jobs);
                TLoadingThreads loading(
                    list, std::min<unsigned>(threads, static_cast<unsigned>(jobs.size())));
                write(loading);
            }
        }
        writer.EndBatch(true);
        writer.MarkFileOrder(inNameOrder);
        batch.Commit();
    } catch (const EReportIndexError& e) {
        // A new index's batches go with its file.
        if (e.Code() == kIndexTakenOver || batch.committed == 0 || fresh) throw;
        throw EReportIndexError(
            std::string(e.what()) +
                "; the batches written before stay, a run again completes the index",
            e.Code());
    }
}

}  // namespace
