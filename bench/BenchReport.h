#pragma once
// Reports of a chosen size for the document benchmarks.

#include "FeedbackReport.h"

// Fills Report with a two-line body, two flags and ItemCount item lines of one length spread
// evenly over the six domains. About one line in sixteen holds an "&" and one in thirty-two a "<", so the
// writers and readers go through their escaping paths as real reports make them do.
void FillBenchReport(TFeedbackReport& report, int itemCount);
