#pragma once
// The product's folders among the user's own: its settings, and the copies of the reports the
// user sent, one file "rid_<RID>.xml" each ("rid_<RID>-2.xml" and on for a later report of the
// same identifier), so that a report outlives the clipboard it was on. Beside each copy a line
// in "<copy>.delivery" says what became of the report.

#include <string>
#include <system_error>

#include "KvFileUtils.h"

// <user's settings folder>/Orbanel; empty when the system names no settings folder.
std::string ProductSettingsFolder();
// <user's data folder>/Orbanel/Reports; empty when the system names no data folder.
std::string KeptReportsFolder();

struct TKeptReport {
    std::string FileName;
    TFileReplaceResult Result;
};

// What became of a kept report.
enum class TKeptDelivery {
    ShownAndCopied,      // shown and put on the clipboard, no mail program took it
    HandedToMailProgram  // its text went to the mail program
};
// "shown and copied" or "handed to the mail program".
const char* KeptDeliveryText(TKeptDelivery delivery);

// Writes Text to a new file Folder/rid_<RID>.xml, or rid_<RID>-<n>.xml with the first free n
// from 2 when that name is taken: an earlier copy is never replaced. The folder is made first.
// Its delivery is recorded as shown and copied. Never raises; a failure is in the result.
TKeptReport KeepReport(const std::string& folder, const std::string& rid, const std::string& text);
// The delivery line beside the copy FileName.
std::string KeptDeliveryFileName(const std::string& fileName);
// Records Delivery beside the copy FileName; the system's error when it cannot.
std::error_code RecordKeptDelivery(const std::string& fileName, TKeptDelivery delivery);
// The delivery recorded beside the copy FileName; empty when none is.
std::string KeptDeliveryOf(const std::string& fileName);
