/*
 * Drives the four-page report wizard through a fake back end: tests click its buttons, type and
 * turn pages, then compare controls, report, clipboard, files and hand-offs with what is expected.
 * BugNoteWindowTest holds the application, the builder and the recorders that replace message
 * boxes, shell opener and mail program; BugNoteSaveTest adds a scripted save dialog, and
 * BugNotePersonalTest adds collected lines that name the user. User folders are redirected into a
 * temporary folder before the application is made. MakeWindow has to come before Next, Back or
 * Save, and the report is built on entering page 4.
 */
#include "ufMainBugNote.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <iterator>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "AnsiCodePage.h"
#include "Application.h"
#include "Dialogs.h"
#include "FeedbackReport.h"
#include "FileSystem.h"
#include "KeptReports.h"
#include "KvDialogs.h"
#include "KvEnc02.h"
#include "KvSecUtils.h"
#include "MailHandOff.h"
#include "OrbBuiltinStrings.h"
#include "PersonalDetails.h"
#include "ReportDocument.h"
#include "Screen.h"
#include "ShellOpen.h"
#include "StandInMailer.h"
#include "SystemInfo.h"
#include "DeferredNative.h"
#include "FakeBackEnd.h"
#include "UserFolders.h"
#include "XlTranslator.h"
#include "udLangDict.h"
#include "udMainBugNote.h"
#include "udOrbCaptions.h"

namespace fs = std::filesystem;

namespace {

// Percent-encoded because it stands inside a link as the body parameter; it reads "Paste report
// here (press Ctrl+V): ". The plus sign is written %2B, since a bare + can be read as a space, and
// the closing %20 is the space after the colon.
const char* const kPasteLinkBody = "Paste%20report%20here%20%28press%20Ctrl%2BV%29%3A%20";

// Collectors that stand in for the machine's: each adds one line naming its domain and the
// Lines set, and notes the cursor it ran under; with Fail set the first domain raises an error
// that is no exception of the system's own, which the build passes on.
struct TStandInCollectors {
    std::vector<std::string> Calls;
    std::vector<int> Cursors;
    std::vector<std::string> Lines;
    bool Fail = false;

    // The returned functions keep a pointer to this object, so it must stay in place for as long
    // as the builder may call them. Lines and Fail are read at the time of the call, which lets a
    // test change them after the builder has its collectors.
    TDomainCollectors Collectors() {
        TDomainCollectors collectors;
        for (int bit = 0; bit < kDomainCount; ++bit)
            collectors[static_cast<size_t>(bit)] = [this, bit](TEnvirInfo& info) {
                // Thrown before anything is recorded, so the failing domain leaves no entry in
                // Calls or Cursors and no item in its list.
                if (Fail && bit == 0) throw std::runtime_error("the probe crashed");
                Calls.push_back(DomainNameOf(bit));
                Cursors.push_back(ScreenCursor());
                AddItem("Probe", DomainNameOf(bit), *info.Items());
                for (const std::string& line : Lines) info.Items()->Add(line);
            };
        return collectors;
    }
};

// Records every message box and answers from a script; an empty script answers OK, or No to
// a yes/no question.
struct TScriptedMessages {
    struct TBox {
        std::string Text, Caption;
        unsigned Flags;
    };
    std::vector<TBox> Shown;
    // Taken from the front, one for each box shown. An answer that no box consumed stays for the
    // next box, so tests that loop assign the whole queue anew for each case.
    std::deque<int> Answers;

    TScriptedMessages() {
        // The function set here captures this object, and the one it replaces is kept so that the
        // destructor can put it back; without that, a later message box would call into a
        // destroyed recorder.
        previous_ = SetMessageBoxFunc([this](const std::string& text, const std::string& caption,
                                             unsigned flags) {
            Shown.push_back({text, caption, flags});
            // The low four bits of the flags hold the button set and the higher ones the icon, so
            // the mask recognises a yes/no question whatever icon is combined with it.
            if (Answers.empty()) return (flags & 0x0F) == kMbYesNo ? kIdNo : kIdOk;
            const int answer = Answers.front();
            Answers.pop_front();
            return answer;
        });
    }
    ~TScriptedMessages() { SetMessageBoxFunc(previous_); }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const TBox& box : Shown) texts.push_back(box.Text);
        return texts;
    }

private:
    TMessageBoxFunc previous_;
};

// Records what the window asks the desktop to open.
struct TOpenedTargets {
    std::vector<std::string> Targets;
    // Declared after Targets, so it is constructed later and destroyed earlier than the vector its
    // function writes to. Started is set for every target, which tells the window that the opening
    // succeeded although nothing was launched.
    TShellOpenerOverride Override{[this](const std::string& target, TWindowHandle) {
        Targets.push_back(target);
        TShellOpenResult result;
        result.Started = true;
        return result;
    }};
};

// Records the messages handed to the mail program and answers with Result.
struct TMailPrograms {
    struct THandOff {
        TMailHandOffMessage Message;
        bool ShowDialog;
    };
    std::vector<THandOff> HandOffs;
    // Read at each hand-off, so a test can set the outcome after the window exists and just before
    // it presses Send.
    TMailHandOffResult Result = TMailHandOffResult::HandedOver;
    TMailHandOffOverride Override{
        [this](const TMailHandOffMessage& message, bool showDialog, TWindowHandle) {
            HandOffs.push_back({message, showDialog});
            return Result;
        }};
};

// A folder of its own for each test that writes files.
class TTempFolder {
public:
    TTempFolder() {
        std::random_device random;
        // The random number keeps test processes that run at the same time out of each other's
        // folder.
        path_ = fs::temp_directory_path() / ("orb-bugnote-" + std::to_string(random()));
        fs::create_directories(path_);
    }
    ~TTempFolder() {
        std::error_code ignored;
        // The overload with an error code is used because a destructor must not throw; a file that
        // cannot be removed is left behind without failing the test.
        fs::remove_all(path_, ignored);
    }
    // Only joins the path and creates nothing. Division binds tighter than addition, so folder /
    // "a" + "b" first makes the path of "a" and then appends "b" to the text, with no separator
    // between them.
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    // Lists the direct entries only, in whatever order the file system gives them; a caller that
    // expects several names sorts them before comparing.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(path_))
            names.push_back(entry.path().filename().string());
        return names;
    }

private:
    fs::path path_;
};

// Sets an environment variable for its lifetime, then restores the value before it.
class TScopedEnv {
public:
    TScopedEnv(std::string name, const std::string& value) : name_(std::move(name)) {
        // Copied into a string before Put runs, because the pointer from getenv may no longer be
        // valid once the environment is changed. The member name_ is read here since the parameter
        // has already been moved from.
        if (const char* old = std::getenv(name_.c_str())) old_ = old;
        Put(value);
    }
    // A variable that was not set has no old value, so value_or yields the empty string and Put
    // unsets it again.
    ~TScopedEnv() { Put(old_.value_or(std::string())); }
    TScopedEnv(const TScopedEnv&) = delete;
    TScopedEnv& operator=(const TScopedEnv&) = delete;

private:
    // Empty unsets the variable.
    void Put(const std::string& value) const {
#ifdef _WIN32
        ::_putenv_s(name_.c_str(), value.c_str());
#else
        if (value.empty()) ::unsetenv(name_.c_str());
        else ::setenv(name_.c_str(), value.c_str(), 1);
#endif
    }

    std::string name_;
    std::optional<std::string> old_;
};

// Host paths are UTF-8 and the mail program is reached through xdg-email on Linux; on Windows
// paths are in the code page and mail goes through Simple MAPI.
#ifdef _WIN32
constexpr bool kLinuxDesktop = false;
#else
constexpr bool kLinuxDesktop = true;
#endif

// The variables that name the user's home, settings and data folders.
#ifdef _WIN32
constexpr char kHomeVariable[] = "USERPROFILE";
constexpr char kSettingsVariable[] = "APPDATA";
constexpr char kDataVariable[] = "LOCALAPPDATA";
#else
constexpr char kHomeVariable[] = "HOME";
constexpr char kSettingsVariable[] = "XDG_CONFIG_HOME";
constexpr char kDataVariable[] = "XDG_DATA_HOME";
#endif

// The user's home, settings and data folders inside a folder of the test's own, so that no test
// writes into the real home.
struct TUserFolders {
    // Root comes first because the three variables below take their paths from it, and members are
    // initialised in the order they are declared. Destruction runs the other way: the environment
    // is restored before the folder is removed. The subfolders are only named here, not created.
    TTempFolder Root;
    TScopedEnv Home{kHomeVariable, Root / "home"};
    TScopedEnv Settings{kSettingsVariable, Root / "config"};
    TScopedEnv Data{kDataVariable, Root / "data"};
};

