/*
 * Finds what stands out in a report in two ways. The marks of a report by itself need nothing but
 * that report, while unusual values need every report of a build counted before the first is asked
 * about, because each addition changes the shares.
 */
#include "ReportFlags.h"

const char* const kClientServerDiffer = "client and server differ";

std::vector<std::string> OwnMarks(const TSourcedReport& report) {
    std::vector<std::string> marks;
    if (!report.Row.Error.empty()) return marks;
    // Facts kept with the report decide alone when present, and its items are not read.
    if (report.Stored) {
        if (report.Stored->ClientServerDiffer) marks.push_back(kClientServerDiffer);
        return marks;
    }
    if (!report.Item) return marks;
    // An empty version is one the registry did not hold (no server on a client's machine): it
    // differs from nothing.
    const std::string client = report.Item("AppVer", "RegClientVersion");
    const std::string server = report.Item("AppVer", "RegServerVersion");
    if (!client.empty() && !server.empty() && client != server)
        marks.push_back(kClientServerDiffer);
    return marks;
}

std::vector<TValueMark> OwnValueMarks(const TSourcedReport& report) {
    std::vector<TValueMark> marks;
    for (const std::string& mark : OwnMarks(report)) {
        marks.push_back({"AppVer", "RegClientVersion", mark});
        marks.push_back({"AppVer", "RegServerVersion", mark});
    }
    return marks;
}

TUnusualValues::TPlace TUnusualValues::Add(const TSourcedReport& report) {
    // The empty place has Counted false, which IsUnusual answers with false.
    if (!report.Row.Error.empty()) return {};
    return Add(report.Row.Build, FieldValue(report, field_), MachineOf(report));
}

TUnusualValues::TPlace TUnusualValues::Add(const std::string& build, const std::string& value,
                                           const std::string& machine) {
    TBuild& counts = builds_[build];
    counts.Machines.Add(machine);
    counts.MachinesByValue[value].Add(machine);
    return {build, value, true};
}

bool TUnusualValues::IsUnusual(const TPlace& place) const {
    if (!place.Counted) return false;
    const auto build = builds_.find(place.Build);
    if (build == builds_.end()) return false;
    const auto value = build->second.MachinesByValue.find(place.Value);
    if (value == build->second.MachinesByValue.end()) return false;
    // Multiplied out because a division of whole numbers would lose the fraction: 1 machine of 21
    // gives 100 < 105 and is unusual, 1 of 20 gives 100 < 100 and is not.
    return value->second.Count() * 100 < kUnusualPercent * build->second.Machines.Count();
}
