#pragma once
// The groups of "orbreport groups --db" counted straight from the index's rows.

#include <iosfwd>

class TIndexReportSource;
class TReportGroups;

// Counts every report of Source in Groups as TReportGroups::Add counts it, naming each refused
// file on Err as it comes; true when any was refused.
bool CountIndexGroups(TIndexReportSource& source, TReportGroups& groups, std::ostream& err);
