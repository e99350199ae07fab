/*
 * Runs a four-page wizard that gathers a feedback report and then mails or saves it. Page 2
 * insists on the first environment domain, page 3 obtains an ID and requires a title and a
 * description, and showing page 4 builds the report into FReport, the preview memo and the
 * clipboard. Sending and saving use that finished report, so the Save button is enabled only once
 * page 4 has built it. Sending first keeps a copy on disk, whose path in FKeptCopy then decides
 * whether the mail can carry an attachment.
 */
#include "ufMainBugNote.h"

#include "AnsiCodePage.h"
#include "Application.h"
#include "ComponentClasses.h"
#include "Dialogs.h"
#include "FeedbackReport.h"
#include "FileSystem.h"
#include "KeptReports.h"
#include "KvDialogs.h"
#include "KvFileUtils.h"
#include "KvGenUtils.h"
#include "KvSecUtils.h"
#include "OrbBuiltinStrings.h"
#include "PersonalDetails.h"
#include "Screen.h"
#include "StringList.h"
#include "XlTranslator.h"
#include "uMAPIClient.h"
#include "uOrbUtils.h"
#include "udMainBugNote.h"
#include "ufMainBugNote.def.h"

namespace {

// Shows the hourglass while it lives; what the user clicked or typed meanwhile is dropped.
class THourGlass {
public:
    THourGlass() { SetScreenCursor(crHourGlass); }
    // Runs also when an exception leaves the block, so the hourglass cannot stay behind. Input is
    // dropped before the normal cursor returns, as clicks made during the wait were not meant for
    // what comes next.
    ~THourGlass() {
        DiscardPendingInput();
        SetScreenCursor(crDefault);
    }
    // Copying is barred because the copy's destructor would drop input and restore the cursor
    // while the first object is still at work.
    THourGlass(const THourGlass&) = delete;
    THourGlass& operator=(const THourGlass&) = delete;
};

// The domains the check group offers, bits 0 to 5.
constexpr int32_t kDomainBits = (1 << kDomainCount) - 1;

// The line of page 4 about Characters a conversion could not keep; empty when there are none.
std::string UnkeptCharactersLine(const std::u32string& characters) {
    if (characters.empty()) return {};
    const std::string names = UnkeptCharacterNames(characters);
    // The size counts UTF-32 units, so a character outside the basic plane counts once. The names
    // go in last, so nothing in them can be taken for the Count placeholder.
    const std::string line =
        ReplaceParam(kSUnkeptCharacters, "Count", std::to_string(characters.size()));
    return ReplaceParam(line, "Characters", names);
}

}  // namespace

ORB_DEFINE_COMPONENT(TfrmMainBugReporter, &TForm::StaticClassInfo()) {}