// Binary mode keeps CR LF as it is in the file, which the comparisons with the memo's text depend
// on. A missing file reads as empty text, the same as an empty file.
std::string ReadFile(const std::string& name) {
    std::ifstream file(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The stream is a temporary that closes at the end of the statement, so the text is in the file
// before the caller's next line. A failure to write is not reported.
void WriteFile(const std::string& name, const std::string& text) {
    std::ofstream(name, std::ios::binary) << text;
}

class BugNoteWindowTest : public ::testing::Test {
protected:
    // Done once before the first test of the suite, because the window deciphers its built-in
    // strings and the tests call DecryptProc themselves.
    static void SetUpTestSuite() { RegisterCipher(); }

    // Points form at the new window and does not delete the one before it. Tests that make a
    // window for each case therefore delete the form at the end of each round.
    TfrmMainBugReporter& MakeWindow() {
        form = &app.CreateForm<TfrmMainBugReporter>(builder);
        form->Show();
        return *form;
    }
    TLMDAssist& Assist() const { return *form->LMDAssist1; }
    int PageIndex() const { return Assist().ActivePageIndex(); }
    // Presses the button by way of its fake native object, so the click takes the path of a user's
    // click: on a disabled button it turns no page, which some tests rely on.
    void Next() { fake->Click(FakeOf(*Assist().NextButton())); }
    void Back() { fake->Click(FakeOf(*Assist().BackButton())); }
    void Save() { fake->Click(FakeOf(*Assist().CustomButton())); }
    void ToggleDomain(int index) { fake->Click(FakeOf(form->chgEnvOptions->ItemBox(index))); }
    void PickType(int index) { fake->Choose(FakeOf(*form->comFeedbackType), index); }
    // Sets both texts through the controls rather than by keystrokes, so the focus stays where it
    // is. Each call replaces whatever title and description were there.
    void Type(const std::string& title, const std::string& description) {
        form->edShortSubject->SetText(title);
        form->memDesc->SetText(description);
    }
    // Page 4 with a title and a description.
    void ToLastPage() {
        Next();
        Next();
        Type("Crash on start", "It crashes.\r\nEvery time.");
        Next();
        // A failed ASSERT leaves only this helper, not the test that called it; the calling test
        // goes on and reports its own failures as well.
        ASSERT_EQ(PageIndex(), 3);
    }
    std::vector<std::string> ReportDomains() const {
        std::vector<std::string> names;
        for (int i = 0; i < form->Report()->DomainCount(); ++i)
            names.push_back(form->Report()->Domain(i).DomainName);
        return names;
    }

    // Members are built from here downwards and destroyed in reverse. The fake back end and the
    // redirected folders therefore exist before the application makes a form, and the application
    // is gone before the recorders and the back end that its windows use.
    TFakeBackEndScope fake;
    TUserFolders userFolders;
    TStandInCollectors collected;
    TScriptedMessages messages;
    TOpenedTargets opened;
    TMailPrograms mail;
    TApplication app;
    // The initialiser runs as part of building the fixture and uses both app and collected, so it
    // has to stay below them. Being a reference, it does not own the builder.
    TdmMainBugNote& builder = app.CreateForm<TdmMainBugNote>(collected.Collectors());
    TfrmMainBugReporter* form = nullptr;
};

TEST_F(BugNoteWindowTest, TheStoredDefinitionLoadsIntoEveryField) {
    // An unknown property, class or handler in the definition raises while the window loads.
    MakeWindow();
    // The component count of the window is compared with the size of this list, so a component
    // added to the definition needs an entry here as well as a field in the form.
    const std::vector<TComponent*> fields = {
        form->LMDAssist1,        form->LMDAssistPage1,     form->Label7,
        form->labMainPage,       form->labSupport,         form->labCopyright,
        form->memIntro,          form->LMDAssistPage2,     form->Label6,
        form->chgEnvOptions,     form->chkHidePersonal,    form->LMDAssistPage3,
        form->Label1,
        form->Label2,            form->Label3,             form->Label4,
        form->edReportID,        form->edShortSubject,     form->memDesc,
        form->comFeedbackType,   form->chkRepeatableBug,   form->chkMultiMachineBug,
        form->chkLogIncluded,    form->LMDAssistPage4,     form->Label5,
        form->memFinalNotes,     form->memReport,          form->chkUseMAPI,
        form->labUnkeptChars,    form->labKeptCopy,        form->edKeptCopy,
        form->sdSaveReport,      form->XlCompTrans};
    for (std::size_t i = 0; i < fields.size(); ++i) EXPECT_NE(fields[i], nullptr) << i;
    // Every component of the definition has its field.
    EXPECT_EQ(form->ComponentCount(), static_cast<int>(fields.size()));
    EXPECT_EQ(Assist().PageCount(), 4);
    EXPECT_EQ(app.MainForm(), form);
    ASSERT_NE(form->Report(), nullptr);
}

TEST_F(BugNoteWindowTest, TheStateAtShow) {
    MakeWindow();
    EXPECT_EQ(PageIndex(), 0);
    // Each of the six domains has one bit, and all are selected at first: 1 + 2 + 4 + 8 + 16 + 32
    // = 63.
    EXPECT_EQ(form->chgEnvOptions->Value(), 63);
    EXPECT_EQ(form->comFeedbackType->ItemIndex(), 1);
    EXPECT_EQ(form->comFeedbackType->Text(), "Small error - workaround found");
    EXPECT_TRUE(form->chkRepeatableBug->Checked());
    EXPECT_FALSE(form->chkMultiMachineBug->Checked());
    EXPECT_FALSE(form->chkLogIncluded->Checked());
    for (TLMDCheckBox* box :
         {form->chkRepeatableBug, form->chkMultiMachineBug, form->chkLogIncluded})
        EXPECT_TRUE(box->Enabled()) << box->Name();
    EXPECT_FALSE(form->chkUseMAPI->Checked());
    EXPECT_FALSE(form->chkHidePersonal->Checked());
    EXPECT_TRUE(form->chkHidePersonal->Enabled());
    EXPECT_FALSE(Assist().CustomButton()->Enabled());
    EXPECT_FALSE(Assist().BackButton()->Enabled());
    EXPECT_TRUE(Assist().NextButton()->Enabled());
    EXPECT_EQ(Assist().NextButton()->Caption(), "Next");
    EXPECT_EQ(Assist().CancelButton()->Caption(), "Cancel");
    EXPECT_FALSE(Assist().HelpButton()->Visible());
    EXPECT_TRUE(form->memIntro->WordWrap());
    EXPECT_TRUE(form->memFinalNotes->WordWrap());
    EXPECT_FALSE(form->memReport->WordWrap());
    EXPECT_TRUE(form->edReportID->Text().empty());
    EXPECT_TRUE(messages.Shown.empty());

    // The built-in strings, deciphered, each in its place.
    const std::string home = DecryptProc(BuiltinCipherKey(), kEncHomePage);
    const std::string support = DecryptProc(BuiltinCipherKey(), kEncSupportPage);
    // With start position 0, rfind can match only at the beginning, so a result of 0 means that
    // the text starts with "http". The same idiom serves below wherever a message has a fixed
    // beginning and a varying end.
    EXPECT_EQ(home.rfind("http", 0), 0u) << home;
    EXPECT_EQ(form->labMainPage->Jump, home);
    EXPECT_EQ(form->labSupport->Jump, support);
    EXPECT_EQ(form->labCopyright->Caption(), DecryptProc(BuiltinCipherKey(), kEncRightsNotice));
    fake->Click(FakeOf(*form->labSupport));
    fake->Click(FakeOf(*form->labMainPage));
    // The order matters: the support link was clicked first, so it is recorded first. Comparing
    // the whole list also shows that each click opened exactly one target.
    EXPECT_EQ(opened.Targets, (std::vector<std::string>{support, home}));

    // The placeholders are filled.
    for (TMemo* memo : {form->memIntro, form->memFinalNotes})
        EXPECT_EQ(memo->Text().find('%'), std::string::npos) << memo->Text();
    EXPECT_EQ(form->memIntro->Lines()[1],
              "The report will be generated in the form of e-mail message which can be sent to "
              "the producer of Orbanel.");
    EXPECT_EQ(form->memFinalNotes->Lines()[5],
              "In that case, all you have to do is to create a new message, set receiver's "
              "address to: \"" + builder.GetBugsAddress() + "\",");
    EXPECT_EQ(form->memFinalNotes->Lines()[6],
              "in the subject put \"Orbanel\", and in the body of the message execute \"Paste\" "
              "or Ctrl+V.");
    EXPECT_EQ(form->memIntro->Lines().Count(), 16);
    EXPECT_EQ(form->memFinalNotes->Lines().Count(), 8);
}

TEST_F(BugNoteWindowTest, TheProgramVersionDomainCannotBeLeftOut) {
    struct Case {
        int item;
        int32_t valueAfter;
        bool message;
    };
    // Leaving out item n clears bit n of 63: item 1 gives 63 - 2 = 61 and item 5 gives 63 - 32 =
    // 31. Item 0 is the exception, since its bit is put back and the value remains 63.
    const Case cases[] = {{0, 63, true}, {1, 61, false}, {2, 59, false},
                          {3, 55, false}, {4, 47, false}, {5, 31, false}};
    for (const Case& c : cases) {
        MakeWindow();
        Next();
        ASSERT_EQ(PageIndex(), 1);
        messages.Shown.clear();
        ToggleDomain(c.item);
        EXPECT_EQ(form->chgEnvOptions->Value(), c.valueAfter) << c.item;
        // The message column doubles as the expected check mark: the box that brings up the error
        // is also the one that ends up checked again, while the other boxes stay cleared.
        EXPECT_EQ(form->chgEnvOptions->ItemBox(c.item).Checked(), c.message) << c.item;
        if (c.message) {
            ASSERT_EQ(messages.Shown.size(), 1u);
            EXPECT_EQ(messages.Shown[0].Text, "Program version is a required part of environment");
            EXPECT_EQ(messages.Shown[0].Caption, "Error");
            EXPECT_EQ(messages.Shown[0].Flags, kMbOk | kMbIconError);
        } else {
            EXPECT_TRUE(messages.Shown.empty()) << c.item;
        }
        // The page stays complete either way.
        Next();
        EXPECT_EQ(PageIndex(), 2) << c.item;
        // Deleted here because the next case needs a fresh window with all six domains selected.
        delete form;
    }
}

TEST_F(BugNoteWindowTest, TheOtherDomainsMayAllBeLeftOut) {
    MakeWindow();
    Next();
    // Clears bits 1 to 5 one after the other: 63 - 2 - 4 - 8 - 16 - 32 = 1, which leaves the
    // program version alone.
    for (int item = 1; item < 6; ++item) ToggleDomain(item);
    EXPECT_EQ(form->chgEnvOptions->Value(), 1);
    EXPECT_TRUE(messages.Shown.empty());
    Next();
    Type("T", "D");
    Next();
    EXPECT_EQ(ReportDomains(), std::vector<std::string>{"AppVer"});
}

TEST_F(BugNoteWindowTest, NextOnPageThreeFollowsTitleAndDescription) {
    struct Case {
        const char* title;
        const char* description;
        bool enabled;
    };
    // Both texts need at least one character that is not white space. Spaces, tabs and line breaks
    // do not count, so "  \r\n\t\r\n " is as blank as no text at all, while "\r\n\r\n y" is enough
    // because of its last character.
    const Case cases[] = {
        {"", "", false},
        {"Title", "", false},
        {"", "Description", false},
        {"    ", "Description", false},
        {"\t \t", "Description", false},
        {"Title", "\r\n\r\n\r\n", false},
        {"Title", "  \r\n\t\r\n ", false},
        {"x", "y", true},
        {"  x  ", "\r\n\r\n y", true},
        {"Title", "Line one\r\nLine two", true},
    };
    MakeWindow();
    Next();
    Next();
    ASSERT_EQ(PageIndex(), 2);
    for (const Case& c : cases) {
        Type(c.title, c.description);
        EXPECT_EQ(Assist().NextButton()->Enabled(), c.enabled)
            << "'" << c.title << "' '" << c.description << "'";
        EXPECT_EQ(Assist().IsPageComplete(*form->LMDAssistPage3), c.enabled);
    }
    // The button follows each change, also back to blank.
    Type("Title", "Description");
    EXPECT_TRUE(Assist().NextButton()->Enabled());
    form->edShortSubject->SetText(" ");
    EXPECT_FALSE(Assist().NextButton()->Enabled());
    // The button is disabled at this point, so the click must leave the wizard on page 3.
    Next();
    EXPECT_EQ(PageIndex(), 2);
    EXPECT_FALSE(Assist().CustomButton()->Enabled());
}

TEST_F(BugNoteWindowTest, BugFlagBoxesFollowTheReportType) {
    struct Case {
        int type;
        bool errorKind;
    };
    // The window opens with type 1 chosen and no two neighbouring entries here are equal, so each
    // case is a real change of the selection. Types 1 to 3 are the error kinds, for which the
    // flags mean something; 0 and 4 are not.
    const Case cases[] = {{0, false}, {1, true}, {2, true}, {3, true}, {4, false}, {2, true}};
    MakeWindow();
    Next();
    Next();
    for (const Case& c : cases) {
        // Whatever the user had set is replaced.
        for (TLMDCheckBox* box :
             {form->chkRepeatableBug, form->chkMultiMachineBug, form->chkLogIncluded}) {
            // Forcing the boxes on first gives the expectations for types 0 and 4 their worth: the
            // boxes can end up cleared and disabled only if picking the type does it. For the
            // error kinds it shows that two of the marks are cleared and the repeatable one is
            // kept or set.
            box->SetEnabled(true);
            box->SetChecked(true);
        }
        PickType(c.type);
        EXPECT_EQ(form->chkRepeatableBug->Checked(), c.errorKind) << c.type;
        EXPECT_FALSE(form->chkMultiMachineBug->Checked()) << c.type;
        EXPECT_FALSE(form->chkLogIncluded->Checked()) << c.type;
        for (TLMDCheckBox* box :
             {form->chkRepeatableBug, form->chkMultiMachineBug, form->chkLogIncluded})
            EXPECT_EQ(box->Enabled(), c.errorKind) << c.type << " " << box->Name();
    }
}

TEST_F(BugNoteWindowTest, TheIdentifierIsMadeOnceAndKept) {
    MakeWindow();
    Next();
    Next();
    // The field was empty when the window was shown, so the identifier has been made on the way to
    // page 3. The test then enters pages 3 and 4 again and expects the same five characters in the
    // field and in the report.
    const std::string rid = form->edReportID->Text();
    EXPECT_EQ(rid.size(), 5u);
    // No position outside the set means that the identifier consists of upper-case hexadecimal
    // digits alone.
    EXPECT_EQ(rid.find_first_not_of("0123456789ABCDEF"), std::string::npos) << rid;
    Back();
    Next();
    EXPECT_EQ(form->edReportID->Text(), rid);
    Type("T", "D");
    Next();
    EXPECT_EQ(form->Report()->RID, rid);
    Back();
    EXPECT_EQ(PageIndex(), 2);
    Next();
    EXPECT_EQ(form->edReportID->Text(), rid);
    EXPECT_EQ(form->Report()->RID, rid);
}

TEST_F(BugNoteWindowTest, PageFourRebuildsTheReportWithEachSelectedDomainOnce) {
    struct Case {
        std::vector<int> leftOut;
        std::vector<std::string> domains;
    };
    // The numbers are positions in the full list of the first case, counted from 0: leaving out 1
    // and 4 removes "DBMS" and "Internet". Item 0 does not appear, as it cannot be left out.
    const Case cases[] = {
        {{}, {"AppVer", "DBMS", "SysVer", "CPU", "Internet", "Locale"}},
        {{1, 4}, {"AppVer", "SysVer", "CPU", "Locale"}},
        {{1, 2, 3, 4, 5}, {"AppVer"}},
    };
    for (const Case& c : cases) {
        MakeWindow();
        Next();
        for (int item : c.leftOut) ToggleDomain(item);
        Next();
        Type("First title", "Body");
        // Cleared just before page 4 is entered, so that Calls covers this build alone. Comparing
        // the whole list then proves that each selected domain was collected once, in order, and
        // that the ones left out were not asked at all.
        collected.Calls.clear();
        Next();
        EXPECT_EQ(ReportDomains(), c.domains);
        EXPECT_EQ(collected.Calls, c.domains);
        // Back and forward again: the report is built anew from the current inputs.
        Back();
        Type("Second title", "Other body\r\nsecond line");
        PickType(4);
        collected.Calls.clear();
        Next();
        EXPECT_EQ(ReportDomains(), c.domains);
        EXPECT_EQ(collected.Calls, c.domains);
        const TFeedbackReport& report = *form->Report();
        EXPECT_EQ(report.Subject, "Second title");
        // The memo's text ends each line with CR LF, the last one included, so the body has a line
        // break more than what was typed.
        EXPECT_EQ(report.Body, "Other body\r\nsecond line\r\n");
        EXPECT_EQ(report.FeedbackType, fdtFuncOrder);
        // Type 4 is not an error kind, so picking it cleared the repeatable mark that was set at
        // show and the report gets no flags.
        EXPECT_EQ(report.BugFlagList()->Count(), 0);
        delete form;
    }
}

TEST_F(BugNoteWindowTest, TheReportIsBuiltUnderTheHourglassWithTheChosenFlags) {
    MakeWindow();
    Next();
    Next();
    Type("T", "D");
    PickType(3);
    // Must come after the type is picked, since picking replaces the marks. The report then has
    // two flags: the repeatable one, set by the error type, and this one.
    form->chkLogIncluded->SetChecked(true);
    Next();
    // Without a recorded cursor the loop below would check nothing and pass, so an empty list
    // stops the test.
    ASSERT_FALSE(collected.Cursors.empty());
    for (int cursor : collected.Cursors) EXPECT_EQ(cursor, crHourGlass);
    EXPECT_EQ(ScreenCursor(), crDefault);
    const TFeedbackReport& report = *form->Report();
    EXPECT_EQ(report.FeedbackType, fdtCriticalError);
    ASSERT_EQ(report.BugFlagList()->Count(), 2);
    EXPECT_EQ(report.BugFlagList()->Strings(0), "bfRepeatable");
    EXPECT_EQ(report.BugFlagList()->Strings(1), "bfLogIncluded");
}

TEST_F(BugNoteWindowTest, TheMemoAndTheClipboardHoldTheReportsText) {
    MakeWindow();
    // A known other text beforehand, so that the comparison further down can succeed only if
    // entering page 4 has filled the clipboard.
    ClipboardSetText("something else");
    ToLastPage();
    const std::string text = form->Report()->SaveToText();
    EXPECT_NE(text.find("Crash on start"), std::string::npos);
    EXPECT_EQ(form->memReport->Text(), text);
    EXPECT_EQ(ClipboardText(), text);
    EXPECT_TRUE(Assist().CustomButton()->Enabled());
    EXPECT_EQ(Assist().NextButton()->Caption(), "Send");
    // Back to page 3 the report cannot be saved.
    Back();
    EXPECT_FALSE(Assist().CustomButton()->Enabled());
}

TEST_F(BugNoteWindowTest, SendOpensTheMailtoLinkAndFinishes) {
    MakeWindow();
    ToLastPage();
    const std::string rid = form->Report()->RID;
    Next();
    // The subject carries the identifier and the body only asks the user to paste. With the
    // identifier 1A2B3 the link continues after the address as ?subject=Orbanel,RID=1A2B3&body=
    // and the encoded sentence; the report itself travels on the clipboard.
    EXPECT_EQ(opened.Targets,
              std::vector<std::string>{"mailto:" + builder.GetBugsAddress() +
                                       "?subject=Orbanel,RID=" + rid + "&body=" + kPasteLinkBody});
    EXPECT_TRUE(mail.HandOffs.empty());
    EXPECT_TRUE(messages.Shown.empty());

    // Finished: no second send, no way back, Save still there, Close ends it.
    EXPECT_TRUE(Assist().Finished());
    EXPECT_FALSE(Assist().NextButton()->Enabled());
    EXPECT_EQ(Assist().NextButton()->Caption(), "Send");
    EXPECT_FALSE(Assist().BackButton()->Enabled());
    EXPECT_EQ(Assist().CancelButton()->Caption(), "Close");
    EXPECT_TRUE(Assist().CancelButton()->Default());
    EXPECT_TRUE(Assist().CustomButton()->Enabled());
    // A second press on the disabled button; the target count staying at one shows that nothing is
    // sent twice.
    Next();
    EXPECT_EQ(opened.Targets.size(), 1u);
    fake->Click(FakeOf(*Assist().CancelButton()));
    EXPECT_FALSE(form->Showing());
}

TEST_F(BugNoteWindowTest, MapiSendFallsBackToTheLinkWhenTheUserAgrees) {
    struct Case {
        TMailHandOffResult result;
        int answer;
        bool asked;
        bool linkOpened;
    };
    // The answer matters only when the hand-off did not succeed. The link is then opened on OK and
    // not on Cancel, whatever the kind of failure.
    const Case cases[] = {
        {TMailHandOffResult::HandedOver, kIdOk, false, false},
        {TMailHandOffResult::LibraryMissing, kIdOk, true, true},
        {TMailHandOffResult::LibraryMissing, kIdCancel, true, false},
        {TMailHandOffResult::FunctionMissing, kIdOk, true, true},
        {TMailHandOffResult::CallFailed, kIdOk, true, true},
        {TMailHandOffResult::CallFailed, kIdCancel, true, false},
    };
    for (const Case& c : cases) {
        // The distance of the element from the start of the array gives the case number for the
        // messages. It works only because c is a reference into cases; a copy would have an
        // unrelated address.
        const int index = static_cast<int>(&c - cases);
        MakeWindow();
        ToLastPage();
        mail.HandOffs.clear();
        mail.Result = c.result;
        messages.Shown.clear();
        // Assigned rather than appended, because the first case shows no box and would otherwise
        // hand its unused answer on to the second.
        messages.Answers = {c.answer};
        opened.Targets.clear();
        form->chkUseMAPI->SetChecked(true);
        Next();

        ASSERT_EQ(mail.HandOffs.size(), 1u) << index;
        const TMailHandOffMessage& sent = mail.HandOffs[0].Message;
        EXPECT_TRUE(mail.HandOffs[0].ShowDialog);
        ASSERT_EQ(sent.Recipients.size(), 1u);
        EXPECT_EQ(sent.Recipients[0].Class, TMailRecipientClass::To);
        EXPECT_EQ(sent.Recipients[0].Name, builder.GetBugsAddress());
        EXPECT_EQ(sent.Subject, "Orbanel,RID=" + form->Report()->RID);
        // Unlike the link, which holds only a request to paste, the hand-off to the mail program
        // carries the whole report as the message body.
        EXPECT_EQ(sent.Body, form->Report()->SaveToText());
        EXPECT_TRUE(sent.AttachmentPath.empty());

        if (c.asked) {
            ASSERT_EQ(messages.Shown.size(), 1u) << index;
            EXPECT_EQ(messages.Shown[0].Text,
                      "MAPI function call failed - do you want to send message using a default "
                      "function (mailto)?");
            EXPECT_EQ(messages.Shown[0].Caption, "Confirm");
            EXPECT_EQ(messages.Shown[0].Flags, kMbOkCancel | kMbIconQuestion);
        } else {
            EXPECT_TRUE(messages.Shown.empty()) << index;
        }
        const std::vector<std::string> link{"mailto:" + builder.GetBugsAddress() +
                                            "?subject=Orbanel,RID=" + form->Report()->RID +
                                            "&body=" + kPasteLinkBody};
        EXPECT_EQ(opened.Targets, c.linkOpened ? link : std::vector<std::string>{}) << index;
        // Holds for each case, also where the user declined the link: Send completes the wizard
        // even if no message was opened.
        EXPECT_TRUE(Assist().Finished()) << index;
        delete form;
    }
}

class BugNoteSaveTest : public BugNoteWindowTest {
protected:
    // Saves through the dialog answered with Chosen (none for Cancel); answers the preview
    // question with Answer.
    void SaveAs(std::optional<std::string> chosen, int answer = kIdNo) {
        // Lives until this helper returns, so the answer holds for one save only. The file name is
        // noted as the window proposed it, before the extension is added, and stays from the
        // previous call if the dialog does not come up.
        TSaveDialogOverride dialog([this, chosen](const TSaveDialog& shown) {
            proposed = shown.FileName;
            return chosen;
        });
        messages.Shown.clear();
        messages.Answers = {answer};
        opened.Targets.clear();
        Save();
    }
    // The memo's text with CR LF after every line, as the saved file must hold it.
    std::string MemoFileText() const {
        std::string text;
        const TStringList& lines = form->memReport->Lines();
        for (int i = 0; i < lines.Count(); ++i) text += lines[i] + "\r\n";
        return text;
    }

    TTempFolder folder;
    std::string proposed;
};

TEST_F(BugNoteSaveTest, SavesTheReportAndOffersThePreview) {
    struct Case {
        int answer;
        bool previewed;
    };
    for (const Case& c : {Case{kIdYes, true}, Case{kIdNo, false}}) {
        MakeWindow();
        ToLastPage();
        // The answer is part of the name, so the second round writes a file of its own and cannot
        // pass on what the first one left.
        const std::string name = folder / ("report" + std::to_string(c.answer) + ".xml");
        SaveAs(name, c.answer);
        EXPECT_EQ(proposed, "rid_" + form->Report()->RID);
        // The file is compared with the memo and then with the report, so that what the user sees,
        // what is saved and what the report object gives are shown to be one text, byte for byte.
        EXPECT_EQ(ReadFile(name), MemoFileText());
        EXPECT_EQ(ReadFile(name), form->Report()->SaveToText());
        ASSERT_EQ(messages.Shown.size(), 1u);
        EXPECT_EQ(messages.Shown[0].Text,
                  "Do you want to preview the report with the default browser?");
        EXPECT_EQ(messages.Shown[0].Caption, "Question");
        EXPECT_EQ(messages.Shown[0].Flags, kMbYesNo | kMbIconQuestion);
        EXPECT_EQ(opened.Targets,
                  c.previewed ? std::vector<std::string>{name} : std::vector<std::string>{});
        delete form;
    }
}

TEST_F(BugNoteSaveTest, TheDialogCompletesTheProposedNameWithTheXmlExtension) {
    MakeWindow();
    ToLastPage();
    const std::string rid = form->Report()->RID;
    // Answers with the proposed name unchanged inside the test's folder, that is without an
    // extension. Since the file is then found under the name with ".xml", the extension is added
    // after this function has answered.
    TSaveDialogOverride dialog([&](const TSaveDialog& shown) {
        return std::optional<std::string>(folder / shown.FileName);
    });
    Save();
    EXPECT_EQ(ReadFile(folder / ("rid_" + rid + ".xml")), MemoFileText());
    EXPECT_EQ(form->sdSaveReport->Title, "Save report");
    EXPECT_TRUE(form->sdSaveReport->HasOption(ofOverwritePrompt));
}

TEST_F(BugNoteSaveTest, CancellingTheDialogWritesNothingAndAsksNothing) {
    MakeWindow();
    ToLastPage();
    SaveAs(std::nullopt);
    EXPECT_TRUE(folder.Names().empty());
    EXPECT_TRUE(messages.Shown.empty());
    EXPECT_TRUE(opened.Targets.empty());
}

TEST_F(BugNoteSaveTest, AnExistingFileIsReplacedByACompleteNewOne) {
    MakeWindow();
    ToLastPage();
    const std::string name = folder / "report.xml";
    const std::string keeper = folder / "keeper";
    WriteFile(name, std::string(100000, 'o'));
    // A second name for the old file: a file overwritten in place would change under it too.
    fs::create_hard_link(name, keeper);
    SaveAs(name);
    EXPECT_EQ(ReadFile(name), MemoFileText());
    // The second link still leads to the old content, which means that the save put a new file in
    // place of the name rather than writing into the old file.
    EXPECT_EQ(ReadFile(keeper), std::string(100000, 'o'));
    std::vector<std::string> names = folder.Names();
    std::sort(names.begin(), names.end());
    // The two names and nothing else: a helper file that the save may have written on its way must
    // not remain in the folder.
    EXPECT_EQ(names, (std::vector<std::string>{"keeper", "report.xml"}));
}

TEST_F(BugNoteSaveTest, AFileThatCannotBeWrittenShowsTheErrorAndNoQuestion) {
    MakeWindow();
    ToLastPage();
    WriteFile(folder / "plain", "a file, not a folder");
    // Two ways for the target's folder to be unusable: it does not exist, or the name in its place
    // belongs to an ordinary file.
    const std::string targets[] = {folder / "missing/report.xml", folder / "plain/report.xml"};
    for (const std::string& target : targets) {
        SaveAs(target, kIdYes);
        ASSERT_EQ(messages.Shown.size(), 1u) << target;
        // Only the beginning is compared, because the words after the quoted name may differ from
        // one system to the next.
        EXPECT_EQ(messages.Shown[0].Text.rfind("Cannot create file \"" + target + "\"", 0), 0u)
            << messages.Shown[0].Text;
        EXPECT_EQ(messages.Shown[0].Flags, kMbOk | kMbIconError);
        EXPECT_TRUE(opened.Targets.empty());
    }
    EXPECT_EQ(ReadFile(folder / "plain"), "a file, not a folder");
    // The failed saves must leave neither a partial file nor a new folder. With a single name
    // expected there is no need to sort.
    std::vector<std::string> names = folder.Names();
    EXPECT_EQ(names, std::vector<std::string>{"plain"});
    // The window goes on: the next save works.
    SaveAs(folder / "report.xml");
    EXPECT_EQ(ReadFile(folder / "report.xml"), MemoFileText());
}

TEST_F(BugNoteSaveTest, SaveAfterSendingWritesTheSameReport) {
    MakeWindow();
    ToLastPage();
    Next();
    ASSERT_TRUE(Assist().Finished());
    SaveAs(folder / "after.xml");
    EXPECT_EQ(ReadFile(folder / "after.xml"), MemoFileText());
}

TEST_F(BugNoteWindowTest, AFailingBuildShowsItsErrorOnceAndTheWindowStaysUsable) {
    MakeWindow();
    Next();
    Next();
    Type("T", "D");
    ClipboardSetText("before");
    // Set after page 3 is filled in, so the error comes from the build that the next press of Next
    // starts. The build has to fail before the memo and the clipboard are touched: both are
    // checked for their old content, and the wizard has to remain on page 3.
    collected.Fail = true;
    Next();
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"the probe crashed"});
    EXPECT_EQ(ScreenCursor(), crDefault);
    EXPECT_TRUE(form->memReport->Text().empty());
    EXPECT_EQ(ClipboardText(), "before");
    EXPECT_EQ(PageIndex(), 2);
    EXPECT_TRUE(Assist().NextButton()->Enabled());

    collected.Fail = false;
    Next();
    EXPECT_EQ(PageIndex(), 3);
    EXPECT_EQ(ClipboardText(), form->Report()->SaveToText());
    // Still the one message of the failed attempt; the successful build added none.
    EXPECT_EQ(messages.Shown.size(), 1u);
}

