#pragma once
// The facts an index keeps beside a report's row, found in the report's items.

#include "ReportSource.h"

// Report's facts from its items (Item and Lines), as the marks, the machine and the privacy
// check find them; Report holds no Stored facts.
TStoredFacts StoredFactsOf(const TSourcedReport& report);