// Ties the names used in the stored definition to members and handlers, then builds the window
// from that definition. Registration has to come first, since the definition refers to its objects
// and events by these same strings.
TfrmMainBugReporter::TfrmMainBugReporter(TComponent* owner, TdmMainBugNote& builder)
    : TForm(owner), builder_(builder) {
    RegisterField("LMDAssist1", LMDAssist1);
    RegisterField("LMDAssistPage1", LMDAssistPage1);
    RegisterField("Label7", Label7);
    RegisterField("labMainPage", labMainPage);
    RegisterField("labSupport", labSupport);
    RegisterField("labCopyright", labCopyright);
    RegisterField("memIntro", memIntro);
    RegisterField("LMDAssistPage2", LMDAssistPage2);
    RegisterField("Label6", Label6);
    RegisterField("chgEnvOptions", chgEnvOptions);
    RegisterField("chkHidePersonal", chkHidePersonal);
    RegisterField("LMDAssistPage3", LMDAssistPage3);
    RegisterField("Label1", Label1);
    RegisterField("Label2", Label2);
    RegisterField("Label3", Label3);
    RegisterField("Label4", Label4);
    RegisterField("edReportID", edReportID);
    RegisterField("edShortSubject", edShortSubject);
    RegisterField("memDesc", memDesc);
    RegisterField("comFeedbackType", comFeedbackType);
    RegisterField("chkRepeatableBug", chkRepeatableBug);
    RegisterField("chkMultiMachineBug", chkMultiMachineBug);
    RegisterField("chkLogIncluded", chkLogIncluded);
    RegisterField("LMDAssistPage4", LMDAssistPage4);
    RegisterField("Label5", Label5);
    RegisterField("memFinalNotes", memFinalNotes);
    RegisterField("memReport", memReport);
    RegisterField("chkUseMAPI", chkUseMAPI);
    RegisterField("labUnkeptChars", labUnkeptChars);
    RegisterField("labKeptCopy", labKeptCopy);
    RegisterField("edKeptCopy", edKeptCopy);
    RegisterField("sdSaveReport", sdSaveReport);
    RegisterField("XlCompTrans", XlCompTrans);
    // These are the names on the right of the definition's On... lines. One handler may serve
    // several controls: memDescChange is named by both the title field and the description.
    RegisterMethod("FormCreate", &TfrmMainBugReporter::FormCreate);
    RegisterMethod("FormShow", &TfrmMainBugReporter::FormShow);
    RegisterMethod("FormDestroy", &TfrmMainBugReporter::FormDestroy);
    RegisterMethod("LMDAssistPage2Completed", &TfrmMainBugReporter::LMDAssistPage2Completed);
    RegisterMethod("chgEnvOptionsChange", &TfrmMainBugReporter::chgEnvOptionsChange);
    RegisterMethod("LMDAssistPage3BeforeShowPage",
                   &TfrmMainBugReporter::LMDAssistPage3BeforeShowPage);
    RegisterMethod("LMDAssistPage3Completed", &TfrmMainBugReporter::LMDAssistPage3Completed);
    RegisterMethod("memDescChange", &TfrmMainBugReporter::memDescChange);
    RegisterMethod("comFeedbackTypeChange", &TfrmMainBugReporter::comFeedbackTypeChange);
    RegisterMethod("LMDAssistPage4BeforeShowPage",
                   &TfrmMainBugReporter::LMDAssistPage4BeforeShowPage);
    RegisterMethod("LMDAssist1Completed", &TfrmMainBugReporter::LMDAssist1Completed);
    RegisterMethod("LMDAssist1CustomClick", &TfrmMainBugReporter::LMDAssist1CustomClick);
    RegisterMethod("LMDAssist1CancelClick", &TfrmMainBugReporter::LMDAssist1CancelClick);
    RegisterMethod("XlCompTransTranslate", &TfrmMainBugReporter::XlCompTransTranslate);
    // Stays last, after every name it may look up has been registered. The component pointers are
    // not to be used before this call.
    CreateFromDefinition(kfrmMainBugReporterDefinition);
}

TfrmMainBugReporter::~TfrmMainBugReporter() = default;

// One report object serves the window from here to FormDestroy; each visit to page 4 fills it
// anew.
void TfrmMainBugReporter::FormCreate(TObject*) { FReport = std::make_unique<TFeedbackReport>(); }

// Puts the choices back to their starting state each time the window is shown. Wrapping is turned
// on after the placeholders are filled, as the definition stores both memos with it off.
void TfrmMainBugReporter::FormShow(TObject*) {
    InitControls();
    memIntro->SetWordWrap(true);
    memFinalNotes->SetWordWrap(true);
}

void TfrmMainBugReporter::FormDestroy(TObject*) { FReport.reset(); }

// The bool is left alone: a refusal comes from the Abort inside CheckDomains, not from the cancel
// argument.
void TfrmMainBugReporter::LMDAssistPage2Completed(TObject*, bool&) { CheckDomains(); }

// The same check on each change means that clearing the first box is answered at once, not only
// when the user leaves the page.
void TfrmMainBugReporter::chgEnvOptionsChange(TObject*, int) { CheckDomains(); }

void TfrmMainBugReporter::LMDAssistPage3BeforeShowPage(TObject*) {
    // From here the user can still change what the report will say, so a report built on an
    // earlier visit to page 4 is not offered for saving.
    EnableSaveButton(false);
    // An ID already given is kept, so going back and forth between the pages does not change the
    // report's identity.
    if (IsEmptyStr(edReportID->Text())) edReportID->SetText(builder_.NewReportID());
}

void TfrmMainBugReporter::LMDAssistPage3Completed(TObject*, bool& cancel) {
    // Either field being blank is enough to refuse; the type and the check boxes always have a
    // usable state and are not tested.
    cancel = IsEmptyStr(edShortSubject->Text()) || IsEmptyStr(memDesc->Text());
}

void TfrmMainBugReporter::memDescChange(TObject*) { UpdateNextButton(); }

void TfrmMainBugReporter::comFeedbackTypeChange(TObject*) { UpdateBugFlags(); }

