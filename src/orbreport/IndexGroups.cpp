#include "IndexGroups.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "IndexReportSource.h"
#include "ReportGroups.h"
#include "TextForms.h"

namespace {

// The row's text of Field: its column, or for one named as "Domain.Item" (none) the item.
std::optional<TStoredRowView::TText> ColumnOf(const TReportField& field) {
    if (!field.Column) return std::nullopt;
    // A field's name is its column's but for the machine, which is no field.
    for (std::size_t c = 0; c < TStoredRowView::tMachine; ++c)
        if (field.Name == kStoredRowColumns[c]) return static_cast<TStoredRowView::TText>(c);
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
    std::vector<T::TText> wanted = {T::tFile, T::tError,   T::tRID,
                                    T::tType, T::tSubject, T::tMachine};
    // The file and the error are for the message of a refused report, unless a group is by one.
    std::vector<T::TText> whenRefused = {T::tFile, T::tError};
    for (const auto& column : columns) {
        if (!column) continue;
        whenRefused.erase(std::remove(whenRefused.begin(), whenRefused.end(), *column),
                          whenRefused.end());
        if (std::find(wanted.begin(), wanted.end(), *column) == wanted.end())
            wanted.push_back(*column);
    }
    std::vector<std::string> values(fields.size());
    bool failed = false;
    source.ForEachRow(wanted, whenRefused, [&](const T& row) {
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
