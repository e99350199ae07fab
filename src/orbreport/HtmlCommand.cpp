/*
 * Turns one report file into an HTML page in three steps: it parses the arguments, loads the
 * report, then writes the page to the stream or to the output file. Each failure prints one line
 * to the error stream and returns at once, so nothing is written to the output unless the report
 * loaded.
 */
#include "HtmlCommand.h"

#include <optional>
#include <ostream>

#include "ExitCodes.h"
#include "KvFileUtils.h"
#include "ReportPage.h"
#include "ReportRows.h"

int RunHtmlCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::optional<std::string> file;
    std::optional<std::string> output;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "-o" || arg == "--output") {
            // The index moves on to the option's value, which is taken whatever it begins with.
            // When the option is repeated, the last value holds.
            if (++i == args.size()) {
                err << "orbreport: html: " << arg << " needs a file name\n";
                return ecUsage;
            }
            output = args[i];
        } else if (arg.size() > 1 && arg[0] == '-') {
            err << "orbreport: html: unknown option \"" << arg << "\"\n";
            return ecUsage;
        } else if (file) {
            err << "orbreport: html takes one FILE\n";
            return ecUsage;
        } else {
            file = arg;
        }
    }
    if (!file) {
        err << "orbreport: html: no FILE given\n";
        return ecUsage;
    }
    TFeedbackReport report;
    std::string error;
    // The two failures print alike but differ in exit code: a file that can't be read counts as a
    // usage error, a document that doesn't load as refused.
    switch (LoadReportFile(*file, report, error)) {
        case TLoadResult::Loaded:
            break;
        case TLoadResult::Unreadable:
            err << "orbreport: " << *file << ": " << error << "\n";
            return ecUsage;
        case TLoadResult::Refused:
            err << "orbreport: " << *file << ": " << error << "\n";
            return ecRefused;
    }
    const std::string html = ReportPageHtml(report, *file);
    if (!output) {
        out.write(html.data(), static_cast<std::streamsize>(html.size()));
        return ecOk;
    }
    if (!WriteFileReplacing(*output, html)) {
        err << "orbreport: " << *output << ": cannot write the file\n";
        return ecUsage;
    }
    return ecOk;
}
