#include "DuplicateFolding.h"

namespace {

// What the system writes for a computer name it cannot read: no machine to tell apart.
const char* const kUnknownName = "(Unknown)";

bool IsFoldedAway(unsigned char c) {
    return c <= ' ' || c == 127 || (c < 128 && !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
                                                  (c >= 'A' && c <= 'Z')));
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string MachineOf(const TSourcedReport& report) {
    if (!report.Row.Error.empty()) return {};
    if (report.Stored) return report.Stored->Machine;
    if (!report.Item) return {};
    std::string name = report.Item("SysVer", "ComputerName");
    if (name == kUnknownName) return {};
    for (char& c : name) c = Lower(c);
    return name;
}

std::string FoldedSubject(const std::string& subject) {
    std::string folded;
    bool gap = false;
    for (const char c : subject) {
        if (IsFoldedAway(static_cast<unsigned char>(c))) {
            gap = true;
            continue;
        }
        if (gap && !folded.empty()) folded += ' ';
        gap = false;
        folded += Lower(c);
    }
    return folded;
}

std::string DuplicateKey(const TSourcedReport& report) {
    return DuplicateKeyOf(MachineOf(report), report.Row.Subject);
}

std::string DuplicateKeyOf(std::string_view machine, const std::string& subject) {
    if (machine.empty()) return {};
    // A folded subject holds no line break, so the last one parts the two.
    std::string key(machine);
    key += '\n';
    key += FoldedSubject(subject);
    return key;
}

void TMachineSet::Add(const std::string& machine) {
    if (machine.empty())
        ++Unnamed;
    else
        Named.insert(machine);
}
