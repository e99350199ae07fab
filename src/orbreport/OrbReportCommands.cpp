#include "OrbReportCommands.h"

#include <iostream>
#include <iterator>

#include "CheckedReport.h"
#include "CollectCommand.h"
#include "CommandHelp.h"
#include "DashboardCommand.h"
#include "ExitCodes.h"
#include "FileReadAhead.h"
#include "HtmlCommand.h"
#include "OrbVersion.h"
#include "ReportDocument.h"
#include "SummaryCommand.h"
#include "VersionCommand.h"

namespace {

const char* const kUsageText =
    "Usage: orbreport COMMAND [ARGS]\n"
    "\n"
    "Commands:\n"
    "  check [FILE]    load a report document, make sure it is whole and print its\n"
    "                  identifier and domain count\n"
    "  format [FILE]   load a report document and write it again in the system's form\n"
    "  version FILE... print the version block of each program file\n"
    "  collect [OPTIONS]\n"
    "                  build this computer's report and write its document\n"
    "  summary [--format table|csv|json] PATH...\n"
    "                  one row per report file given or found in the folders given (*.xml)\n"
    "  html FILE [-o OUT]\n"
    "                  one report as a self-contained HTML page\n"
    "  dashboard PATH... -o OUT.html\n"
    "                  a static page over all the reports, with each report's page beside it\n"
    "\n"
    "The FILE of check and format is read from standard input when it is absent or \"-\".\n"
    "\"orbreport COMMAND --help\" shows the help of one command.\n"
    "\n"
    "Options:\n"
    "  --help          show this help and exit\n"
    "  --version       show the program version and exit\n";

struct Input {
    std::string name;
    std::string text;
};

// Reads FILE, or standard input for "-" or no file; false with a message when it cannot.
bool ReadInput(const std::vector<std::string>& operands, std::istream& in, std::ostream& err,
               Input& input) {
    if (operands.empty() || operands[0] == "-") {
        input.name = "<stdin>";
        input.text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return true;
    }
    TFileText file = ReadFileText(operands[0]);
    input.name = std::move(file.Name);
    if (!file.Error.empty()) {
        err << "orbreport: " << input.name << ": " << file.Error << "\n";
        return false;
    }
    input.text = std::move(file.Text);
    return true;
}

// Loads the document; prints the library's message and gives false when it does not load.
bool LoadReport(const Input& input, std::ostream& err, TFeedbackReport& report) {
    try {
        if (LoadReportDocument(input.text, report)) return true;
        err << "orbreport: " << input.name << ": no FeedbackReport element found\n";
    } catch (const Exception& e) {
        err << "orbreport: " << input.name << ": " << e.Message() << "\n";
    }
    return false;
}

int Check(const Input& input, std::ostream& out, std::ostream& err) {
    TCheckedReport report;
    if (!LoadReport(input, err, report)) return ecRefused;
    for (const TDocumentFault& fault : report.Faults())
        err << "orbreport: " << input.name << ": line " << fault.Line << ", column " << fault.Column
            << ": " << fault.Message << "\n";
    if (!report.Faults().empty()) return ecRefused;
    out << "ok: RID " << report.RID << ", " << report.DomainCount() << " domain(s)\n";
    return ecOk;
}

int Format(const Input& input, std::ostream& out, std::ostream& err) {
    TFeedbackReport report;
    if (!LoadReport(input, err, report)) return ecRefused;
    std::string text = report.SaveToText();
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return ecOk;
}

}  // namespace

int RunOrbReport(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                 std::ostream& err) {
    if (args.empty()) {
        err << kUsageText;
        return ecUsage;
    }
    const std::string& command = args[0];
    if (command == "--help" || command == "-h" || command == "help") {
        out << kUsageText;
        return ecOk;
    }
    if (command == "--version") {
        out << "orbreport " << kProjectVersion << "\n";
        return ecOk;
    }
    std::vector<std::string> operands(args.begin() + 1, args.end());
    if (const char* help = CommandHelp(command); help && AsksForHelp(operands)) {
        out << help;
        return ecOk;
    }
    if (command == "collect") return RunCollectCommand(operands, in, out, err);
    if (command == "version") return RunVersionCommand(operands, out, err);
    if (command == "summary") return RunSummaryCommand(operands, out, err);
    if (command == "html") return RunHtmlCommand(operands, out, err);
    if (command == "dashboard") return RunDashboardCommand(operands, out, err);
    if (command != "check" && command != "format") {
        err << "orbreport: unknown command \"" << command << "\"\n" << kUsageText;
        return ecUsage;
    }
    if (operands.size() > 1) {
        err << "orbreport: " << command << " takes at most one FILE\n";
        return ecUsage;
    }
    if (!operands.empty() && operands[0].size() > 1 && operands[0][0] == '-') {
        err << "orbreport: unknown option \"" << operands[0] << "\"\n";
        return ecUsage;
    }
    Input input;
    if (!ReadInput(operands, in, err, input)) return ecUsage;
    return command == "check" ? Check(input, out, err) : Format(input, out, err);
}
