/*
 * Takes each operand as a report, from a file or from standard input, searches it for personal
 * details and prints every finding with its line and column in the text. Options are read through
 * before the first file is opened, so an unknown one ends the run with nothing checked. The exit
 * code is the highest code of the files, so that one bad file never hides behind a good one that
 * follows it.
 */
#include "PrivacyCommand.h"

#include <algorithm>
#include <istream>
#include <ostream>

#include "ExitCodes.h"
#include "FileReportSource.h"
#include "ItemPlaces.h"
#include "PrivacyCheck.h"
#include "TextForms.h"

namespace {

void SayFinding(const std::string& name, const std::string& text,
                const std::vector<std::vector<std::size_t>>& places,
                const TPrivacyFinding& finding, std::ostream& out) {
    std::size_t offset = 0;
    // A finding whose domain or line the offsets do not cover is shown at the start of the text
    // instead of reading past the vectors.
    if (finding.Domain < places.size() && finding.Line < places[finding.Domain].size())
        offset = OffsetInLine(text, places[finding.Domain][finding.Line], finding.Offset);
    const TTextPlace place = PlaceOf(text, offset);
    out << name << ": line " << place.Line << ", column " << place.Column << ": "
        << TerminalText(finding.DomainName) << "." << TerminalText(finding.Item) << ": "
        << finding.What << " \"" << TerminalText(finding.Text) << "\"\n";
}

int CheckOne(const std::string& operand, std::istream& in, std::ostream& out, std::ostream& err) {
    TFileText file;
    std::string name;
    if (operand == "-") {
        name = "<stdin>";
        std::string error;
        if (!ReadStreamText(in, file.Text, error)) file.Error = error;
    } else {
        file = ReadFileText(operand);
        name = ShownFileName(operand);
    }
    TCheckedReport report;
    std::string error;
    switch (LoadReportText(file, report, error)) {
        case TLoadResult::Loaded:
            break;
        case TLoadResult::Unreadable:
            err << "orbreport: " << name << ": " << TerminalText(error) << "\n";
            return ecUsage;
        case TLoadResult::Refused:
            err << "orbreport: " << name << ": " << TerminalText(error) << "\n";
            return ecRefused;
    }
    TSourcedReport sourced;
    sourced.Row = RowOfReport(operand, report);
    BindItems(sourced, report);
    const std::vector<TPrivacyFinding> findings = FindPersonalDetails(sourced);
    if (findings.empty()) {
        out << "ok: " << name << ": nothing personal found\n";
        return ecOk;
    }
    // The offsets must come from the same text the report was loaded from, since the findings'
    // numbers index into them.
    const auto places = ItemTextOffsets(file.Text);
    for (const TPrivacyFinding& finding : findings) SayFinding(name, file.Text, places, finding, out);
    return ecRefused;
}

}  // namespace

int RunPrivacyCheck(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                    std::ostream& err) {
    std::vector<std::string> files;
    bool optionsEnd = false;
    for (const std::string& arg : args) {
        // After "--" this same word names a file.
        if (!optionsEnd && arg == "--privacy") continue;
        if (!optionsEnd && arg == "--") {
            optionsEnd = true;
        } else if (!optionsEnd && arg.size() > 1 && arg[0] == '-') {
            err << "orbreport: check: unknown option \"" << TerminalText(arg) << "\"\n";
            return ecUsage;
        } else {
            files.push_back(arg);
        }
    }
    // A lone "-" passes the option test above, which asks for more than one character, so it means
    // standard input here as it does when given.
    if (files.empty()) files.push_back("-");
    int code = ecOk;
    for (const std::string& file : files) code = std::max(code, CheckOne(file, in, out, err));
    return code;
}