void TfrmMainBugReporter::LMDAssistPage4BeforeShowPage(TObject*) {
    // FReport is null before FormCreate and after FormDestroy, and GenerateReport dereferences it
    // without a test of its own.
    if (FReport) GenerateReport();
    EnableSaveButton(true);
}

// The bool is not set, so the assistant's completion is not refused here even when the mail was
// not sent.
void TfrmMainBugReporter::LMDAssist1Completed(TObject*, bool&) { SendReport(); }

void TfrmMainBugReporter::LMDAssist1CustomClick(TObject*) { SaveReport(); }

void TfrmMainBugReporter::LMDAssist1CancelClick(TObject*) { Close(); }

void TfrmMainBugReporter::XlCompTransTranslate(TObject*) {
    // Memos are translated line by line, with the memo's name as context, so a dictionary entry
    // matches one stored line and not the whole text. Components of other types are passed over
    // here.
    for (int i = 0; i < ComponentCount(); ++i) {
        auto* memo = dynamic_cast<TMemo*>(Components(i));
        if (!memo) continue;
        // The lines are changed in a copy and set once, so the memo never shows a half-translated
        // text.
        TStringList lines;
        lines.Assign(memo->Lines());
        for (int line = 0; line < lines.Count(); ++line)
            lines.SetStrings(line, XlCompTrans->TranslateContextText(memo->Name(), lines[line]));
        memo->SetLines(lines);
    }
    // Only a translation that differs replaces a text.
    auto translate = [this](const TStringList& texts, auto replace) {
        // Here, i is both the place read and the place replaced, so an item keeps its position.
        // That matters for the domain and type lists, whose positions carry meaning in
        // GenerateReport.
        for (int i = 0; i < texts.Count(); ++i) {
            const std::string translated = XlCompTrans->TranslateText(texts[i]);
            if (translated != texts[i]) replace(i, translated);
        }
    };
    translate(LMDAssist1->CustomStrings(),
              [this](int i, const std::string& text) { LMDAssist1->SetCustomString(i, text); });
    translate(chgEnvOptions->Items(),
              [this](int i, const std::string& text) { chgEnvOptions->SetItem(i, text); });
    translate(comFeedbackType->Items(),
              [this](int i, const std::string& text) { comFeedbackType->SetItem(i, text); });
    // Comes after the button captions have been replaced, so that the assistant starts over with
    // the translated ones.
    LMDAssist1->Reset();
}

void TfrmMainBugReporter::InitControls() {
    // One key opens all three stored texts. The definition gives the two link labels a caption and
    // a jump mode but no target, so the targets are filled in here.
    const std::string key = BuiltinCipherKey();
    labMainPage->Jump = DecryptProc(key, kEncHomePage);
    labSupport->Jump = DecryptProc(key, kEncSupportPage);
    labCopyright->SetCaption(DecryptProc(key, kEncRightsNotice));
    CheckAllDomains(true);
    // Item 1 is "Small error - workaround found". The type is set before UpdateBugFlags below,
    // which derives the three check boxes from it.
    comFeedbackType->SetItemIndex(1);
    ApplyPlaceholders();
    EnableSaveButton(false);
    UpdateBugFlags();
}

void TfrmMainBugReporter::ApplyPlaceholders() {
    // The final notes hold two different placeholders, so both are filled in a local text and the
    // memo is set once.
    std::string notes = memFinalNotes->Text();
    notes = ReplaceParam(notes, "BugsAddress", builder_.GetBugsAddress());
    memFinalNotes->SetText(ReplaceParam(notes, "AppShortName", kAppShortName));
    memIntro->SetText(ReplaceParam(memIntro->Text(), "AppShortName", kAppShortName));
}

void TfrmMainBugReporter::CheckAllDomains(bool checked) {
    // Runs upwards from item 0, so when checking all, the required first domain is set before the
    // others and a change event on a later item passes CheckDomains.
    for (int i = 0; i < chgEnvOptions->Items().Count(); ++i) chgEnvOptions->SetChecked(i, checked);
}

void TfrmMainBugReporter::EnableSaveButton(bool enabled) { LMDAssist1->SetCustomEnabled(enabled); }

