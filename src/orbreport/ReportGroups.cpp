#include "ReportGroups.h"

#include <algorithm>

void TReportGroups::Add(const TSourcedReport& report) {
    if (!report.Row.Error.empty()) return;
    std::vector<std::string> values;
    values.reserve(fields_.size());
    for (const TReportField& field : fields_) values.push_back(FieldValue(report, field));
    TKept& kept = groups_[values];
    TReportGroup& group = kept.Group;
    if (group.Reports == 0) group.Values = std::move(values);
    ++group.Reports;
    group.Machines.Add(MachineOf(report));
    ++group.Types[report.Row.Type];
    const std::string key = DuplicateKey(report);
    if (!key.empty()) {
        const auto [place, added] = kept.EntryPlaces.try_emplace(key, group.First.size());
        if (!added) {
            if (place->second < group.First.size()) ++group.First[place->second].Reports;
            return;
        }
    }
    ++group.Entries;
    if (group.First.size() < kFirstEntries) group.First.push_back({report.Row.RID, 1});
}

std::vector<TReportGroup> TReportGroups::Groups() const {
    std::vector<TReportGroup> groups;
    groups.reserve(groups_.size());
    for (const auto& [values, kept] : groups_) groups.push_back(kept.Group);
    std::stable_sort(groups.begin(), groups.end(), [](const TReportGroup& a, const TReportGroup& b) {
        return a.Reports > b.Reports;
    });
    return groups;
}
