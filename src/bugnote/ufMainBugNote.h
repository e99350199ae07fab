#pragma once
// The feedback wizard's window: four pages (introduction, environment domains, report details,
// the finished report) on the assistant, the rules that decide when the user may move on, and
// the delivery of the report by mail, clipboard and file.

#include <memory>
#include <string>

#include "Forms.h"
#include "LMDAssist.h"
#include "LMDControls.h"
#include "StdCtrls.h"

class TdmMainBugNote;
class TFeedbackReport;
class TPersonalDetailsFilter;
class TSaveDialog;
class TXlCompTranslator;

// The window's message table.
inline constexpr const char* kSDomainRequired = "Program version is a required part of environment";
inline constexpr const char* kSPasteReport = "Paste report here (press Ctrl+V): ";
inline constexpr const char* kSMapiFallback =
    "MAPI function call failed - do you want to send message using a default function (mailto)?";
inline constexpr const char* kSPreviewReport =
    "Do you want to preview the report with the default browser?";
inline constexpr const char* kSKeepReportFailed =
    "Cannot keep a copy of the sent report in \"%FileName%\".";
inline constexpr const char* kSReportAttached =
    "The report is too large for the message body and is attached as \"%FileName%\".";
inline constexpr const char* kSUnkeptCharacters =
    "%Count% character(s) of the title or description cannot be kept in the report and became "
    "\"?\": %Characters%. Go back to rephrase them.";
// The product's short name put in place of "%AppShortName%".
inline constexpr const char* kAppShortName = "Orbanel";

class TfrmMainBugReporter : public TForm {
    ORB_CLASS_INFO();

public:
    // Builder makes the report identifiers and the reports; it must outlive the window.
    TfrmMainBugReporter(TComponent* owner, TdmMainBugNote& builder);
    ~TfrmMainBugReporter() override;

    TLMDAssist* LMDAssist1 = nullptr;
    TLMDAssistPage* LMDAssistPage1 = nullptr;
    TLabel* Label7 = nullptr;
    TLMDSimpleLabel* labMainPage = nullptr;
    TLMDSimpleLabel* labSupport = nullptr;
    TLabel* labCopyright = nullptr;
    TMemo* memIntro = nullptr;
    TLMDAssistPage* LMDAssistPage2 = nullptr;
    TLabel* Label6 = nullptr;
    TLMDCheckGroup* chgEnvOptions = nullptr;
    TLMDCheckBox* chkHidePersonal = nullptr;
    TLMDAssistPage* LMDAssistPage3 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TEdit* edReportID = nullptr;
    TEdit* edShortSubject = nullptr;
    TMemo* memDesc = nullptr;
    TComboBox* comFeedbackType = nullptr;
    TLMDCheckBox* chkRepeatableBug = nullptr;
    TLMDCheckBox* chkMultiMachineBug = nullptr;
    TLMDCheckBox* chkLogIncluded = nullptr;
    TLMDAssistPage* LMDAssistPage4 = nullptr;
    TLabel* Label5 = nullptr;
    TMemo* memFinalNotes = nullptr;
    TMemo* memReport = nullptr;
    TCheckBox* chkUseMAPI = nullptr;
    TLabel* labUnkeptChars = nullptr;
    TLabel* labKeptCopy = nullptr;
    TEdit* edKeptCopy = nullptr;
    TSaveDialog* sdSaveReport = nullptr;
    TXlCompTranslator* XlCompTrans = nullptr;

    // Handlers bound by the stored definition.
    void FormCreate(TObject* sender);
    void FormShow(TObject* sender);
    void FormDestroy(TObject* sender);
    void LMDAssistPage2Completed(TObject* sender, bool& cancel);
    void chgEnvOptionsChange(TObject* sender, int index);
    void LMDAssistPage3BeforeShowPage(TObject* sender);
    void LMDAssistPage3Completed(TObject* sender, bool& cancel);
    void memDescChange(TObject* sender);
    void comFeedbackTypeChange(TObject* sender);
    void LMDAssistPage4BeforeShowPage(TObject* sender);
    void LMDAssist1Completed(TObject* sender, bool& cancel);
    void LMDAssist1CustomClick(TObject* sender);
    void LMDAssist1CancelClick(TObject* sender);
    // Passes memo lines, button captions and list items through the translator.
    void XlCompTransTranslate(TObject* sender);

    // The state set when the window is shown.
    void InitControls();
    // Fills "%BugsAddress%" and "%AppShortName%" in the two memos of notes.
    void ApplyPlaceholders();
    void CheckAllDomains(bool checked);
    void EnableSaveButton(bool enabled);
    // The program-version domain cannot be left out: checks it again, says so and abandons the
    // event.
    void CheckDomains();
    // Forward on page 3 follows the page's completion query.
    void UpdateNextButton();
    // The bug-flag boxes are set and enabled for the error kinds only.
    void UpdateBugFlags();
    // Builds the report from the inputs, with the personal details hidden when the user asks,
    // shows its text and puts it on the clipboard; says on page 4 which typed characters the
    // report could not keep.
    void GenerateReport();

    // Send: keeps the memo's text in the user's report folder and shows where, then hands the
    // report over through the mail program's interface with "Use MAPI", else through a mailto:
    // link.
    void SendReport();
    // A copy that cannot be written is reported and does not stop the send.
    void KeepSentReport();
    void SendByMailto();
    // Under the hourglass; a report too large for the hand-off goes as the kept copy attached.
    // Records a report the mail program took beside its copy; falls back to the mailto: link
    // when the user agrees.
    void SendByMapi();
    // Writes the report to a file the user chooses and offers to show it in the browser.
    void SaveReport();

    TFeedbackReport* Report() const { return FReport.get(); }
    // The kept copy of the sent report; empty before Send or when it could not be written.
    const std::string& KeptCopy() const { return FKeptCopy; }

private:
    std::string MailSubject() const;
    // This user's filter, made once so that every build in the window uses the same salt.
    const TPersonalDetailsFilter& PersonalDetailsFilter();

    TdmMainBugNote& builder_;
    std::unique_ptr<TFeedbackReport> FReport;
    std::unique_ptr<TPersonalDetailsFilter> FPersonalFilter;
    std::string FKeptCopy;
};
