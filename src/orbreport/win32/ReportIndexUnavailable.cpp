// The index of reports in a build without SQLite: its commands say so.

#include <ostream>

#include "ExitCodes.h"
#include "IndexCommand.h"
#include "IndexReportSource.h"
#include "SqlDatabase.h"

namespace {

const char* const kUnavailable = "the index of reports is not available in this build (no SQLite)";

}  // namespace

int RunIndexCommand(const std::vector<std::string>&, std::ostream&, std::ostream& err) {
    err << "orbreport: index: " << kUnavailable << "\n";
    return ecUsage;
}

std::unique_ptr<TIndexReportSource> TIndexReportSource::Open(const std::string&) {
    throw EReportIndexError(kUnavailable);
}
