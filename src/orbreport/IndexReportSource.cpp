#include "IndexReportSource.h"

#include "ReportIndex.h"

namespace {

std::string Joined(const char* a, const char* b, const char* c) {
    return std::string(a) + b + c;
}

class TSqliteReportSource : public TIndexReportSource {
public:
    explicit TSqliteReportSource(const std::string& file)
        : db_(OpenReportIndex(file, false, kBusyTimeoutMs)),
          rows_(*db_, Joined("SELECT id, ", kRowColumns,
                             " FROM reports WHERE root = ?1 ORDER BY file")
                          .c_str()),
          domain_(*db_,
                  "SELECT position FROM domains WHERE report = ?1 AND name = ?2"
                  " ORDER BY position LIMIT 1"),
          items_(*db_,
                 "SELECT name, value FROM items WHERE report = ?1 AND domain = ?2 AND name = ?3"
                 " AND value IS NOT NULL ORDER BY position"),
          texts_(*db_, "SELECT body, generator FROM reports WHERE id = ?1"),
          allDomains_(*db_, "SELECT name FROM domains WHERE report = ?1 ORDER BY position"),
          allItems_(*db_,
                    "SELECT domain, name, value FROM items WHERE report = ?1"
                    " ORDER BY domain, position") {
        // The file read where it lies, not copied page by page.
        db_->Exec("PRAGMA mmap_size=1073741824");
        // One read transaction, so that a run of "index" at the same time shows all or nothing
        // of each batch it writes.
        db_->Exec("BEGIN");
        TSqlStatement roots(*db_, "SELECT id FROM roots ORDER BY position");
        while (roots.Step()) roots_.push_back(roots.Int(0));
    }

    bool Next(TSourcedReport& report) override {
        whole_.reset();
        // Each folder's files through the index of its files' names, not in one sort of all.
        while (!(root_ > 0 && !done_ && rows_.Step())) {
            if (root_ > 0) rows_.Reset();
            if (root_ == roots_.size()) {
                done_ = true;
                return false;
            }
            rows_.Bind(1, roots_[root_++]);
        }
        id_ = rows_.Int(0);
        TReportRow& row = report.Row;
        // Assigned in place, so that the strings of the row before are used again.
        const auto text = [&](std::string& field, int column) {
            const std::string_view value = rows_.Text(column);
            field.assign(value.data(), value.size());
        };
        const auto list = [&](std::vector<std::string>& names, int column) {
            if (rows_.IsNull(column))
                names.clear();
            else
                ReadListColumn(rows_.Text(column), names);
        };
        text(row.File, 1);
        text(row.Error, 2);
        text(row.RID, 3);
        text(row.Type, 4);
        list(row.Flags, 5);
        text(row.Subject, 6);
        text(row.Build, 7);
        text(row.Version, 8);
        text(row.OS, 9);
        text(row.DBMS, 10);
        text(row.CPU, 11);
        text(row.MemoryMB, 12);
        text(row.Locale, 13);
        text(row.LocaleID, 14);
        list(row.Domains, 15);
        text(row.Delivery, 16);
        loaded_ = rows_.IsNull(2);
        report.Item = [this](const std::string& domain, const std::string& key) {
            return Item(domain, key);
        };
        return true;
    }

    std::vector<std::string> Files() override {
        TSqlStatement files(*db_, "SELECT file FROM reports WHERE root = ?1 ORDER BY file");
        std::vector<std::string> names;
        for (const int64_t root : roots_) {
            files.Bind(1, root);
            while (files.Step()) names.emplace_back(files.Text(0));
            files.Reset();
        }
        return names;
    }

    const TFeedbackReport* Whole() override {
        if (!loaded_) return nullptr;
        if (whole_) return whole_.get();
        auto report = std::make_unique<TFeedbackReport>();
        report->RID = std::string(rows_.Text(3));
        const auto& typeNames = FeedbackTypeInfo().EnumNames;
        for (std::size_t t = 0; t < typeNames.size(); ++t)
            if (typeNames[t] == rows_.Text(4)) report->FeedbackType = static_cast<TFeedbackType>(t);
        if (!rows_.IsNull(5))
            for (std::string& flag : ListColumnNames(rows_.Text(5)))
                report->BugFlagList()->Add(std::move(flag));
        report->Subject = std::string(rows_.Text(6));
        texts_.Bind(1, id_);
        if (texts_.Step()) {
            report->Body = std::string(texts_.Text(0));
            report->ReportGenerator = std::string(texts_.Text(1));
        }
        texts_.Reset();
        std::vector<TEnvirInfo*> domains;
        allDomains_.Bind(1, id_);
        while (allDomains_.Step()) {
            auto domain = std::make_unique<TEnvirInfo>();
            domain->DomainName = std::string(allDomains_.Text(0));
            domains.push_back(domain.get());
            report->AddChild(std::move(domain));
        }
        allDomains_.Reset();
        allItems_.Bind(1, id_);
        while (allItems_.Step()) {
            const auto d = static_cast<std::size_t>(allItems_.Int(0));
            if (d >= domains.size())
                throw EReportIndexError("the index is damaged (an item of no domain)");
            std::string line(allItems_.Text(1));
            if (!allItems_.IsNull(2)) line.append("=").append(allItems_.Text(2));
            domains[d]->Items()->Add(std::move(line));
        }
        allItems_.Reset();
        whole_ = std::move(report);
        return whole_.get();
    }

private:
    static constexpr int kBusyTimeoutMs = 5000;

    // As ItemValue: the value of the first line "Key=..." of the first domain named Domain.
    std::string Item(const std::string& domain, const std::string& key) {
        if (!loaded_) return {};
        domain_.Bind(1, id_).Bind(2, domain);
        const bool found = domain_.Step();
        const int64_t position = found ? domain_.Int(0) : 0;
        domain_.Reset();
        if (!found) return {};
        // A line's name is what stands before its first "="; a key holding "=" reaches into the
        // value.
        const std::size_t equals = key.find('=');
        const std::string name = key.substr(0, equals);
        const std::string rest = equals == std::string::npos ? "" : key.substr(equals + 1) + "=";
        items_.Bind(1, id_).Bind(2, position).Bind(3, name);
        std::string value;
        while (items_.Step()) {
            const std::string_view stored = items_.Text(1);
            if (stored.compare(0, rest.size(), rest) == 0) {
                value = std::string(stored.substr(rest.size()));
                break;
            }
        }
        items_.Reset();
        return value;
    }

    std::unique_ptr<TSqlDatabase> db_;
    TSqlStatement rows_;
    TSqlStatement domain_;
    TSqlStatement items_;
    TSqlStatement texts_;
    TSqlStatement allDomains_;
    TSqlStatement allItems_;
    std::vector<int64_t> roots_;
    // The next folder's place in roots_; 0 before the first.
    std::size_t root_ = 0;
    bool done_ = false;
    int64_t id_ = 0;
    bool loaded_ = false;
    std::unique_ptr<TFeedbackReport> whole_;
};

}  // namespace

std::unique_ptr<TIndexReportSource> TIndexReportSource::Open(const std::string& file) {
    return std::make_unique<TSqliteReportSource>(file);
}
