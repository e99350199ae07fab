#pragma once
// Reports grouped by the values of some fields: how many reports each group holds, from how
// many machines, of which types, and which reports come first, copies of one report folded.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "DuplicateFolding.h"
#include "ReportFields.h"
#include "ReportSource.h"

// Of each group this many entries are named.
constexpr std::size_t kFirstEntries = 5;

// One report, or the copies of one report folded (DuplicateKey): the first copy's identifier.
struct TGroupEntry {
    std::string RID;
    std::size_t Reports = 0;
};

struct TReportGroup {
    // The fields' values, code-page text.
    std::vector<std::string> Values;
    std::size_t Reports = 0;
    // Entries, copies of one report folded into one.
    std::size_t Entries = 0;
    TMachineSet Machines;
    // Reports by type name.
    std::map<std::string, std::size_t> Types;
    // The first kFirstEntries entries, in the order their first reports came.
    std::vector<TGroupEntry> First;
};

class TReportGroups {
public:
    explicit TReportGroups(std::vector<TReportField> fields) : fields_(std::move(fields)) {}

    // Counts Report in its group; a refused report counts in none.
    void Add(const TSourcedReport& report);
    // What a group counts of a loaded report beside the fields' values.
    struct TCounted {
        std::string_view RID;
        std::string_view Type;
        std::string_view Subject;
        // MachineOf.
        std::string_view Machine;
    };
    // Counts a loaded report whose fields have Values in its group; Values may be taken.
    void Add(std::vector<std::string>& values, const TCounted& report);
    // The groups, the most reports first, equal counts in the order of their values.
    std::vector<TReportGroup> Groups() const;
    const std::vector<TReportField>& Fields() const { return fields_; }

private:
    struct TKept {
        TReportGroup Group;
        // Entry by the key its copies share: its place in First, kFirstEntries for one beyond.
        std::unordered_map<std::string, std::size_t> EntryPlaces;
    };
    struct TValuesHash {
        std::size_t operator()(const std::vector<std::string>& values) const;
    };
    std::vector<TReportField> fields_;
    std::unordered_map<std::vector<std::string>, TKept, TValuesHash> groups_;
    // Texts of the report being counted, kept to be used again.
    std::string machine_;
    std::string type_;
    std::string key_;
};