// Enforces that the first domain, the program's own version and configuration, is part of the
// report. The group's value is a bit mask with item i at bit i.
void TfrmMainBugReporter::CheckDomains() {
    const int32_t value = chgEnvOptions->Value();
    // Bit 0 set means that the first item is checked: 5 (items 0 and 2) passes, 6 (items 1 and 2)
    // does not. A negative value is left as it is.
    if (value < 0 || (value & 1) != 0) return;
    // Bit 0 is known to be clear, so adding 1 sets it and touches no other bit: 6 becomes 7. The
    // box is put right before the message, so a change event raised by this call finds nothing to
    // object to.
    chgEnvOptions->SetValue(value + 1);
    ShowMsg(kSDomainRequired, "Error", mkError);
    // Leaves the handler by way of Abort after the user has been told, so the step that led here
    // does not go on.
    Abort();
}

// Called on each edit of the title or description, so the Next button follows the typing.
void TfrmMainBugReporter::UpdateNextButton() {
    // While another page is shown (its texts being translated at load, say) the assistant's own
    // refresh decides.
    if (LMDAssist1->ActivePage() != LMDAssistPage3) return;
    LMDAssist1->SetNextEnabled(LMDAssist1->IsPageComplete(*LMDAssistPage3));
}

void TfrmMainBugReporter::UpdateBugFlags() {
    const int index = comFeedbackType->ItemIndex();
    // The error kinds lie next to each other in the list, at items 1 to 3. "Information" at 0,
    // "Order for functionality" at 4 and no selection at -1 all fall outside.
    const bool isError = index >= fdtSmallError && index <= fdtCriticalError;
    // A change of type discards earlier ticks: going from a small to a critical error ticks
    // Repeatable again and clears the other two. For a type that is no error all three end up
    // cleared and disabled, so no bug flag reaches the report.
    chkRepeatableBug->SetChecked(isError);
    chkMultiMachineBug->SetChecked(false);
    chkLogIncluded->SetChecked(false);
    for (TLMDCheckBox* box : {chkRepeatableBug, chkMultiMachineBug, chkLogIncluded})
        box->SetEnabled(isError);
}

// Collects the pages' answers, builds the report and spreads its text to the preview and the
// clipboard. It runs each time page 4 is about to be shown, so a change made on an earlier page
// replaces the previous report.
void TfrmMainBugReporter::GenerateReport() {
    // Keeps bits 0 to 5 only, a mask of 63. A value of 7 selects the first three domains; a value
    // of -1 would come out as 63, all six.
    const auto domains = static_cast<TEnvirDomains>(chgEnvOptions->Value() & kDomainBits);
    const int index = comFeedbackType->ItemIndex();
    // With nothing selected the index is -1, which is no feedback type, so the report counts as
    // information. Otherwise the list's order is the order of the enumeration.
    const auto feedbackType = static_cast<TFeedbackType>(index < 0 ? fdtInfo : index);
    TBugFlags bugFlags = 0;
    if (chkRepeatableBug->Checked()) bugFlags |= BugFlag(bfRepeatable);
    if (chkMultiMachineBug->Checked()) bugFlags |= BugFlag(bfMultimachine);
    if (chkLogIncluded->Checked()) bugFlags |= BugFlag(bfLogIncluded);
    std::string subject, body;
    {
        // Lives just around the two reads of user text, so the line on page 4 speaks of the title
        // and description and not of conversions made while the report is built. Its result has to
        // be taken before the block ends.
        TUnkeptCharacters unkept;
        subject = edShortSubject->Text();
        body = memDesc->Text();
        labUnkeptChars->SetCaption(UnkeptCharactersLine(unkept.Characters()));
    }
    {
        THourGlass hourGlass;
        builder_.BuildReport(edReportID->Text(), domains, feedbackType, subject, body, bugFlags,
                             *FReport);
    }
    // Has to stand between building the report and turning it into text: the preview, the
    // clipboard, the kept copy, the mail and the saved file all come from the report after this
    // point.
    if (chkHidePersonal->Checked()) PersonalDetailsFilter().Apply(*FReport);
    const std::string text = FReport->SaveToText();
    memReport->SetText(text);
    // The mailto route depends on this, since its message only asks the user to paste the report.
    ClipboardSetText(text);
}

// Needs a built report for its RID. With the RID "A1" the subject reads "Orbanel,RID=A1".
std::string TfrmMainBugReporter::MailSubject() const { return "Orbanel,RID=" + FReport->RID; }

