#pragma once
// What stands out in a report: a client whose version is not the server's, and a value that
// almost no other machine of the same build has.

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "DuplicateFolding.h"
#include "ReportFields.h"
#include "ReportSource.h"
#include "ValueMark.h"

// The mark of a report whose "RegClientVersion" and "RegServerVersion" are both known and differ.
extern const char* const kClientServerDiffer;

// The marks a report carries by itself: kClientServerDiffer.
std::vector<std::string> OwnMarks(const TSourcedReport& report);
// The same on the items they mark (both versions for kClientServerDiffer).
std::vector<TValueMark> OwnValueMarks(const TSourcedReport& report);

// A value shared by fewer than this share (in percent) of a build's machines is unusual.
constexpr std::size_t kUnusualPercent = 5;

// Which values of one field are unusual within their builds ("AppVer" "BuildVer"): every report is
// added first, then each is asked about by the place Add gave it.
class TUnusualValues {
public:
    explicit TUnusualValues(TReportField field) : field_(std::move(field)) {}

    // Where a report stands: its build and its value of the field.
    struct TPlace {
        std::string Build;
        std::string Value;
        // False for a refused report, which is unusual nowhere.
        bool Counted = false;
    };
    // Counts Report's machine for its build and value; a report whose machine is unknown counts
    // as a machine of its own. A refused report counts nowhere.
    TPlace Add(const TSourcedReport& report);
    // The same for a report of Build whose value is Value, from Machine (MachineOf).
    TPlace Add(const std::string& build, const std::string& value, const std::string& machine);
    // True when fewer than kUnusualPercent of the machines of Place's build share its value.
    bool IsUnusual(const TPlace& place) const;
    // "unusual FIELD".
    std::string Mark() const { return "unusual " + field_.Name; }
    // The mark on the field's item.
    TValueMark ValueMark() const { return {field_.Domain, field_.Key, Mark()}; }
    const TReportField& Field() const { return field_; }

private:
    struct TBuild {
        TMachineSet Machines;
        std::map<std::string, TMachineSet> MachinesByValue;
    };
    TReportField field_;
    std::map<std::string, TBuild> builds_;
};
