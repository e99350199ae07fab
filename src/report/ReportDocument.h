#pragma once
// Reading a received report document.

#include <string>

#include "FeedbackReport.h"

// Loads Text into Report through the program's persistence context; false when the document
// holds no FeedbackReport element. Errors of the document raise as the library reports them.
bool LoadReportDocument(const std::string& text, TFeedbackReport& report);
// The same through Engine, so that each thread loading documents can use an engine (and a
// persistence context) of its own.
bool LoadReportDocument(const std::string& text, TFeedbackReport& report, TTagEngine& engine);
