/*
 * Picks the command by the first argument, runs check and format itself and hands the others the
 * arguments after their name. The program's own help and version are tried first, then the help of
 * one command, then the commands. check and format share one path: ReadInput fetches the text,
 * LoadReport makes a report of it or says why not, and Check or Format prints the result. Results
 * go to out and messages to err, and each function's code is handed up as the result of the run.
 */
#include "OrbReportCommands.h"

#include <algorithm>
#include <iostream>
#include <iterator>

#include "CheckedReport.h"
#include "CollectCommand.h"
#include "CommandHelp.h"
#include "DashboardCommand.h"
#include "ExitCodes.h"
#include "FileReadAhead.h"
#include "GroupsCommand.h"
#include "HtmlCommand.h"
#include "IndexCommand.h"
#include "OrbVersion.h"
#include "PrivacyCommand.h"
#include "ReportRows.h"
#include "SummaryCommand.h"
#include "TextForms.h"
#include "VersionCommand.h"

namespace {

// A new command needs its lines here as well as its branch in RunOrbReport; nothing ties the two
// together.
const char* const kUsageText =
    "Usage: orbreport COMMAND [ARGS]\n"
    "\n"
    "Commands:\n"
    "  check [FILE]    load a report document, make sure it is whole and print its\n"
    "                  identifier and domain count\n"
    "  check --privacy FILE...\n"
    "                  look for personal details the hiding should have removed\n"
    "  format [FILE]   load a report document and write it again in the system's form\n"
    "  version FILE... print the version block of each program file\n"
    "  collect [OPTIONS]\n"
    "                  build this computer's report and write its document\n"
    "  summary [--format table|csv|json] [--fold] [--unusual FIELD] PATH... | --db FILE\n"
    "                  one row per report file given or found in the folders given (*.xml)\n"
    "  groups --by FIELD[,FIELD...] [--format table|csv|json] PATH... | --db FILE\n"
    "                  the reports grouped by fields, with their machines and types\n"
    "  html FILE [-o OUT]\n"
    "                  one report as a self-contained HTML page\n"
    "  dashboard [--unusual FIELD] PATH... | --db FILE -o OUT.html\n"
    "                  a static page over all the reports, with each report's page beside it\n"
    "  index FOLDER... --db FILE\n"
    "                  bring the SQLite index FILE up to date with the reports in the folders\n"
    "\n"
    "The FILE of check and format is read from standard input when it is absent or \"-\".\n"
    "\"orbreport COMMAND --help\" shows the help of one command.\n"
    "\n"
    "Options:\n"
    "  --help          show this help and exit\n"
    "  --version       show the program version and exit\n";

struct Input {
    // The name shown in messages.
    std::string name;
    // For standard input only the text is filled in, so messages take the name above, not the one
    // in here.
    TFileText file;
};

// Reads FILE, or standard input for "-" or no file; false with a message when it cannot.
bool ReadInput(const std::vector<std::string>& operands, std::istream& in, std::ostream& err,
               Input& input) {
    std::string error;
    // Each branch sets the name before the shared message at the end needs it. A file's name is
    // known only after the read, as it comes from what ReadFileText gives back.
    if (operands.empty() || operands[0] == "-") {
        input.name = "<stdin>";
        if (ReadStreamText(in, input.file.Text, error)) return true;
    } else {
        input.file = ReadFileText(operands[0]);
        input.name = ShownFileName(input.file.Name);
        if (input.file.Error.empty()) return true;
        error = input.file.Error;
    }
    err << "orbreport: " << input.name << ": " << error << "\n";
    return false;
}

// Loads the document as every command does; prints why and gives the exit code when it does not
// load or is not whole.
int LoadReport(const Input& input, std::ostream& err, TCheckedReport& report) {
    std::string error;
    // A document that cannot be read as one gives ecUsage, the code of a file that cannot be
    // opened; one that was read but is not accepted gives ecRefused.
    switch (LoadReportText(input.file, report, error)) {
        case TLoadResult::Loaded:
            return ecOk;
        case TLoadResult::Unreadable:
            err << "orbreport: " << input.name << ": " << TerminalText(error) << "\n";
            return ecUsage;
        case TLoadResult::Refused:
            break;
    }
    // Faults carry their own line and column and are all printed, one a line, so that one run
    // shows everything to mend. Without any, the error text is the only reason there is.
    if (report.Faults().empty()) {
        err << "orbreport: " << input.name << ": " << TerminalText(error) << "\n";
    } else {
        for (const TDocumentFault& fault : report.Faults())
            err << "orbreport: " << input.name << ": line " << fault.Line << ", column "
                << fault.Column << ": " << TerminalText(fault.Message) << "\n";
    }
    return ecRefused;
}

int Check(const Input& input, std::ostream& out, std::ostream& err) {
    TCheckedReport report;
    // Counts on ecOk being zero: another code means LoadReport has already said why, and nothing
    // goes to out.
    if (const int code = LoadReport(input, err, report)) return code;
    out << "ok: RID " << TerminalText(report.RID) << ", " << report.DomainCount()
        << " domain(s)\n";
    return ecOk;
}

int Format(const Input& input, std::ostream& out, std::ostream& err) {
    TCheckedReport report;
    if (const int code = LoadReport(input, err, report)) return code;
    std::string text = report.SaveToText();
    // Written by its length, with no line end added, so the output is exactly the saved text.
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return ecOk;
}

}  // namespace

int RunOrbReport(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                 std::ostream& err) {
    // The same text as for --help, but called without a command it is an error: it goes to err and
    // gives ecUsage.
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
    // Asked before any command runs, so "index --help" touches no index. A name with no help text
    // goes on to the tests below.
    if (const char* help = CommandHelp(command); help && AsksForHelp(operands)) {
        out << help;
        return ecOk;
    }
    // Of the commands handed on here, only collect is given the standard input.
    if (command == "collect") return RunCollectCommand(operands, in, out, err);
    if (command == "version") return RunVersionCommand(operands, out, err);
    if (command == "summary") return RunSummaryCommand(operands, out, err);
    if (command == "groups") return RunGroupsCommand(operands, out, err);
    if (command == "html") return RunHtmlCommand(operands, out, err);
    if (command == "dashboard") return RunDashboardCommand(operands, out, err);
    if (command == "index") return RunIndexCommand(operands, out, err);
    // Stands before the tests of the operands, so that a mistyped command is named instead of its
    // arguments. Past this point the command is check or format.
    if (command != "check" && command != "format") {
        err << "orbreport: unknown command \"" << TerminalText(command) << "\"\n" << kUsageText;
        return ecUsage;
    }
    // The option may stand anywhere among the operands. It has to be seen before the limit of one
    // FILE, since this form takes several.
    if (command == "check" &&
        std::find(operands.begin(), operands.end(), "--privacy") != operands.end())
        return RunPrivacyCheck(operands, in, out, err);
    if (operands.size() > 1) {
        err << "orbreport: " << command << " takes at most one FILE\n";
        return ecUsage;
    }
    // A lone "-" means standard input and passes; "-x" is refused as an option, and a file of that
    // name can be given as "./-x".
    if (!operands.empty() && operands[0].size() > 1 && operands[0][0] == '-') {
        err << "orbreport: unknown option \"" << TerminalText(operands[0]) << "\"\n";
        return ecUsage;
    }
    Input input;
    // ReadInput has printed the reason, so only the code is left to give.
    if (!ReadInput(operands, in, err, input)) return ecUsage;
    return command == "check" ? Check(input, out, err) : Format(input, out, err);
}
