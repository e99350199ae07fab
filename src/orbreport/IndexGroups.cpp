#include "IndexGroups.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "IndexReportSource.h"
#include "ReportGroups.h"
#include "TextForms.h"

namespace {

// The columns of the index's rows in TStoredRowView's order, by the names of the fields.
const char* const kColumnNames[] = {"file", "error", "rid", "type", "flags", "subject",
                                    "build", "version", "os", "dbms", "cpu", "memory_mb",
                                    "locale", "locale_id", "domains", "delivery"};

// The row's text of Field: its column, or for one named as "Domain.Item" (none) the item.
std::optional<TStoredRowView::TText> ColumnOf(const TReportField& field) {
    if (!field.Column) return std::nullopt;
    for (std::size_t c = 0; c < std::size(kColumnNames); ++c)
        if (field.Name == kColumnNames[c]) return static_cast<TStoredRowView::TText>(c);
    return std::nullopt;
}

}  // namespace

bool CountIndexGroups(TIndexReportSource& source, TReportGroups& groups, std::ostream& err) {
    using T = TStoredRowView;
    const std::vector<TReportField>& fields = groups.Fields();
    std::vector<std::optional<T::TText>> columns;
    std::vector<std::pair<std::string, std::string>> items;
    for (const TReportField& field : fields) {
        columns.push_back(ColumnOf(field));
        if (!columns.back()) items.emplace_back(field.Domain, field.Key);
    }
    source.ReadItems(items);
    std::vector<std::string> values(fields.size());
    bool failed = false;
    source.ForEachRow([&](const T& row) {
        if (!row.Loaded) {
            failed = true;
            err << "orbreport: " << ShownFileName(std::string(row.Texts[T::tFile])) << ": "
                << TerminalText(row.Texts[T::tError]) << "\n";
            return;
        }
        values.resize(fields.size());
        for (std::size_t f = 0; f < fields.size(); ++f) {
            if (!columns[f])
                values[f].assign(source.StoredItem(row.Id, fields[f].Domain, fields[f].Key));
            else
                values[f].assign(row.Texts[*columns[f]]);
        }
        groups.Add(values, {row.Texts[T::tRID], row.Texts[T::tType], row.Texts[T::tSubject],
                            row.Texts[T::tMachine]});
    });
    return failed;
}
