#include "IndexReportSource.h"

#include <map>
#include <unordered_map>
#include <utility>

#include "FileReportSource.h"
#include "ItemColumnReader.h"
#include "ReportIndex.h"

namespace {

std::string Joined(const char* a, const char* b, const char* c) {
    return std::string(a) + b + c;
}

// A list column's names as JoinedNames joins them, into Joined; Names is used again.
std::string_view JoinedList(std::string_view list, std::vector<std::string>& names,
                            std::string& joined) {
    joined.clear();
    if (list.empty()) return joined;
    ReadListColumn(list, names);
    for (const std::string& name : names) {
        if (!joined.empty()) joined += ' ';
        joined += name.empty() ? "(unnamed)" : name;
    }
    return joined;
}

class TSqliteReportSource : public TIndexReportSource {
public:
    explicit TSqliteReportSource(const std::string& file)
        : db_(OpenReportIndex(file, false, kBusyTimeoutMs)),
          rows_(*db_,
                Joined("SELECT id, ", kRowColumns, " FROM reports WHERE root = ?1 ORDER BY file")
                    .c_str()),
          texts_(*db_, "SELECT body, generator FROM reports WHERE id = ?1"),
          allDomains_(*db_, "SELECT name FROM domains WHERE id BETWEEN ?1 AND ?2 ORDER BY id"),
          allItems_(*db_,
                    "SELECT domain, name, value FROM items WHERE id BETWEEN ?1 AND ?2"
                    " ORDER BY id"),
          itemColumns_(*db_) {
        // The file read where it lies, not copied page by page; the map no larger than the file,
        // so that there is no more to set up and take down.
        TSqlStatement pages(
            *db_, "SELECT page_count * page_size FROM pragma_page_count, pragma_page_size");
        if (pages.Step())
            db_->Exec(("PRAGMA mmap_size=" + std::to_string(pages.Int(0))).c_str());
        // One read transaction, so that a run of "index" at the same time shows all or nothing
        // of each batch it writes.
        db_->Exec("BEGIN");
        TSqlStatement roots(*db_, "SELECT id FROM roots ORDER BY position");
        while (roots.Step()) roots_.push_back(roots.Int(0));
        TSqlStatement names(*db_, "SELECT id, name FROM item_names");
        while (names.Step()) itemNames_.emplace(names.Int(0), names.Text(1));
    }

    bool Next(TSourcedReport& report) override {
        whole_.reset();
        if (!StepRow()) return false;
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
        if (loaded_) {
            TStoredFacts& facts = report.Stored.emplace();
            facts.Hidden = rows_.Int(17) != 0;
            facts.Left = static_cast<std::size_t>(rows_.Int(18));
            facts.ClientServerDiffer = rows_.Int(19) != 0;
            text(facts.Machine, 20);
        } else {
            report.Stored.reset();
        }
        report.Item = [this](const std::string& domain, const std::string& key) {
            return Item(domain, key);
        };
        report.Lines = [this](const TSourcedReport::TLineUse& use) {
            if (const TFeedbackReport* whole = Whole()) ForEachItemLine(*whole, use);
        };
        return true;
    }

