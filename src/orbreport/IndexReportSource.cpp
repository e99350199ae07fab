#include "IndexReportSource.h"

#include <algorithm>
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
          texts_(*db_, "SELECT body, generator FROM report_texts WHERE id = ?1"),
          allDomains_(*db_,
                      "SELECT name, item_count FROM domains WHERE id BETWEEN ?1 AND ?2"
                      " ORDER BY id"),
          allItems_(*db_, "SELECT name, value FROM items WHERE id BETWEEN ?1 AND ?2 ORDER BY id"),
          itemColumns_(*db_) {
        // One read transaction, so that a run of "index" at the same time shows all or nothing
        // of each batch it writes.
        db_->Exec("BEGIN");
        TSqlStatement roots(*db_, "SELECT id FROM roots ORDER BY position");
        while (roots.Step()) roots_.push_back(roots.Int(0));
        TSqlStatement names(*db_, "SELECT id, name FROM item_names");
        while (names.Step()) itemNames_.emplace(names.Int(0), names.Text(1));
        TSqlStatement order(*db_, "SELECT value FROM meta WHERE key = ?1");
        idsInFileOrder_ = order.Bind(1, kIdsInFileOrder).Step() && order.Int(0) == 1;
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
                    const std::vector<TStoredRowView::TText>& whenRefused,
                    const std::function<void(const TStoredRowView& row)>& use) override {
        // Only the columns wanted, so that no others are taken from the rows.
        std::string sql = "SELECT id, error IS NULL";
        std::vector<bool> onlyWhenRefused;
        for (const TStoredRowView::TText text : wanted) {
            sql += std::string(", ") + kStoredRowColumns[text];
            onlyWhenRefused.push_back(std::find(whenRefused.begin(), whenRefused.end(), text) !=
                                      whenRefused.end());
        }
        sql += " FROM reports" + RowOrder("");
        TSqlStatement rows(*db_, sql.c_str());
        TStoredRowView view;
        std::vector<std::string> names;
        std::string flags, domains;
        ForEachRoot(rows, [&] {
            while (rows.Step()) {
                view.Id = rows.Int(0);
                view.Loaded = rows.Int(1) != 0;
                for (std::size_t w = 0; w < wanted.size(); ++w) {
                    if (view.Loaded && onlyWhenRefused[w]) {
                        view.Texts[wanted[w]] = {};
                        continue;
                    }
                    std::string_view text = rows.Text(static_cast<int>(w) + 2);
                    if (wanted[w] == TStoredRowView::tFlags)
                        text = JoinedList(text, names, flags);
                    else if (wanted[w] == TStoredRowView::tDomains)
                        text = JoinedList(text, names, domains);
                    view.Texts[wanted[w]] = text;
                }
                use(view);
            }
        });
    }

    void ForEachSummaryLine(
        const std::function<void(const TStoredSummaryLine& line)>& use) override {
        const std::string sql = "SELECT t.csv_head, r.delivery, t.csv_tail, r.error IS NULL"
                                " FROM reports r JOIN report_texts t ON t.id = r.id" +
                                RowOrder("r.");
        TSqlStatement lines(*db_, sql.c_str());
        TStoredSummaryLine line;
        ForEachRoot(lines, [&] {
            while (lines.Step()) {
                line.Head = lines.Text(0);
                line.Delivery = lines.Text(1);
                line.Tail = lines.Text(2);
                line.Loaded = lines.Int(3) != 0;
                use(line);
            }
        });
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
        // Each domain with the number of its items, which follow each other in the items.
        std::vector<std::pair<TEnvirInfo*, int64_t>> domains;
        allDomains_.Bind(1, rows_.Int(21)).Bind(2, rows_.Int(21) + rows_.Int(22) - 1);
        while (allDomains_.Step()) {
            auto domain = std::make_unique<TEnvirInfo>();
            domain->DomainName = std::string(allDomains_.Text(0));
            domains.emplace_back(domain.get(), allDomains_.Int(1));
            report->AddChild(std::move(domain));
        }
        allDomains_.Reset();
        std::size_t d = 0;
        allItems_.Bind(1, rows_.Int(23)).Bind(2, rows_.Int(23) + rows_.Int(24) - 1);
        while (allItems_.Step()) {
            while (d < domains.size() && domains[d].second == 0) ++d;
            const auto name = itemNames_.find(allItems_.Int(0));
            if (d == domains.size() || name == itemNames_.end())
                throw EReportIndexError("the index is damaged (an item of no domain or name)");
            std::string line(name->second);
            if (!allItems_.IsNull(1)) line.append("=").append(allItems_.Text(1));
            domains[d].first->Items()->Add(std::move(line));
            --domains[d].second;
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

    // The end of a query of the reports (of the table named by Prefix) that gives them in the
    // order of their files: in the order of their ids when that is theirs, else through the
    // index of their names, folder by folder (the folder's id as parameter 1).
    std::string RowOrder(const std::string& prefix) const {
        if (idsInFileOrder_) return " ORDER BY " + prefix + "id";
        return " WHERE " + prefix + "root = ?1 ORDER BY " + prefix + "file";
    }
    // Runs Read over Statement made with RowOrder: once, or once for each folder in order.
    template <class Read>
    void ForEachRoot(TSqlStatement& statement, Read read) {
        if (idsInFileOrder_) {
            read();
            return;
        }
        for (const int64_t root : roots_) {
            statement.Bind(1, root);
            read();
            statement.Reset();
        }
    }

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
    bool idsInFileOrder_ = false;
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
