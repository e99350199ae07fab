#pragma once
// The report document written and read with pugixml: the yardstick of the Tag library's speed.

#include <string>

#include "FeedbackReport.h"

// Builds a DOM of the document's shape from Report and writes it to Text without indentation.
void SavePugiReportDocument(const TFeedbackReport& report, std::string& text);

// Parses Text and fills Report's fields, flags and domains from the DOM; false when the text is
// not well formed or holds no FeedbackReport element.
bool LoadPugiReportDocument(const std::string& text, TFeedbackReport& report);