TEST_F(BugNoteWindowTest, TranslatedTextsKeepTheirPlaceholdersUntilTheyAreFilled) {
    TdmLangDict& languages = app.CreateForm<TdmLangDict>();
    TXlDictionary& dictionary = *languages.XlDictionary1;
    // Each line pairs an original text with its translation. A prefix before # limits the entry to
    // one component, as memIntro here, while an entry without it, such as "Next", serves wherever
    // that text appears.
    TStringList data;
    for (const char* line :
         {"\"memIntro#The report will be generated in the form of e-mail message which can be "
          "sent to the producer of %AppShortName%.\",\"Raport dla %AppShortName%.\"",
          "\"memFinalNotes#The report below should be sent by e-mail.\",\"Adres: "
          "%BugsAddress%\"",
          "\"Next\",\"Dalej\"", "\"Database version\",\"Wersja bazy\"",
          "\"Information\",\"Informacja\""})
        data.Add(line);
    dictionary.SetLangID("PL");
    dictionary.SetLangData(data);
    // The dictionary is complete before the window is made, so the window comes up translated. Its
    // texts have to be looked up while they still hold %AppShortName%, since a filled text would
    // no longer match the key; the translation "Raport dla %AppShortName%." then becomes "Raport
    // dla Orbanel.".
    dictionary.Load();
    MakeWindow();
    EXPECT_EQ(form->memIntro->Lines()[1], "Raport dla Orbanel.");
    EXPECT_EQ(form->memFinalNotes->Lines()[0], "Adres: " + builder.GetBugsAddress());
    // The first line has no entry in the dictionary, so it keeps its English text; a memo is
    // translated line by line.
    EXPECT_EQ(form->memIntro->Lines()[0],
              "This wizard will help you to send information about bug or suggestion.");
    EXPECT_EQ(Assist().NextButton()->Caption(), "Dalej");
    EXPECT_EQ(Assist().CustomStrings()[3], "Dalej");
    EXPECT_EQ(form->chgEnvOptions->Items()[1], "Wersja bazy");
    EXPECT_EQ(form->chgEnvOptions->ItemBox(1).Caption(), "Wersja bazy");
    EXPECT_EQ(form->comFeedbackType->Items()[0], "Informacja");
    EXPECT_EQ(PageIndex(), 0);
}

