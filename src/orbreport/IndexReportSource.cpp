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
          rows_(*db_, Joined("SELECT reports.id, ", kRowColumns,
                             " FROM roots JOIN reports ON reports.root = roots.id"
                             " ORDER BY roots.position, reports.file")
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
        // One read transaction, so that a run of "index" at the same time shows all or nothing.
        db_->Exec("BEGIN");
    }

    bool Next(TSourcedReport& report) override {
        whole_.reset();
        if (!rows_.Step()) return false;
        id_ = rows_.Int(0);
        TReportRow& row = report.Row;
        const auto text = [&](int column) { return std::string(rows_.Text(column)); };
        row.File = text(1);
        row.Error = text(2);
        row.RID = text(3);
        row.Type = text(4);
        row.Flags = rows_.IsNull(5) ? std::vector<std::string>() : ListColumnNames(rows_.Text(5));
        row.Subject = text(6);
        row.Build = text(7);
        row.Version = text(8);
        row.OS = text(9);
        row.DBMS = text(10);
        row.CPU = text(11);
        row.MemoryMB = text(12);
        row.Locale = text(13);
        row.LocaleID = text(14);
        row.Domains =
            rows_.IsNull(15) ? std::vector<std::string>() : ListColumnNames(rows_.Text(15));
        row.Delivery = text(16);
        loaded_ = rows_.IsNull(2);
        report.Item = [this](const std::string& domain, const std::string& key) {
            return Item(domain, key);
        };
        return true;
    }

    std::vector<std::string> Files() override {
        TSqlStatement files(*db_,
                            "SELECT reports.file FROM roots JOIN reports ON reports.root ="
                            " roots.id ORDER BY roots.position, reports.file");
        std::vector<std::string> names;
        while (files.Step()) names.emplace_back(files.Text(0));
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
    int64_t id_ = 0;
    bool loaded_ = false;
    std::unique_ptr<TFeedbackReport> whole_;
};

}  // namespace

std::unique_ptr<TIndexReportSource> TIndexReportSource::Open(const std::string& file) {
    return std::make_unique<TSqliteReportSource>(file);
}
