/*
 * Asks the privacy check, the marks and the machine lookup about one report and gathers their
 * answers for its row.
 */
#include "StoredFacts.h"

#include "DuplicateFolding.h"
#include "PrivacyCheck.h"
#include "ReportFlags.h"

TStoredFacts StoredFactsOf(const TSourcedReport& report) {
    TStoredFacts facts;
    const TPrivacyState privacy = PrivacyStateOf(report);
    facts.Hidden = privacy.Hidden;
    facts.Left = privacy.Left;
    facts.ClientServerDiffer = !OwnMarks(report).empty();
    facts.Machine = MachineOf(report);
    return facts;
}