class BugNotePersonalTest : public BugNoteSaveTest {
protected:
    // The members user and home are declared further down but are already set when this body runs.
    // The lines are chosen to meet each kind of detail: a computer name, a bare user name, a path
    // below the home folder and a user name in the middle of another path.
    BugNotePersonalTest() {
        collected.Lines = {"ComputerName=HOST-7", "CurrentUser=" + user,
                           "TempPath=" + home + "/tmp/", "DBPath=/srv/" + user + "/orb.fdb"};
    }
    // From page 1 or 2 to page 4, with the personal details hidden as Hide says.
    void ToLastPageHiding(bool hide) {
        if (PageIndex() == 0) Next();
        ASSERT_EQ(PageIndex(), 1);
        // A click flips the box, so it is made only if the box does not already stand as wanted.
        // This lets a test call the helper again after going back.
        if (form->chkHidePersonal->Checked() != hide)
            fake->Click(FakeOf(*form->chkHidePersonal));
        ASSERT_EQ(form->chkHidePersonal->Checked(), hide);
        Next();
        // The same names that the collected lines hold are put into the user's own words, so that
        // tests can see these left alone while the domains are changed.
        Type("Crash for " + user, "On HOST-7 in " + home + "\r\n");
        Next();
        ASSERT_EQ(PageIndex(), 3);
    }
    // Reads the salt through the same function and folder as the product settings. The tokens
    // computed by a test match those in the report only because the salt is kept there from one
    // load to the next.
    std::string Salt() const { return LoadPersonalSalt(ProductSettingsFolder()).Value; }
    // Text of a report document with this user's details hidden.
    std::string Filtered(const std::string& text) const {
        // Reads the document back into a report, hides the details in it and writes it out again.
        // This gives the expected hidden text without using the window, from the plain text that
        // the window showed before.
        TFeedbackReport report;
        EXPECT_TRUE(LoadReportDocument(text, report));
        TPersonalDetailsFilter(CurrentPersonalDetails(), Salt()).Apply(report);
        return report.SaveToText();
    }
    std::vector<std::string> ShownItems() const {
        std::vector<std::string> items;
        const TStringList& lines = *form->Report()->Domain(0).Items();
        for (int i = 1; i < lines.Count(); ++i) items.push_back(lines[i]);
        return items;
    }
    std::string KeptFile() const {
        // The name of the first copy kept under an identifier. A further report with the same
        // identifier gets a numbered name, which this function does not give.
        return userFolders.Root / ("data/Orbanel/Reports/rid_" + form->Report()->RID + ".xml");
    }

