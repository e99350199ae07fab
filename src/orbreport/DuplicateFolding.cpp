#include "DuplicateFolding.h"

namespace {

// What the system writes for a computer name it cannot read: no machine to tell apart.
const char* const kUnknownName = "(Unknown)";

constexpr bool IsFoldedAway(unsigned char c) {
    return c <= ' ' || c == 127 || (c < 128 && !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
                                                  (c >= 'A' && c <= 'Z')));
}

constexpr char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Each byte as a folded subject holds it: 0 for one folded away, which no subject byte is once
// folded.
struct TFoldedBytes {
    char Of[256];
    constexpr TFoldedBytes() : Of() {
        for (int c = 0; c < 256; ++c)
            Of[c] = IsFoldedAway(static_cast<unsigned char>(c)) ? '\0' : Lower(static_cast<char>(c));
    }
};
constexpr TFoldedBytes kFolded;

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
    AppendFoldedSubject(folded, subject);
    return folded;
}

void AppendFoldedSubject(std::string& out, std::string_view subject) {
    const std::size_t start = out.size();
    out.resize(start + subject.size());
    char* const begin = out.data() + start;
    char* at = begin;
    bool gap = false;
    for (const char c : subject) {
        const char folded = kFolded.Of[static_cast<unsigned char>(c)];
        if (folded == '\0') {
            gap = true;
            continue;
        }
        if (gap && at != begin) *at++ = ' ';
        gap = false;
        *at++ = folded;
    }
    out.resize(static_cast<std::size_t>(at - out.data()));
}

std::string DuplicateKey(const TSourcedReport& report) {
    return DuplicateKeyOf(MachineOf(report), report.Row.Subject);
}

std::string DuplicateKeyOf(std::string_view machine, const std::string& subject) {
    std::string key;
    DuplicateKeyOf(machine, subject, key);
    return key;
}

void DuplicateKeyOf(std::string_view machine, std::string_view subject, std::string& key) {
    key.clear();
    if (machine.empty()) return;
    // A folded subject holds no line break, so the last one parts the two.
    key.append(machine);
    key += '\n';
    AppendFoldedSubject(key, subject);
}

void TMachineSet::Add(const std::string& machine) {
    if (machine.empty())
        ++Unnamed;
    else
        Named.insert(machine);
}
