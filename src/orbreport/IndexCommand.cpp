/*
 * Splits the arguments into folders and one database name, hands both to UpdateReportIndex and
 * turns the result into messages and an exit code. Refused files are named on err, while the line
 * of counts goes to out. An EReportIndexError ends the run before the counts are written.
 */
#include "IndexCommand.h"

#include <optional>
#include <ostream>

#include "ExitCodes.h"
#include "OptionValue.h"
#include "ReportIndexUpdate.h"
#include "SqlDatabase.h"
#include "TextForms.h"

int RunIndexCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> paths;
    std::optional<std::string> db;
    std::string dbName;
    bool optionsEnd = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // After "--" a leading dash no longer matters: "-- -old" gives the folder "-old". A lone
        // "-" counts as a folder as well.
        if (optionsEnd || arg.empty() || arg[0] != '-' || arg == "-") {
            paths.push_back(arg);
        } else if (arg == "--") {
            optionsEnd = true;
        } else if (const TOptionMatch taken = TakeFileOption(args, i, "--db", dbName, "index", err);
                   taken != TOptionMatch::None) {
            if (taken == TOptionMatch::Missing) return ecUsage;
            db = dbName;
        } else {
            err << "orbreport: index: unknown option \"" << TerminalText(arg) << "\"\n";
            return ecUsage;
        }
    }
    if (paths.empty() || !db || db->empty()) {
        err << "orbreport: index: usage: index FOLDER... --db FILE\n";
        return ecUsage;
    }
    TIndexResult result;
    try {
        result = UpdateReportIndex(paths, *db);
    } catch (const EReportIndexError& e) {
        err << "orbreport: index: " << ShownFileName(*db) << ": " << TerminalText(e.what()) << "\n";
        return ecUsage;
    }
    for (const TReportRow& row : result.NewlyRefused)
        err << "orbreport: " << ShownFileName(row.File) << ": " << TerminalText(row.Error) << "\n";
    const TIndexCounts& c = result.Counts;
    out << ShownFileName(*db) << ": " << c.Added << " added, " << c.Replaced << " replaced, "
        << c.Dropped << " dropped, " << c.Unchanged << " unchanged; " << c.Refused << " refused\n";
    // Taken from the count, not from the list named above, which holds just the newly refused.
    return c.Refused ? ecRefused : ecOk;
}