    // The initialisers run after the base fixture is built, when the home variable already leads
    // into the temporary folder, so home is the test's own folder and not the real one.
    const std::string user = CurrentUserName();
    const std::string home = UserHomeFolder();
};

TEST_F(BugNotePersonalTest, TheCheckedBoxHidesTheNamesInTheShownReport) {
    // The rest of the test compares tokens for this folder, so it stops here if the redirection
    // did not take effect.
    ASSERT_EQ(home, userFolders.Root / "home");
    MakeWindow();
    ToLastPageHiding(false);
    const std::string plain = form->memReport->Text();
    EXPECT_EQ(ShownItems(), collected.Lines);

    // Two steps back lead from page 4 to page 2, where the box is. Going forward again rebuilds
    // the report, so the change of the box takes effect.
    Back();
    Back();
    ToLastPageHiding(true);
    const std::string hidden = form->memReport->Text();
    const std::string userToken = PersonalToken("user", user, Salt());
    // The user name is replaced by the same token alone and inside the path of the database, while
    // the home folder has a token of its own that takes in the whole folder, leaving "/tmp/" after
    // it.
    EXPECT_EQ(ShownItems(), (std::vector<std::string>{
                                "ComputerName=" + PersonalToken("computer", "HOST-7", Salt()),
                                "CurrentUser=" + userToken,
                                "TempPath=" + UserHomeFolderToken() + "/tmp/",
                                "DBPath=/srv/" + userToken + "/orb.fdb"}));
    EXPECT_EQ(hidden, Filtered(plain));
    EXPECT_EQ(hidden, form->Report()->SaveToText());
    EXPECT_EQ(ClipboardText(), hidden);
    // The user's own words stay as typed.
    EXPECT_EQ(form->Report()->Subject, "Crash for " + user);
    EXPECT_EQ(form->Report()->Body, "On HOST-7 in " + home + "\r\n");
    // The salt is kept in the settings folder, and the next build gives the same tokens.
    EXPECT_TRUE(fs::exists(userFolders.Root / "config/Orbanel/report-salt"));
    // One step back and forward builds the report again. The same text shows that the salt was
    // reused, as a new one would give other tokens.
    Back();
    Next();
    EXPECT_EQ(form->memReport->Text(), hidden);
    // Unchecked again, the report is as the builder made it.
    Back();
    Back();
    ToLastPageHiding(false);
    EXPECT_EQ(form->memReport->Text(), plain);
}

TEST_F(BugNotePersonalTest, SaveAndBothSendRoutesTakeTheHiddenText) {
    for (bool mapi : {false, true}) {
        MakeWindow();
        ToLastPageHiding(true);
        const std::string hidden = form->memReport->Text();
        SaveAs(folder / "hidden.xml");
        // The file keeps its name in both rounds, so the second save replaces the first one's
        // file. Each window has its own hidden text to compare it with.
        EXPECT_EQ(ReadFile(folder / "hidden.xml"), hidden);
        mail.HandOffs.clear();
        form->chkUseMAPI->SetChecked(mapi);
        Next();
        EXPECT_EQ(ReadFile(KeptFile()), hidden) << mapi;
        if (mapi) {
            ASSERT_EQ(mail.HandOffs.size(), 1u);
            EXPECT_EQ(mail.HandOffs[0].Message.Body, hidden);
        }
        delete form;
    }
}

TEST_F(BugNotePersonalTest, SendKeepsTheMemosTextBeforeHandingItOver) {
    struct Case {
        bool mapi;
        bool hide;
    };
    for (const Case& c : {Case{false, false}, Case{true, true}, Case{false, true}}) {
        MakeWindow();
        ToLastPageHiding(c.hide);
        const std::string shown = form->memReport->Text();
        // Filled by whichever route the window takes, with the content of the kept file at that
        // moment. If the copy were written only after the hand-off, the file would be missing then
        // and an empty text would be recorded.
        std::vector<std::string> atHandOff;
        // These two overrides take the place of the fixture's recorders for one round. They refer
        // to locals of the loop body and are destroyed with them.
        TShellOpenerOverride opener([&](const std::string&, TWindowHandle) {
            atHandOff.push_back(ReadFile(KeptFile()));
            TShellOpenResult result;
            result.Started = true;
            return result;
        });
        TMailHandOffOverride mapi([&](const TMailHandOffMessage&, bool, TWindowHandle) {
            atHandOff.push_back(ReadFile(KeptFile()));
            return TMailHandOffResult::HandedOver;
        });
        messages.Shown.clear();
        form->chkUseMAPI->SetChecked(c.mapi);
        Next();
        // Exactly one entry, so only the chosen route was used, and its content equals what the
        // memo showed before Send.
        EXPECT_EQ(atHandOff, std::vector<std::string>{shown}) << c.mapi << c.hide;
        EXPECT_TRUE(messages.Shown.empty());
        EXPECT_TRUE(Assist().Finished());
        delete form;
    }
    // One file per report, named after its identifier.
    int files = 0;
    // Each entry adds 1 when its name begins with "rid_" and its extension is ".xml", and 0
    // otherwise; comparison and && bind tighter than +=, so the whole condition is what is added.
    for (const auto& entry : fs::directory_iterator(userFolders.Root / "data/Orbanel/Reports"))
        files += entry.path().filename().string().rfind("rid_", 0) == 0 &&
                 entry.path().extension() == ".xml";
    EXPECT_EQ(files, 3);
}

TEST_F(BugNotePersonalTest, AReportFolderThatCannotBeWrittenGivesOneErrorAndTheSendGoesOn) {
    WriteFile(folder / "plain", "a file, not a folder");
    // Sends the data folder to an ordinary file, below which no folder can be made. The fixture
    // has already redirected the variable; this object restores that value when the test ends.
    TScopedEnv data(kDataVariable, folder / "plain");
    for (bool mapi : {false, true}) {
        MakeWindow();
        ToLastPageHiding(false);
        messages.Shown.clear();
        opened.Targets.clear();
        mail.HandOffs.clear();
        form->chkUseMAPI->SetChecked(mapi);
        Next();
        ASSERT_EQ(messages.Shown.size(), 1u) << mapi;
        const std::string separator(1, PathDelimiter());
        // Built by hand with the system's separator, because the expected message must show the
        // path exactly as the program joins it. The division is evaluated first and the remaining
        // parts are appended as text.
        const std::string kept = folder / "plain" + separator + "Orbanel" + separator +
                                 "Reports" + separator + "rid_" + form->Report()->RID + ".xml";
        EXPECT_EQ(messages.Shown[0].Text.rfind(
                      "Cannot keep a copy of the sent report in \"" + kept + "\". ", 0),
                  0u)
            << messages.Shown[0].Text;
        EXPECT_EQ(messages.Shown[0].Caption, "Error");
        EXPECT_EQ(messages.Shown[0].Flags, kMbOk | kMbIconError);
        // The chosen route was used once and the other one not at all, although no copy could be
        // kept.
        EXPECT_EQ(mail.HandOffs.size(), mapi ? 1u : 0u);
        EXPECT_EQ(opened.Targets.size(), mapi ? 0u : 1u);
        EXPECT_TRUE(Assist().Finished());
        delete form;
    }
    EXPECT_EQ(ReadFile(folder / "plain"), "a file, not a folder");
}

