#pragma once
// Which reports are the same report sent again: reports of one machine whose subjects are the
// same once case, blanks and punctuation are set aside.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>

#include "ReportSource.h"

// The machine a report comes from: its "ComputerName" (a token for a report whose details were
// hidden) in lower case; empty when the report names none or the system could not read it.
std::string MachineOf(const TSourcedReport& report);

// Subject with ASCII letters in lower case and every run of blanks, control characters and ASCII
// punctuation as one blank, none at either end: "Print  preview: FREEZES!" and "print preview
// freezes" fold alike, "printpreview" does not.
std::string FoldedSubject(const std::string& subject);
// The same appended to Out.
void AppendFoldedSubject(std::string& out, std::string_view subject);

// What the copies of one report share: machine and folded subject (reports without a subject
// are copies of each other); empty for a report of no known machine, the same as no other.
std::string DuplicateKey(const TSourcedReport& report);
// The same of a report of Machine (MachineOf) with Subject.
std::string DuplicateKeyOf(std::string_view machine, const std::string& subject);
// The same into Key, whose room is used again.
void DuplicateKeyOf(std::string_view machine, std::string_view subject, std::string& key);

// Distinct machines: those named (MachineOf), and the machine of each report that names none as
// one of its own.
struct TMachineSet {
    std::unordered_set<std::string> Named;
    std::size_t Unnamed = 0;
    // Counts the machine Machine (MachineOf; empty for one not known).
    void Add(const std::string& machine);
    std::size_t Count() const { return Named.size() + Unnamed; }
};