// Made on first use and then kept, so the personal details and the salt are read once, and not at
// all when the user never asks for hiding.
const TPersonalDetailsFilter& TfrmMainBugReporter::PersonalDetailsFilter() {
    // A salt that cannot be kept still hides the names, for this window's reports.
    if (!FPersonalFilter)
        FPersonalFilter = std::make_unique<TPersonalDetailsFilter>(
            CurrentPersonalDetails(), LoadPersonalSalt(ProductSettingsFolder()).Value);
    return *FPersonalFilter;
}

void TfrmMainBugReporter::SendReport() {
    // Comes before either way of mailing: SendByMapi reads the FKeptCopy set here, and the user
    // has a copy on disk even if the mail fails.
    KeepSentReport();
    if (chkUseMAPI->Checked()) SendByMapi();
    else SendByMailto();
}

void TfrmMainBugReporter::KeepSentReport() {
    const TKeptReport kept = KeepReport(KeptReportsFolder(), FReport->RID, memReport->Text());
    // An empty FKeptCopy stands for "no copy" in the rest of the sending. It is set on failure
    // too, so a path from an earlier send does not linger.
    FKeptCopy = kept.Result ? kept.FileName : std::string();
    // The path stays selectable, so that a report whose paste was lost can still be attached.
    edKeptCopy->SetText(HostPathText(FKeptCopy));
    labKeptCopy->SetVisible(!FKeptCopy.empty());
    edKeptCopy->SetVisible(!FKeptCopy.empty());
    // A failed copy is reported but does not stop the mail.
    if (!kept.Result)
        ShowMsg(ReplaceParam(kSKeepReportFailed, "FileName", kept.FileName) + " " +
                    kept.Result.Error.message(),
                "Error", mkError);
}

void TfrmMainBugReporter::SendByMailto() {
    // The body is the encoded request to paste, not the report itself, which waits on the
    // clipboard since page 4 was shown.
    ShellOpen("mailto:" + builder_.GetBugsAddress() + "?subject=" + MailSubject() +
              "&body=" + UrlEncode(kSPasteReport));
}

void TfrmMainBugReporter::SendByMapi() {
    TSMAPIMessage message;
    message.ToAddress = builder_.GetBugsAddress();
    message.Subject = MailSubject();
    message.Body = FReport->SaveToText();
    // Attaching needs the kept file. Without one the long body stays in place, the hand-off fails,
    // and the question at the end offers the mailto route.
    if (!FKeptCopy.empty() && !MapiBodyFits(message)) {
        message.AttachmentPath = FKeptCopy;
        // The short body takes the place of the report and names the attached file without its
        // folder.
        message.Body = ReplaceParam(kSReportAttached, "FileName",
                                    HostPathText(LastPathComponent(FKeptCopy)));
    }
    bool sent = false;
    {
        // The block ends before the question below is asked. Otherwise the cursor would still show
        // a wait, and the input dropped at the end would come after the user's answer.
        THourGlass hourGlass;
        try {
            // A cancelled mail dialog raises just as a missing library does, and either way sent
            // stays false.
            sent = SendMapiMessage(message, true);
        } catch (...) {
            // Any failure of the hand-off is answered by the question below.
        }
    }
    // Delivery is noted only for a copy that exists and a message the mail program took; the
    // mailto fallback records nothing.
    if (sent && !FKeptCopy.empty())
        RecordKeptDelivery(FKeptCopy, TKeptDelivery::HandedToMailProgram);
    if (!sent && ConfirmOkCancel(kSMapiFallback, "Confirm", mkConfirmation)) SendByMailto();
}

void TfrmMainBugReporter::SaveReport() {
    // Proposes a name made from the report's ID: the RID "A1" gives "rid_A1". The dialog writes
    // the user's choice back into the same property, so it is read again after Execute.
    sdSaveReport->FileName = "rid_" + FReport->RID;
    if (!sdSaveReport->Execute()) return;
    const std::string fileName = sdSaveReport->FileName;
    TStringList lines;
    lines.SetText(FReport->SaveToText());
    const TFileReplaceResult written = WriteFileReplacing(fileName, lines.Text());
    // Failed tells which step went wrong, and the message follows it: failing to write the new
    // content speaks of creating the file, anything else of replacing it. The exception also skips
    // the offer to preview a file that was not written.
    if (!written)
        throw EFileError((written.Failed == TFileReplaceResult::Write ? "Cannot create file \""
                                                                       : "Cannot replace file \"") +
                         fileName + "\". " + written.Error.message());
    if (AskYesNo(kSPreviewReport, "Question", mkConfirmation)) ShellOpen(fileName);
}