TEST_F(BugNoteWindowTest, TheHideBoxIsTranslatedLikeTheOtherPageTwoControls) {
    TdmOrbCaptions& captions = app.CreateForm<TdmOrbCaptions>();
    TdmLangDict& languages = app.CreateForm<TdmLangDict>();
    TXlDictionary& dictionary = *languages.XlDictionary1;
    dictionary.SetLangID("PL");
    // The data come from the captions module that the program itself carries, so this test covers
    // the built-in Polish entries and not lines of its own.
    dictionary.SetLangData(captions.KvStrHolder1->StrData());
    dictionary.Load();
    MakeWindow();
    EXPECT_EQ(form->chkHidePersonal->Caption(), "Ukryj dane osobowe");
    EXPECT_EQ(form->chkHidePersonal->Caption(),
              "Ukryj dane osobowe");
    // The expected text is in the 8-bit code page, where the byte BF is the letter ż of
    // Windows-1250. The hexadecimal escape ends before the y, which is not a hexadecimal digit.
    EXPECT_EQ(form->chkHidePersonal->Hint().rfind("Nazwa u\xBFytkownika, nazwa komputera", 0), 0u)
        << form->chkHidePersonal->Hint();
    EXPECT_FALSE(form->chkHidePersonal->Checked());
    EXPECT_EQ(form->chgEnvOptions->Items()[1], "Wersja bazy danych");
}

TEST_F(BugNotePersonalTest, EveryKeptCopySaysWhatBecameOfItAndNoneIsReplaced) {
    struct Case {
        bool mapi;
        TMailHandOffResult result;
        int answer;
        const char* delivery;
    };
    // The last column records the route, not the user's success: only a hand-off that the mail
    // program took counts as "handed to the mail program". A failed call leaves "shown and
    // copied", both when the user declines the link and when it is opened.
    const Case cases[] = {
        {false, TMailHandOffResult::HandedOver, kIdOk, "shown and copied"},
        {true, TMailHandOffResult::HandedOver, kIdOk, "handed to the mail program"},
        {true, TMailHandOffResult::CallFailed, kIdCancel, "shown and copied"},
        {true, TMailHandOffResult::LibraryMissing, kIdOk, "shown and copied"},
    };
    std::vector<std::string> copies;
    for (const Case& c : cases) {
        MakeWindow();
        // Every window makes its report under the same identifier.
        form->edReportID->SetText("1A2B3");
        ToLastPageHiding(false);
        // Nothing has been kept yet, so the field must stay hidden until Send has written the
        // copy.
        EXPECT_FALSE(form->edKeptCopy->Visible());
        mail.Result = c.result;
        messages.Answers = {c.answer};
        form->chkUseMAPI->SetChecked(c.mapi);
        Next();
        const std::string kept = form->KeptCopy();
        ASSERT_FALSE(kept.empty());
        EXPECT_EQ(ReadFile(kept), form->memReport->Text());
        // The delivery is kept apart from the report's own text, which is why the file can equal
        // the memo and still be told from the others.
        EXPECT_EQ(KeptDeliveryOf(kept), c.delivery) << c.mapi << static_cast<int>(c.result);
        // The finished page says where the copy is, in a field the user can select from.
        EXPECT_TRUE(form->edKeptCopy->Visible());
        EXPECT_TRUE(form->labKeptCopy->Visible());
        EXPECT_EQ(form->edKeptCopy->Text(), kept);
        copies.push_back(kept);
        delete form;
    }
    auto copy = [&](const char* name) {
        return (fs::path(userFolders.Root / "data") / "Orbanel" / "Reports" / name).string();
    };
    // The four windows share one identifier, so the first copy gets the plain name and the
    // following ones -2, -3 and -4. No number 1 occurs, and each earlier file stays as it was.
    EXPECT_EQ(copies, (std::vector<std::string>{copy("rid_1A2B3.xml"), copy("rid_1A2B3-2.xml"),
                                                copy("rid_1A2B3-3.xml"), copy("rid_1A2B3-4.xml")}));
}

TEST_F(BugNotePersonalTest, TheMailProgramIsWaitedForUnderTheHourglass) {
    MakeWindow();
    ToLastPageHiding(false);
    // The cursor is read while the hand-off runs, the only moment at which the hourglass can be
    // seen. A single entry also shows that the mail program was called once.
    std::vector<int> cursors;
    TMailHandOffOverride mapi([&](const TMailHandOffMessage&, bool, TWindowHandle) {
        cursors.push_back(ScreenCursor());
        return TMailHandOffResult::HandedOver;
    });
    form->chkUseMAPI->SetChecked(true);
    Next();
    EXPECT_EQ(cursors, std::vector<int>{crHourGlass});
    EXPECT_EQ(ScreenCursor(), crDefault);
}

// A long description makes a report the mailto: link of the desktop's mail opener cannot carry.
TEST_F(BugNotePersonalTest, ALargeReportReachesTheMailProgramAsTheKeptCopyAttached) {
    if (!kLinuxDesktop) GTEST_SKIP() << "the length limit is xdg-email's";
    for (const std::size_t size : {std::size_t(200'000), std::size_t(1'000'000)}) {
        TStandInMailer mailer;
        TMailHandOffOverride system(SystemMailHandOff);
        MakeWindow();
        ToLastPageHiding(false);
        // The helper has typed a short description and built a report from it. The long one is put
        // in on page 3, and Next builds the report again.
        Back();
        // Grown by whole lines until it reaches the size, so it exceeds it by less than one line.
        // The line holds <, >, quotation marks, & and %, which need escaping in XML or in a link
        // and must survive the way into the kept copy.
        std::string description;
        while (description.size() < size) description += "A pasted log line <with> \"marks\" & 50%\r\n";
        form->memDesc->SetText(description);
        Next();
        ASSERT_GT(form->memReport->Text().size(), size);
        messages.Shown.clear();
        form->chkUseMAPI->SetChecked(true);
        Next();
        EXPECT_TRUE(messages.Shown.empty()) << size;
        // The attachment has to be the copy the window kept, so the path is taken from the window
        // and compared with what the mailer was given.
        const std::string kept = form->KeptCopy();
        EXPECT_EQ(mailer.Field("attach"), kept) << size;
        EXPECT_EQ(mailer.Field("body"), "The report is too large for the message body and is "
                                        "attached as \"" + fs::path(kept).filename().string() +
                                        "\".");
        EXPECT_EQ(ReadFile(kept), form->memReport->Text());
        EXPECT_EQ(KeptDeliveryOf(kept), "handed to the mail program");
        delete form;
    }
    // A small report still goes as the body.
    TStandInMailer mailer;
    TMailHandOffOverride system(SystemMailHandOff);
    MakeWindow();
    ToLastPageHiding(false);
    form->chkUseMAPI->SetChecked(true);
    // Taken just before Send, because only discards made during the hand-off are of interest; the
    // later check asks for more than this number and not for an exact one.
    const int discarded = fake->Discards;
    Next();
    const std::string report = form->memReport->Text();
    // The body arrives without the report's last CR LF, so two characters are cut from the
    // expected text. Nothing else may differ.
    EXPECT_EQ(mailer.Field("body"), report.substr(0, report.size() - 2));
    EXPECT_EQ(mailer.Field("attach"), std::nullopt);
    // Clicks and keys made while the mail program was being started are not acted on late.
    EXPECT_GT(fake->Discards, discarded);
}

TEST_F(BugNoteWindowTest, PageFourSaysWhichTypedCharactersTheReportCannotKeep) {
    // Stays in force until the test ends, since the text is turned into 8 bits when it is typed
    // and again when the window compares what was lost.
    TAnsiCodePageOverride polish(1250);
    MakeWindow();
    Next();
    Next();
    TFakeNative& title = FakeOf(*form->edShortSubject);
    TFakeNative& description = FakeOf(*form->memDesc);
    // Polish letters are kept; Cyrillic, Chinese and an emoji are not. A typed "?" is no loss.
    fake->TypeUnicode(title, "Zażółć? Привет");
    fake->TypeUnicode(description, "中文 😀 и ещё 😀");
    Next();
    ASSERT_EQ(PageIndex(), 3);
    // The four Polish letters have one byte each in code page 1250. The first question mark was
    // typed by the user; the six after the space stand for the six Cyrillic letters.
    EXPECT_EQ(form->Report()->Subject, "Za\xBF\xF3\xB3\xE6? ??????");
    // The count takes every lost character, the list each one once, in order of appearance. Six
    // letters in the title, two Chinese characters, four Cyrillic letters and the emoji twice make
    // 14. Only 11 codes are listed, as и and е already occurred in the title and the emoji is
    // repeated. An emoji counts as one character although UTF-16 needs two units for it.
    EXPECT_EQ(form->labUnkeptChars->Caption(),
              "14 character(s) of the title or description cannot be kept in the report and "
              "became \"?\": U+041F, U+0440, U+0438, U+0432, U+0435, U+0442, U+4E2D, U+6587, "
              "U+1F600, U+0449, U+0451. Go back to rephrase them.");
    // Rephrased, the line goes.
    Back();
    fake->TypeUnicode(title, "Zażółć?");
    fake->TypeUnicode(description, "Opis");
    Next();
    EXPECT_EQ(form->labUnkeptChars->Caption(), "");
}

// The save dialog as the user answers it: Chosen typed in; true when the window asked the
// dialog to confirm replacing and the file existed, so the user was asked.
bool SaveThroughTheDialog(TFakeBackEnd& fake, TLMDAssist& assist, const std::string& chosen) {
    bool replaceAsked = false;
    // Runs before the file is written, so the existence test sees the state in which the user
    // would be asked. The function refers to a local and to the parameter of this helper.
    fake.SaveAnswer = [&](const TSaveDialogRequest& request) -> std::optional<std::string> {
        replaceAsked = request.OverwritePrompt && fs::exists(chosen);
        return chosen;
    };
    fake.Click(FakeOf(*assist.CustomButton()));
    // Removed before returning, because the function refers to variables that end with this call;
    // a later dialog would otherwise use them.
    fake.SaveAnswer = nullptr;
    return replaceAsked;
}

TEST_F(BugNoteSaveTest, NamesBeyondAsciiReachTheFileSystemAndThePreviewAsChosen) {
    if (!kLinuxDesktop) GTEST_SKIP() << "host paths are UTF-8 on Linux only";
    // "Téléchargements" and "raport_zażółć.xml", "raport_zaźóść.xml" in UTF-8, as the host
    // names files: é is in code page 1252, the Polish letters only partly.
    const std::string downloads = folder / "T\xC3\xA9l\xC3\xA9" "chargements";
    fs::create_directory(downloads);
    const std::string first = downloads + "/raport_za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87.xml";
    const std::string second = downloads + "/raport_za\xC5\xBA\xC3\xB3\xC5\x9B\xC4\x87.xml";
    for (const unsigned codePage : {1250u, 1252u}) {
        TAnsiCodePageOverride inUse(codePage);
        MakeWindow();
        ToLastPage();
        // The first save answers Yes to the preview question, so that the opener receives the name
        // too; the later saves answer No and leave the recorded target as it is.
        messages.Answers = {kIdYes};
        opened.Targets.clear();
        EXPECT_FALSE(SaveThroughTheDialog(*fake, Assist(), first)) << codePage;
        EXPECT_EQ(ReadFile(first), MemoFileText()) << codePage;
        EXPECT_EQ(opened.Targets, std::vector<std::string>{first}) << codePage;
        messages.Answers = {kIdNo};
        EXPECT_FALSE(SaveThroughTheDialog(*fake, Assist(), second)) << codePage;
        // The same name again: the dialog asks before replacing.
        messages.Answers = {kIdNo};
        EXPECT_TRUE(SaveThroughTheDialog(*fake, Assist(), first)) << codePage;
        int files = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(downloads)) ++files;
        // Three saves but two files: the third one replaced the first file, and no helper file is
        // left in the folder.
        EXPECT_EQ(files, 2) << codePage;
        EXPECT_EQ(ReadFile(second), MemoFileText()) << codePage;
        delete form;
        // Both files are removed before the next code page is tried, since its first save expects
        // that the name does not exist.
        fs::remove(first);
        fs::remove(second);
    }
}

}  // namespace