    void ForEachRow(const std::vector<TStoredRowView::TText>& wanted,
                    const std::function<void(const TStoredRowView& row)>& use) override {
        // Only the columns wanted, so that no others are taken from the rows.
        std::string sql = "SELECT id, error IS NULL, hidden, details_left, client_server_differ";
        for (const TStoredRowView::TText text : wanted)
            sql += std::string(", ") + kStoredRowColumns[text];
        sql += " FROM reports WHERE root = ?1 ORDER BY file";
        TSqlStatement rows(*db_, sql.c_str());
        TStoredRowView view;
        std::vector<std::string> names;
        std::string flags, domains;
        for (const int64_t root : roots_) {
            rows.Bind(1, root);
            while (rows.Step()) {
                view.Id = rows.Int(0);
                view.Loaded = rows.Int(1) != 0;
                view.Hidden = view.Loaded && rows.Int(2) != 0;
                view.Left = view.Loaded ? rows.Int(3) : 0;
                view.ClientServerDiffer = view.Loaded && rows.Int(4) != 0;
                for (std::size_t w = 0; w < wanted.size(); ++w) {
                    std::string_view text = rows.Text(static_cast<int>(w) + 5);
                    if (wanted[w] == TStoredRowView::tFlags)
                        text = JoinedList(text, names, flags);
                    else if (wanted[w] == TStoredRowView::tDomains)
                        text = JoinedList(text, names, domains);
                    view.Texts[wanted[w]] = text;
                }
                use(view);
            }
            rows.Reset();
        }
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
        auto report = std::make_shared<TFeedbackReport>();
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
        const int64_t first = PlaceKey(id_, 0), last = PlaceKey(id_ + 1, 0) - 1;
        allDomains_.Bind(1, first).Bind(2, last);
        while (allDomains_.Step()) {
            auto domain = std::make_unique<TEnvirInfo>();
            domain->DomainName = std::string(allDomains_.Text(0));
            domains.push_back(domain.get());
            report->AddChild(std::move(domain));
        }
        allDomains_.Reset();
        allItems_.Bind(1, first).Bind(2, last);
        while (allItems_.Step()) {
            const auto d = static_cast<std::size_t>(allItems_.Int(0));
            const auto name = itemNames_.find(allItems_.Int(1));
            if (d >= domains.size() || name == itemNames_.end())
                throw EReportIndexError("the index is damaged (an item of no domain or name)");
            std::string line(name->second);
            if (!allItems_.IsNull(2)) line.append("=").append(allItems_.Text(2));
            domains[d]->Items()->Add(std::move(line));
        }
        allItems_.Reset();
        whole_ = std::move(report);
        return whole_.get();
    }

    std::shared_ptr<const TFeedbackReport> SharedWhole() override {
        Whole();
        return whole_;
    }

    std::string_view StoredItem(int64_t report, const std::string& domain,
                                const std::string& key) override {
        return itemColumns_.Value(report, domain, key);
    }

    // A command asks for the same items of every report: each is read in one pass over its
    // item columns.
    void ReadItems(const std::vector<std::pair<std::string, std::string>>& fields) override {
        itemColumns_.Read(fields);
    }

private:
    static constexpr int kBusyTimeoutMs = 5000;

    // Steps rows_ to the next report: each folder's files through the index of their names, not
    // in one sort of all. False after the last.
    bool StepRow() {
        while (!(root_ > 0 && !done_ && rows_.Step())) {
            if (root_ > 0) rows_.Reset();
            if (root_ == roots_.size()) {
                done_ = true;
                return false;
            }
            rows_.Bind(1, roots_[root_++]);
        }
        return true;
    }

    // As ItemValue: the value of the first line "Key=..." of the first domain named Domain.
    std::string Item(const std::string& domain, const std::string& key) {
        if (!loaded_) return {};
        return std::string(StoredItem(id_, domain, key));
    }

    std::unique_ptr<TSqlDatabase> db_;
    TSqlStatement rows_;
    TSqlStatement texts_;
    TSqlStatement allDomains_;
    TSqlStatement allItems_;
    std::vector<int64_t> roots_;
    // The next folder's place in roots_; 0 before the first.
    std::size_t root_ = 0;
    bool done_ = false;
    int64_t id_ = 0;
    bool loaded_ = false;
    std::shared_ptr<TFeedbackReport> whole_;
    std::unordered_map<int64_t, std::string> itemNames_;
    TItemColumnReader itemColumns_;
};

}  // namespace

std::unique_ptr<TIndexReportSource> TIndexReportSource::Open(const std::string& file) {
    return std::make_unique<TSqliteReportSource>(file);
}
