#pragma once
// One received report as a page a person reads.

#include <string>

#include <vector>

#include "FeedbackReport.h"
#include "ValueMark.h"

// The page of Report, read from the file FileName (a host file name): identifier, type, flags,
// subject and description at the top, then each domain as a table of names and values in
// document order. Every text of the report is escaped. BackLink, when not empty, is the address
// of the page that lists this one (the dashboard), linked at the top. Each of Marks shows on the
// value of its item, and all of them among the facts at the top.
std::string ReportPageHtml(const TFeedbackReport& report, const std::string& fileName,
                           const std::string& backLink = {},
                           const std::vector<TValueMark>& marks = {});