namespace {

// One row of expectations: the name must match in full, the description only in its beginning, as
// descriptions can be long texts taken from the page.
struct TSpokenAs {
    const TControl* Control;
    const char* Name;
    const char* DescriptionStart;  // empty: no description
};

void ExpectSpokenAs(const std::vector<TSpokenAs>& table) {
    for (const TSpokenAs& row : table) {
        SCOPED_TRACE(row.Control->Name());
        EXPECT_EQ(FakeOf(*row.Control).AccessibleName, row.Name);
        EXPECT_TRUE(FakeOf(*row.Control).AccessibleDescription.starts_with(row.DescriptionStart))
            << FakeOf(*row.Control).AccessibleDescription;
        // Each text starts with the empty string, so the check above accepts any description for
        // such a row. This one makes an empty entry mean that there must be none.
        if (!*row.DescriptionStart) {
            EXPECT_EQ(FakeOf(*row.Control).AccessibleDescription, "");
        }
    }
}

}  // namespace

TEST_F(BugNoteWindowTest, EveryControlIsNamedByTheLabelBeforeItOrItsCaption) {
    MakeWindow();
    // Edits and memos have no caption, so their names come from a label; boxes and buttons use
    // their own captions. The item box is named by its own text but shares the beginning of its
    // description with the group it belongs to.
    ExpectSpokenAs({
        {form->edReportID, "Report identifier", ""},
        {form->edShortSubject, "Report title", ""},
        {form->memDesc, "Description", ""},
        {form->comFeedbackType, "Report type", ""},
        {form->memReport, "Report", ""},
        {form->chkRepeatableBug, "Error is repeatable", "Select this option if the error is repeatable"},
        {form->chkUseMAPI, "Use MAPI", ""},
        {form->chgEnvOptions, "Environment domains which will be reported", "Environment domains, which"},
        {&form->chgEnvOptions->ItemBox(1), "Database version", "Environment domains, which"},
        {form->LMDAssistPage1, "More information on producer's home page:", "This wizard will help you"},
        {form->LMDAssistPage2,
         "If you want to send a bug report the description of your environment can be helpful.",
         "If you want to send"},
        {Assist().NextButton(), "Next", ""},
    });
}

// The first page is described by the intro as shown, its placeholder filled when the window was
// first shown; the links are named by the captions deciphered then.
TEST_F(BugNoteWindowTest, TheFirstPageIsDescribedByTheIntroAsShown) {
    MakeWindow();
    const std::string description = FakeOf(*form->LMDAssistPage1).AccessibleDescription;
    // Compared with the memo's present text, so the description must have been taken after the
    // placeholders were filled and not from the stored definition.
    EXPECT_EQ(description, form->memIntro->Text());
    EXPECT_EQ(description.find("%AppShortName%"), std::string::npos) << description;
    EXPECT_EQ(FakeOf(*form->labCopyright).AccessibleName, form->labCopyright->Caption());
}

// What each control is, beyond its kind, and the label each name came from: the label a screen
// reader finds the control labelled by (on Windows, the label just before it in z-order). A
// hidden label names the hidden control it shows with.
TEST_F(BugNoteWindowTest, GroupsPagesAndLinksHaveTheirRolesAndLabelsTheirControls) {
    MakeWindow();
    const struct {
        const TControl* Control;
        TNativeRole Role;
    } roles[] = {
        {form, TNativeRole::Default},           {form->LMDAssistPage1, TNativeRole::Group},
        {form->LMDAssistPage3, TNativeRole::Group}, {form->chgEnvOptions, TNativeRole::Group},
        {form->labMainPage, TNativeRole::Link}, {form->labSupport, TNativeRole::Link},
        {form->labCopyright, TNativeRole::Default}, {form->edShortSubject, TNativeRole::Default},
        {&Assist(), TNativeRole::Default},
    };
    for (const auto& row : roles) {
        SCOPED_TRACE(row.Control->Name());
        EXPECT_EQ(FakeOf(*row.Control).AccessibleRole, row.Role);
    }
    const struct {
        const TControl* Label;
        const TControl* Control;
    } labels[] = {
        {form->Label1, form->edReportID},   {form->Label2, form->edShortSubject},
        {form->Label3, form->memDesc},      {form->Label4, form->comFeedbackType},
        {form->Label5, form->memReport},    {form->labKeptCopy, form->edKeptCopy},
    };
    for (const auto& row : labels) {
        SCOPED_TRACE(row.Label->Name());
        // Compares the native objects themselves, not names: the label has to point to the very
        // control it describes, since two controls could carry the same text.
        EXPECT_EQ(FakeOf(*row.Label).LabelFor, row.Control->Native());
    }
    EXPECT_EQ(FakeOf(*form->edKeptCopy).AccessibleName, "Kept copy:");
    EXPECT_EQ(FakeOf(*form->Label7).LabelFor, nullptr) << "the links carry their own captions";
}

TEST_F(BugNoteWindowTest, TranslatedCaptionsRenameTheirControls) {
    TdmLangDict& languages = app.CreateForm<TdmLangDict>();
    TXlDictionary& dictionary = *languages.XlDictionary1;
    TStringList data;
    // Neither entry is tied to a component. The first translates the label, and the edit beside it
    // must follow because it borrows its name from that label; the second translates the caption
    // that the box is named by itself.
    for (const char* line : {"\"Report title\",\"Tytul raportu\"", "\"Use MAPI\",\"Uzyj MAPI\""})
        data.Add(line);
    dictionary.SetLangID("PL");
    dictionary.SetLangData(data);
    dictionary.Load();
    MakeWindow();
    ExpectSpokenAs({{form->edShortSubject, "Tytul raportu", ""}, {form->chkUseMAPI, "Uzyj MAPI", ""}});
}

