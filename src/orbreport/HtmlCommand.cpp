/*
 * Reads the arguments into one input name and an optional output name, loads that report and
 * writes its page. The usage checks come before the load, and the page is built whole in memory
 * before the output is touched. A report that does not load therefore leaves an existing output
 * file as it was.
 */
#include "HtmlCommand.h"

#include <optional>
#include <ostream>

#include "ExitCodes.h"
#include "OutputFile.h"
#include "ReportPage.h"
#include "ReportRows.h"
#include "TextForms.h"

int RunHtmlCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::optional<std::string> file;
    std::optional<std::string> output;
    bool force = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "-o" || arg == "--output") {
            if (++i == args.size()) {
                err << "orbreport: html: " << arg << " needs a file name\n";
                return ecUsage;
            }
            // The next argument is taken whatever it looks like, so "-o --force" names a file
            // "--force". Given twice, the last name stands.
            output = args[i];
        } else if (arg == "--force") {
            force = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            err << "orbreport: html: unknown option \"" << TerminalText(arg) << "\"\n";
            return ecUsage;
        } else if (file) {
            err << "orbreport: html takes one FILE\n";
            return ecUsage;
        } else {
            // A lone "-" lands here too, since an option needs a character after its dash.
            file = arg;
        }
    }
    if (!file) {
        err << "orbreport: html: no FILE given\n";
        return ecUsage;
    }
    if (output && IsSameFile(*output, *file)) {
        SayOutputIsInput(*output, *file, err);
        return ecUsage;
    }
    TCheckedReport report;
    std::string error;
    switch (LoadReportFile(*file, report, error)) {
        case TLoadResult::Loaded:
            break;
        case TLoadResult::Unreadable:
            err << "orbreport: " << ShownFileName(*file) << ": " << TerminalText(error) << "\n";
            return ecUsage;
        case TLoadResult::Refused:
            err << "orbreport: " << ShownFileName(*file) << ": " << TerminalText(error) << "\n";
            return ecRefused;
    }
    const std::string html = ReportPageHtml(report, *file);
    // Without "-o" the name passed is "-", which stands for out.
    return WriteOutputFile(output.value_or("-"), html, out, err, force) ? ecOk : ecUsage;
}
