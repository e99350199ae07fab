/*
 * Counts reports into groups keyed by their field values and folds copies of one report into one
 * entry. Each report adds to its group's reports, machines and types, but only the first of its
 * copies adds an entry. Groups then sorts what was gathered and may be called between additions,
 * as it changes nothing.
 */
#include "ReportGroups.h"

#include <algorithm>

std::size_t TReportGroups::TValuesHash::operator()(const std::vector<std::string>& values) const {
    std::size_t hash = values.size();
    for (const std::string& value : values)
        hash = hash * 1099511628211u ^ std::hash<std::string>()(value);
    return hash;
}

void TReportGroups::Add(const TSourcedReport& report) {
    if (!report.Row.Error.empty()) return;
    std::vector<std::string> values;
    values.reserve(fields_.size());
    for (const TReportField& field : fields_) values.push_back(FieldValue(report, field));
    const std::string machine = MachineOf(report);
    Add(values, {report.Row.RID, report.Row.Type, report.Row.Subject, machine});
}

void TReportGroups::Add(std::vector<std::string>& values, const TCounted& report) {
    auto kept = groups_.find(values);
    if (kept == groups_.end()) {
        // The map copies the values as its key before they are moved into the group, so the order
        // of these two lines matters.
        kept = groups_.emplace(values, TKept()).first;
        kept->second.Group.Values = std::move(values);
    }
    TReportGroup& group = kept->second.Group;
    ++group.Reports;
    machine_.assign(report.Machine);
    group.Machines.Add(machine_);
    type_.assign(report.Type);
    ++group.Types[type_];
    DuplicateKeyOf(report.Machine, report.Subject, key_);
    if (!key_.empty()) {
        // The place noted is the one the entry gets if it is added below. Once First holds 5
        // entries the place noted is 5, which is never below its size, so later copies of that
        // entry count nowhere in First.
        const auto [place, added] = kept->second.EntryPlaces.try_emplace(key_, group.First.size());
        if (!added) {
            if (place->second < group.First.size()) ++group.First[place->second].Reports;
            return;
        }
    }
    ++group.Entries;
    if (group.First.size() < kFirstEntries) group.First.push_back({std::string(report.RID), 1});
}

std::vector<TReportGroup> TReportGroups::Groups() const {
    // Pointers are sorted so that each group is copied just once, at the end.
    std::vector<const TReportGroup*> sorted;
    sorted.reserve(groups_.size());
    for (const auto& [values, kept] : groups_) sorted.push_back(&kept.Group);
    std::sort(sorted.begin(), sorted.end(), [](const TReportGroup* a, const TReportGroup* b) {
        return a->Reports != b->Reports ? a->Reports > b->Reports : a->Values < b->Values;
    });
    std::vector<TReportGroup> groups;
    groups.reserve(sorted.size());
    for (const TReportGroup* group : sorted) groups.push_back(*group);
    return groups;
}