namespace {

// The controls Tab visits from the focused one, N presses in a row.
std::vector<const TControl*> TabWalk(TFakeBackEnd& fake, TControl& form, int presses, bool back = false) {
    // Gathers the window and all controls below it with a stack of controls still to be visited.
    // The order does not matter, as the list serves only to find the control that belongs to the
    // focused native object.
    std::vector<TControl*> all;
    std::vector<TControl*> pending{&form};
    while (!pending.empty()) {
        TControl* control = pending.back();
        pending.pop_back();
        all.push_back(control);
        for (TControl* child : control->Controls()) pending.push_back(child);
    }
    std::vector<const TControl*> visited;
    for (int i = 0; i < presses; ++i) {
        // A real key press that moves the focus, so the walk changes the window: what a test does
        // next starts at the last control visited.
        fake.Press(TKey::Tab, back);
        // Stays null if the focus is on no control of this window, which then shows up as a
        // mismatch in the compared list instead of stopping the walk.
        const TControl* focused = nullptr;
        for (TControl* control : all)
            if (control->Native() == fake.Focused()) focused = control;
        visited.push_back(focused);
    }
    return visited;
}


// What every control's native object shows, by the control's place in the window ("" for
// controls that have no object yet), from the fake objects alone.
std::map<std::string, std::string> ShownStates(const TControl& window) {
    // The places of all native objects are gathered first and the states written in a second pass,
    // because a label or a parent may refer to a control that the walk reaches later.
    std::map<const INativeWidget*, std::string> places;
    std::vector<std::pair<std::string, const TControl*>> controls;
    // Held in a std::function because the lambda calls itself. A place is the chain of positions
    // and names from the window down, such as "window/0:" followed by the child's name; the
    // position keeps children of equal name apart.
    const std::function<void(const TControl&, const std::string&)> walk =
        [&](const TControl& control, const std::string& place) {
            controls.emplace_back(place, &control);
            const auto* held = dynamic_cast<const TDeferredNative*>(control.Native());
            // Only objects that exist are entered, under the address of the real object and not of
            // the deferred holder, since parents and labels refer to the real one.
            if (!held || held->IsMade()) places[&control.Native()->Made()] = place;
            for (size_t i = 0; i < control.Controls().size(); ++i)
                walk(*control.Controls()[i], place + "/" + std::to_string(i) + ":" +
                                                 control.Controls()[i]->Name());
        };
    walk(window, "window");
    std::map<std::string, std::string> states;
    for (const auto& [place, control] : controls) {
        const auto* held = dynamic_cast<const TDeferredNative*>(control->Native());
        if (held && !held->IsMade()) {
            states[place] = "";
            continue;
        }
        const auto& fake = static_cast<const TFakeNative&>(control->Native()->Made());
        // Turns a pointer into a place. Addresses differ between two windows, but the places
        // agree, and that is what makes the states of two windows comparable. A null pointer gives
        // "-".
        const auto placeOf = [&](const INativeWidget* native) {
            if (!native) return std::string("-");
            const auto found = places.find(native);
            return found == places.end() ? std::string("outside the window") : found->second;
        };
        // Each property goes into the text with its label, so a difference between two states can
        // be read from the failed comparison. A property added to the fake object is compared only
        // once it is written here as well.
        std::ostringstream state;
        state << "parent " << placeOf(fake.Parent()) << " bounds " << fake.Bounds.Left << ','
              << fake.Bounds.Top << ',' << fake.Bounds.Width << ',' << fake.Bounds.Height
              << " visible " << fake.Visible << " enabled " << fake.Enabled << " text ["
              << fake.Text_ << "] items " << fake.Items.size() << " index " << fake.Index
              << " checked " << fake.Checked_ << " readonly " << fake.ReadOnly << " wrap "
              << fake.WordWrap << " max " << fake.MaxLength << " bars " << fake.HorizontalBar
              << fake.VerticalBar << " default " << fake.Default << " font " << fake.Font.Name
              << '/' << fake.Font.PixelHeight << '/' << fake.Font.Style << " colours "
              << fake.Background << '/' << fake.TextColor << " cursor " << fake.Cursor
              << " hint [" << fake.Hint << "] " << fake.HintShown << " focusable "
              << fake.Focusable << " frame " << fake.Fixed << fake.Dialog << fake.Frameless
              << fake.ToolWindow << " limits " << fake.MinSize.Width << 'x'
              << fake.MinSize.Height << '-' << fake.MaxSize.Width << 'x' << fake.MaxSize.Height
              << " name [" << fake.AccessibleName << "] [" << fake.AccessibleDescription
              << "] role " << static_cast<int>(fake.AccessibleRole) << " label for "
              << placeOf(fake.LabelFor);
        for (const std::string& item : fake.Items) state << " [" << item << ']';
        states[place] = state.str();
    }
    return states;
}

// A back end that makes its objects only as they are first to be seen gets them, once seen,
// with exactly what a back end that makes them all at once shows, after a resize too; until
// then, the pages not turned to cost no object at all, and the window answers as before.
TEST_F(BugNoteWindowTest, ObjectsMadeWhenFirstSeenShowWhatObjectsMadeAtOnceShow) {
    // Used for both windows with the same steps, so that they end in the same state. Item 3 is
    // left out and type 0 is picked so that the compared controls also carry changes made after
    // their page was first seen or shortly before.
    const auto walkToPageFour = [this] {
        // Pages not shown yet are placed anew by the resize all the same.
        fake->ResizeWindow(FakeOf(*form), 800, 560);
        Next();
        ToggleDomain(3);
        Next();
        Type("Crash on start", "It crashes.\r\nEvery time.");
        PickType(0);
        Next();
        ASSERT_EQ(PageIndex(), 3);
    };
    MakeWindow();
    // Taken before the first page is turned; later only its size is used, to show that both ways
    // give the same number of controls.
    const std::map<std::string, std::string> atOnceFirst = ShownStates(*form);
    // The number of objects needed for one complete window, as the measure for the saving further
    // down.
    const size_t madeAtOnce = fake->Natives().size();
    walkToPageFour();
    const std::map<std::string, std::string> atOnce = ShownStates(*form);
    const std::string firstReport = form->memReport->Text();
    const std::string firstIdentifier = form->edReportID->Text();

    fake->MakesWhenShown = true;
    // The first window still exists and its objects are in the same list, so only the increase
    // from here on belongs to the second window.
    const size_t before = fake->Natives().size();
    MakeWindow();
    EXPECT_LT(fake->Natives().size() - before, madeAtOnce / 2);
    // Pages 2 to 4 wait, yet answer what they were given.
    EXPECT_EQ(form->comFeedbackType->ItemIndex(), 1);
    EXPECT_EQ(form->memFinalNotes->Lines().Count(), 8);
    const std::map<std::string, std::string> whenSeenFirst = ShownStates(*form);
    ASSERT_EQ(whenSeenFirst.size(), atOnceFirst.size());
    for (const auto& [place, state] : whenSeenFirst) {
        // Leaves pages 2 to 4 for the check: places on page 1 are visible and made, and places
        // without "Page" in them, such as the bar's buttons, belong to no page.
        if (place.find("LMDAssistPage1") != std::string::npos || place.find("Page") == std::string::npos)
            continue;
        EXPECT_EQ(state, "") << place;
    }
    walkToPageFour();
    std::map<std::string, std::string> whenSeen = ShownStates(*form);
    ASSERT_EQ(whenSeen.size(), atOnce.size());
    for (const auto& [place, state] : atOnce) {
        SCOPED_TRACE(place);
        // Looked up with at, which raises an error for a place that the second window does not
        // have. Together with the equal sizes this means that both windows have the same places.
        const std::string& late = whenSeen.at(place);
        if (late.empty()) {
            // Only what was never to be seen waits still: the hidden Help button and the kept
            // copy's line.
            EXPECT_NE(state.find("visible 0"), std::string::npos) << state;
            continue;
        }
        // The two reports differ only in their identifier and the time they were made.
        if (place.find("memReport") != std::string::npos ||
            place.find("edReportID") != std::string::npos)
            continue;
        EXPECT_EQ(late, state);
    }
    EXPECT_EQ(form->memReport->Text().empty(), firstReport.empty());
    // The identifiers are made separately for each window, so only their length can be compared.
    EXPECT_EQ(form->edReportID->Text().size(), firstIdentifier.size());
}
}  // namespace

TEST_F(BugNoteWindowTest, TheKeyboardGoesWhereTheWindowsUsersExpect) {
    MakeWindow();
    TLMDAssist& assist = Assist();
    // Page 1: the links come first, then the bar; Enter and Space open a link and stay on it.
    EXPECT_TRUE(form->labMainPage->Focused());
    // Back and Save are disabled on this page and are passed over, so the walk goes from the
    // second link straight to Next. One more Tab after Cancel comes round to the first link.
    EXPECT_EQ(TabWalk(*fake, *form, 3),
              (std::vector<const TControl*>{form->labSupport, assist.NextButton(),
                                            assist.CancelButton()}));
    EXPECT_EQ(TabWalk(*fake, *form, 1), (std::vector<const TControl*>{form->labMainPage}));
    EXPECT_TRUE(fake->Press(TKey::Enter));
    fake->Press(TKey::Tab);
    EXPECT_TRUE(fake->Press(TKey::Space));
    // Enter opened the first link and Space, after one Tab, the second one. Both keys leave the
    // page as it was.
    EXPECT_EQ(opened.Targets, (std::vector<std::string>{form->labMainPage->Jump,
                                                        form->labSupport->Jump}));
    EXPECT_EQ(PageIndex(), 0);
    fake->Press(TKey::Tab);
    EXPECT_TRUE(assist.NextButton()->Focused());
    fake->Press(TKey::Enter);
    ASSERT_EQ(PageIndex(), 1);
    // Page 2: the domains come before "Hide personal details" (their tab order), then the bar.
    EXPECT_TRUE(form->chgEnvOptions->ItemBox(0).Focused());
    // Seven steps from the first domain box: the five others, the personal details box and Back.
    // The Tab that follows reaches Next, which Enter then presses.
    EXPECT_EQ(TabWalk(*fake, *form, 7),
              (std::vector<const TControl*>{&form->chgEnvOptions->ItemBox(1),
                                            &form->chgEnvOptions->ItemBox(2),
                                            &form->chgEnvOptions->ItemBox(3),
                                            &form->chgEnvOptions->ItemBox(4),
                                            &form->chgEnvOptions->ItemBox(5), form->chkHidePersonal,
                                            assist.BackButton()}));
    fake->Press(TKey::Tab);
    fake->Press(TKey::Enter);
    ASSERT_EQ(PageIndex(), 2);
    // Page 3: the title has the focus; Tab by tab order (title, type, description, flags),
    // skipping the identifier (no tab stop), the disabled Save and, while the page is
    // incomplete, the disabled Next.
    EXPECT_TRUE(form->edShortSubject->Focused());
    EXPECT_EQ(TabWalk(*fake, *form, 8),
              (std::vector<const TControl*>{form->comFeedbackType, form->memDesc,
                                            form->chkRepeatableBug, form->chkMultiMachineBug,
                                            form->chkLogIncluded, assist.BackButton(),
                                            assist.CancelButton(), form->edShortSubject}));
    // Tab in the description moves on and types nothing; Esc ends nothing.
    form->memDesc->SetFocus();
    fake->Type(FakeOf(*form->memDesc), "It crashes.");
    EXPECT_TRUE(fake->Press(TKey::Tab));
    // The text has only the line break that the memo puts after its last line, and no tab
    // character, although Tab was pressed while the memo had the focus.
    EXPECT_EQ(form->memDesc->Text(), "It crashes.\r\n");
    EXPECT_TRUE(fake->Press(TKey::Tab, true));
    EXPECT_TRUE(form->memDesc->Focused());
    EXPECT_FALSE(fake->Press(TKey::Escape));
    EXPECT_TRUE(form->Showing());
    // Enter in the description is a line break there, not a press of a button.
    EXPECT_FALSE(fake->Press(TKey::Enter));
    EXPECT_EQ(PageIndex(), 2);
    // The description is already there, so this title completes the page and enables Next. That is
    // why Shift+Tab from Cancel now stops at Next, which the walk above had to skip.
    form->edShortSubject->SetText("Crash");
    form->edShortSubject->SetFocus();
    fake->Press(TKey::Tab, true);
    EXPECT_TRUE(assist.CancelButton()->Focused());
    fake->Press(TKey::Tab, true);
    EXPECT_TRUE(assist.NextButton()->Focused());
    fake->Press(TKey::Enter);
    ASSERT_EQ(PageIndex(), 3);
    // Send, then Enter anywhere presses the default Close.
    assist.NextButton()->SetFocus();
    fake->Press(TKey::Enter);
    ASSERT_TRUE(assist.Finished());
    // The focus is put on a check box to show that Enter reaches Close by its being the default
    // button, not because it has the focus.
    form->chkUseMAPI->SetFocus();
    fake->Press(TKey::Enter);
    EXPECT_FALSE(form->Showing());
}

TEST_F(BugNoteWindowTest, TheLinksAndNoticeStayBelowTheIntroductionWhenTheWindowGrows) {
    MakeWindow();
    fake->ResizeWindow(FakeOf(*form), 800, 600);
    // Read after the resize, so the labels are measured against the memo's new lower edge and not
    // against the stored layout.
    const TRect memo = FakeOf(*form->memIntro).Bounds;
    // The casts give the three pointers one type, without which the list in braces could not be
    // deduced. Touching the memo is allowed, as the check accepts a top equal to its bottom.
    for (const TControl* below : {static_cast<TControl*>(form->Label7),
                                  static_cast<TControl*>(form->labMainPage),
                                  static_cast<TControl*>(form->labSupport)}) {
        SCOPED_TRACE(below->Name());
        EXPECT_GE(FakeOf(*below).Bounds.Top, memo.Bottom());
    }
    // The notice has to begin strictly lower than the link, so the two cannot end up on the same
    // line when the window is larger.
    EXPECT_GT(FakeOf(*form->labCopyright).Bounds.Top, FakeOf(*form->labMainPage).Bounds.Top);
}
