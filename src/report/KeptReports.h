#pragma once
// The product's folders among the user's own: its settings, and the copies of the reports the
// user sent, one file "rid_<RID>.xml" each, so that a report outlives the clipboard it was on.

#include <string>

#include "KvFileUtils.h"

// <user's settings folder>/Orbanel; empty when the system names no settings folder.
std::string ProductSettingsFolder();
// <user's data folder>/Orbanel/Reports; empty when the system names no data folder.
std::string KeptReportsFolder();

struct TKeptReport {
    std::string FileName;
    TFileReplaceResult Result;
};

// Writes Text to Folder/rid_<RID>.xml in place of an earlier copy, making the folder first.
// Never raises; a failure is in the result.
TKeptReport KeepReport(const std::string& folder, const std::string& rid, const std::string& text);
