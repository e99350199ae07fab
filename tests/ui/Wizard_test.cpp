/*
 * Loads a three-page wizard form from a textual definition against a fake back end and checks it
 * from two sides: the components' own properties and the state of the fake native objects behind
 * them. User input is simulated by clicking the fakes. The form's handlers append what they
 * receive to a shared journal, so a test compares one list of strings to see which events came and
 * in what order. The fixture shows the form and then empties the journal, so the tests start from
 * a wizard that is already on screen.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Application.h"
#include "ComponentClasses.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "FakeBackEnd.h"
#include "Forms.h"
#include "LMDAssist.h"
#include "LMDControls.h"
#include "PrintValues.h"
#include "ShellOpen.h"
#include "StdCtrls.h"

namespace {

// The component and handler names are the keys that the form's constructor registers, so a name
// changed here has to change there too. Some values are there to be seen handled: ActivePage names
// the second page although the wizard opens on the first, ItemIndex stands before Items, and #128,
// #233 and #150 are single bytes outside ASCII.
constexpr const char* kDefinition = R"(
object frmWizard: TfrmWizard
  Left = 10
  Top = 20
  Caption = 'Wizard '#128
  ClientHeight = 400
  ClientWidth = 600
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  PixelsPerInch = 96
  TextHeight = 13
  object LMDAssist1: TLMDAssist
    Left = 0
    Top = 0
    Width = 600
    Height = 400
    ActivePage = LMDAssistPage2
    Buttons = [abCustom, abCancel]
    CustomStrings.Strings = (
      'Save'
      'Help'
      'Prior'
      'Next'
      'Cancel'
      'Send'
      'Close')
    OnChange = AssistChange
    OnCompleted = AssistCompleted
    OnCancelClick = AssistCancelClick
    OnCustomClick = AssistCustomClick
    object LMDAssistPage1: TLMDAssistPage
      Width = 600
      Height = 350
      OnBeforeShowPage = PageBeforeShow
      object memIntro: TMemo
        Left = 24
        Top = 16
        Width = 300
        Height = 200
        Anchors = [akLeft, akTop, akRight, akBottom]
        Lines.Strings = (
          'First line'
          'Caf'#233' '#150' second')
        ReadOnly = True
        WordWrap = False
      end
      object labMainPage: TLMDSimpleLabel
        Left = 248
        Top = 308
        Width = 89
        Height = 15
        Caption = 'home page'
        Font.Style = [fsUnderline]
        ParentFont = False
        JumpMode = jmInternet
      end
    end
    object LMDAssistPage2: TLMDAssistPage
      Width = 600
      Height = 350
      OnBeforeShowPage = PageBeforeShow
      OnCompleted = PageCompleted
      object chgEnvOptions: TLMDCheckGroup
        Left = 64
        Top = 72
        Width = 297
        Height = 233
        Caption = 'Domains'
        Hint = 'Domains to report'
        Items.Strings = (
          'Hardware'
          'System'
          'Network')
        Value = 5
        OnChange = GroupChange
      end
    end
    object LMDAssistPage3: TLMDAssistPage
      Width = 600
      Height = 350
      OnBeforeShowPage = PageBeforeShow
      object edTitle: TEdit
        Left = 40
        Top = 40
        Width = 225
        Height = 21
        Text = 'Title'
        Enabled = False
      end
      object comFeedbackType: TComboBox
        Left = 40
        Top = 80
        Width = 225
        Height = 21
        Style = csDropDownList
        ItemIndex = 1
        Items.Strings = (
          'Error'
          'Small error'
          'Suggestion')
      end
      object chkLog: TLMDCheckBox
        Left = 40
        Top = 120
        Width = 200
        Height = 17
        Caption = 'Log included'
        Checked = True
      end
      object rdOption: TRadioGroup
        Left = 40
        Top = 150
        Width = 200
        Height = 80
        Caption = 'Option'
        ItemIndex = 2
        Items.Strings = (
          'One'
          'Two'
          'Three')
      end
      object Bevel1: TBevel
        Left = 8
        Top = 240
        Width = 580
        Height = 2
        Shape = bsTopLine
      end
    end
  end
  object sdSaveReport: TSaveDialog
    DefaultExt = 'xml'
    Filter = 'XML files (*.xml)|*.xml'
  end
  object XPManifest1: TXPManifest
  end
end)";

class TfrmWizard : public TForm {
    ORB_CLASS_INFO();

public:
    // The registrations come before CreateFromDefinition because the definition refers to fields
    // and handlers by name, and those names are matched against what is registered here. The
    // fields are null until that last call has run.
    explicit TfrmWizard(TComponent* owner) : TForm(owner) {
        RegisterField("LMDAssist1", LMDAssist1);
        RegisterField("LMDAssistPage1", Page1);
        RegisterField("LMDAssistPage2", Page2);
        RegisterField("LMDAssistPage3", Page3);
        RegisterField("memIntro", memIntro);
        RegisterField("labMainPage", labMainPage);
        RegisterField("chgEnvOptions", chgEnvOptions);
        RegisterField("edTitle", edTitle);
        RegisterField("comFeedbackType", comFeedbackType);
        RegisterField("chkLog", chkLog);
        RegisterField("rdOption", rdOption);
        // These three classes occur in the definition as Bevel1, sdSaveReport and XPManifest1
        // without a field to hold them, so they are made known by type alone.
        UseComponentClasses<TBevel, TSaveDialog, TXPManifest>();
        RegisterMethod("AssistChange", &TfrmWizard::AssistChange);
        RegisterMethod("AssistCompleted", &TfrmWizard::AssistCompleted);
        RegisterMethod("AssistCancelClick", &TfrmWizard::AssistCancelClick);
        RegisterMethod("AssistCustomClick", &TfrmWizard::AssistCustomClick);
        RegisterMethod("PageBeforeShow", &TfrmWizard::PageBeforeShow);
        RegisterMethod("PageCompleted", &TfrmWizard::PageCompleted);
        RegisterMethod("GroupChange", &TfrmWizard::GroupChange);
        CreateFromDefinition(kDefinition);
    }

    void AssistChange(TObject*) { Journal.push_back("change"); }
    // The answer goes back through cancel: true leaves the wizard unfinished, false lets Send
    // complete it.
    void AssistCompleted(TObject*, bool& cancel) {
        Journal.push_back("completed");
        cancel = RefuseSend;
    }
    void AssistCancelClick(TObject*) { Journal.push_back("cancel"); }
    void AssistCustomClick(TObject*) { Journal.push_back("custom"); }
    // Shared by all three pages, so the sender's name is what tells them apart in the journal. The
    // cast relies on the sender being a component.
    void PageBeforeShow(TObject* sender) {
        Journal.push_back("show " + static_cast<TComponent*>(sender)->Name());
    }
    // The assistant asks this when it works out whether Next is enabled as well as before it
    // leaves the page, so a "query" entry can follow a "show" entry or precede one.
    void PageCompleted(TObject* sender, bool& cancel) {
        Journal.push_back("query " + static_cast<TComponent*>(sender)->Name());
        cancel = Page2Incomplete;
    }
    // Reads the value back from the group instead of deriving it from index, so the journal shows
    // whether Value was already updated when the event was raised.
    void GroupChange(TObject*, int index) {
        Journal.push_back("group " + std::to_string(index) + " value " +
                          std::to_string(chgEnvOptions->Value()));
    }

    TLMDAssist* LMDAssist1 = nullptr;
    TLMDAssistPage* Page1 = nullptr;
    TLMDAssistPage* Page2 = nullptr;
    TLMDAssistPage* Page3 = nullptr;
    TMemo* memIntro = nullptr;
    TLMDSimpleLabel* labMainPage = nullptr;
    TLMDCheckGroup* chgEnvOptions = nullptr;
    TEdit* edTitle = nullptr;
    TComboBox* comFeedbackType = nullptr;
    TLMDCheckBox* chkLog = nullptr;
    TRadioGroup* rdOption = nullptr;

    std::vector<std::string> Journal;
    // Both switches are read by the handlers at the moment they are asked. Setting one changes
    // nothing on screen until the assistant puts its question again.
    bool Page2Incomplete = false;
    bool RefuseSend = false;
};

ORB_DEFINE_COMPONENT(TfrmWizard, &TForm::StaticClassInfo()) {}

class WizardTest : public ::testing::Test {
protected:
    // The references are bound to objects that exist only once the form has loaded its definition.
    // Clearing the journal last removes whatever showing the form has written to it.
    WizardTest() : form(app.CreateForm<TfrmWizard>()), assist(*form.LMDAssist1) {
        form.Show();
        form.Journal.clear();
    }

    // The user's click on Button.
    void Press(TButton* button) {
        // Emptied first, so that afterwards the journal holds just the events of this one click,
        // and is empty if the click had no effect.
        form.Journal.clear();
        fake->Click(FakeOf(*button));
    }
    // Looks at the native object's flag, so a page counts as shown when the change has reached the
    // back end, not merely the component.
    static bool Shown(const TControl& control) { return FakeOf(control).Visible; }

    // Members are built in this order and destroyed in reverse: the fake back end has to exist
    // before the application and its form create native objects, and it outlives them. assist
    // comes last because it is read out of the loaded form.
    TFakeBackEndScope fake;
    TApplication app;
    TfrmWizard& form;
    TLMDAssist& assist;
};

}  // namespace

TEST_F(WizardTest, LoadsEveryPropertyByNameIntoTheNativeObjects) {
    EXPECT_EQ(app.MainForm(), &form);
    EXPECT_EQ(FakeOf(form).Text(), "Wizard \x80");
    // The client size of the definition; the outer size adds the sizable frame.
    EXPECT_EQ(FakeOf(form).Bounds, (TRect{14, 43, 600, 400}));
    // The frame takes 4 at the left, right and bottom and 23 at the top: 4 + 600 + 4 = 608 and 23
    // + 400 + 4 = 427. The client area therefore starts at 10 + 4 = 14 and 20 + 23 = 43.
    EXPECT_EQ(form.BoundsRect(), (TRect{10, 20, 608, 427}));

    const TFakeNative& memo = FakeOf(*form.memIntro);
    // The two entries reach the native memo as one text joined by CR LF, with no break after the
    // last. #233 and #150 arrive as the single bytes E9 and 96.
    EXPECT_EQ(memo.Text(), "First line\r\nCaf\xE9 \x96 second");
    EXPECT_EQ(form.memIntro->Lines().Count(), 2);
    EXPECT_EQ(form.memIntro->Lines()[1], "Caf\xE9 \x96 second");
    EXPECT_TRUE(memo.ReadOnly);
    EXPECT_FALSE(memo.WordWrap);
    // The set is held as a bit mask, and all four sides together give 1 + 2 + 4 + 8 = 15.
    EXPECT_EQ(form.memIntro->Anchors, 15u);
    EXPECT_EQ(memo.Parent(), &FakeOf(*form.Page1));
    // The page fills the assistant's page area (596 x 349 of the designed 600 x 350); the memo
    // keeps its distances to the page's sides.
    EXPECT_EQ(FakeOf(*form.Page1).Bounds, (TRect{2, 2, 596, 349}));
    // The page came out 4 narrower and 1 lower than designed. A memo anchored on all four sides
    // gives that up in its size, so its left and top stay as designed.
    EXPECT_EQ(memo.Bounds.Left, 24);
    EXPECT_EQ(memo.Bounds.Top, 16);

    EXPECT_EQ(FakeOf(*form.labMainPage).Font.Style, 1u << fsUnderline);
    EXPECT_EQ(FakeOf(*form.chgEnvOptions).Hint, "Domains to report");
    EXPECT_FALSE(FakeOf(*form.edTitle).Enabled);
    EXPECT_EQ(FakeOf(*form.edTitle).Text(), "Title");
    // ItemIndex read before Items still selects the item once loading completes.
    const TFakeNative& combo = FakeOf(*form.comFeedbackType);
    EXPECT_EQ(combo.Items, (std::vector<std::string>{"Error", "Small error", "Suggestion"}));
    EXPECT_EQ(combo.Index, 1);
    // csDropDownList becomes a read-only native combo: the user may pick an entry but not type
    // one.
    EXPECT_TRUE(combo.ReadOnly);
    EXPECT_EQ(form.comFeedbackType->Text(), "Small error");
    EXPECT_TRUE(form.chkLog->Checked());
    EXPECT_TRUE(FakeOf(*form.chkLog).Checked_);
    // The group makes one radio button component for each item. A wrong count ends the test here,
    // because the checks below index up to 2.
    ASSERT_EQ(form.rdOption->ComponentCount(), 3);
    EXPECT_EQ(form.rdOption->ItemIndex(), 2);
    EXPECT_TRUE(form.rdOption->Buttons(2).Checked());
    EXPECT_FALSE(form.rdOption->Buttons(0).Checked());
    EXPECT_EQ(form.rdOption->Buttons(0).Caption(), "One");
    EXPECT_EQ(FakeOf(form.rdOption->Buttons(0)).Text(), "One");
}

TEST_F(WizardTest, StartsOnTheFirstPageWithTheButtonsOfItsRole) {
    // The definition asks for LMDAssistPage2, but showing the wizard starts it at the first page.
    EXPECT_EQ(assist.ActivePage(), form.Page1);
    EXPECT_TRUE(Shown(*form.Page1));
    EXPECT_FALSE(Shown(*form.Page2));
    EXPECT_FALSE(Shown(*form.Page3));
    EXPECT_FALSE(assist.BackButton()->Enabled());
    EXPECT_FALSE(FakeOf(*assist.BackButton()).Enabled);
    EXPECT_TRUE(assist.NextButton()->Enabled());
    // Captions are taken from CustomStrings by position: Save, Help, Prior, Next, Cancel, Send,
    // Close. The last two come into use on the final page and after finishing.
    EXPECT_EQ(assist.NextButton()->Caption(), "Next");
    EXPECT_EQ(FakeOf(*assist.NextButton()).Text(), "Next");
    EXPECT_EQ(assist.BackButton()->Caption(), "Prior");
    EXPECT_EQ(assist.CustomButton()->Caption(), "Save");
    EXPECT_EQ(assist.CancelButton()->Caption(), "Cancel");
    EXPECT_TRUE(Shown(*assist.CustomButton()));
    EXPECT_TRUE(Shown(*assist.CancelButton()));
    // Help has a caption in CustomStrings, but it is not in the Buttons set, so it stays hidden.
    EXPECT_FALSE(Shown(*assist.HelpButton()));
}

TEST_F(WizardTest, ForwardAndBackRaiseTheEventsInOrder) {
    Press(assist.NextButton());
    // Page 1 has no OnCompleted handler, so leaving it writes no query. The query seen here
    // belongs to page 2, asked after it is shown in order to set the Next button. "change" comes
    // last, when the new page is in place.
    EXPECT_EQ(form.Journal,
              (std::vector<std::string>{"show LMDAssistPage2", "query LMDAssistPage2", "change"}));
    EXPECT_FALSE(Shown(*form.Page1));
    EXPECT_TRUE(Shown(*form.Page2));
    EXPECT_TRUE(assist.BackButton()->Enabled());

    // Leaving page 2 asks it first; going back asks nothing.
    Press(assist.NextButton());
    // Page 3 has no OnCompleted handler, so no second query follows its "show" entry.
    EXPECT_EQ(form.Journal, (std::vector<std::string>{"query LMDAssistPage2",
                                                      "show LMDAssistPage3", "change"}));
    // Page 3 is the last page, so the same button now sends; stepping back gives it its old
    // caption again.
    EXPECT_EQ(assist.NextButton()->Caption(), "Send");
    Press(assist.BackButton());
    EXPECT_EQ(form.Journal,
              (std::vector<std::string>{"show LMDAssistPage2", "query LMDAssistPage2", "change"}));
    EXPECT_EQ(assist.NextButton()->Caption(), "Next");
}

TEST_F(WizardTest, AnIncompletePageKeepsTheWizardWhereItIs) {
    Press(assist.NextButton());
    form.Page2Incomplete = true;
    // Setting the flag alone does not reach the button. UpdateButtons asks the page again and
    // disables Next on both the component and its native object.
    assist.UpdateButtons();
    EXPECT_FALSE(assist.NextButton()->Enabled());
    EXPECT_FALSE(FakeOf(*assist.NextButton()).Enabled);
    Press(assist.NextButton());
    EXPECT_EQ(assist.ActivePage(), form.Page2);

    // The program may force the button on; the completion query still holds the page.
    assist.SetNextEnabled(true);
    Press(assist.NextButton());
    // A refused step stops after the question: no page is shown and no change is reported.
    EXPECT_EQ(form.Journal, (std::vector<std::string>{"query LMDAssistPage2"}));
    EXPECT_EQ(assist.ActivePage(), form.Page2);
}

TEST_F(WizardTest, SendOnTheLastPageFinishesUnlessRefusedAndResetStartsOver) {
    // Jumps straight to the last page. Whatever this writes to the journal is gone before the
    // comparison, since Press empties it.
    assist.SetActivePage(form.Page3);
    form.RefuseSend = true;
    Press(assist.NextButton());
    EXPECT_EQ(form.Journal, (std::vector<std::string>{"completed"}));
    EXPECT_FALSE(assist.Finished());
    // After a refusal the button stays enabled, so the user can try again.
    EXPECT_TRUE(assist.NextButton()->Enabled());

    form.RefuseSend = false;
    Press(assist.NextButton());
    EXPECT_TRUE(assist.Finished());
    EXPECT_FALSE(assist.BackButton()->Enabled());
    EXPECT_FALSE(assist.NextButton()->Enabled());
    // Finishing disables Next without renaming it. Cancel turns into Close and becomes the default
    // button, but a click on it still raises OnCancelClick, as checked next.
    EXPECT_EQ(assist.NextButton()->Caption(), "Send");
    EXPECT_EQ(assist.CancelButton()->Caption(), "Close");
    EXPECT_TRUE(assist.CancelButton()->Default());
    EXPECT_TRUE(FakeOf(*assist.CancelButton()).Default);

    Press(assist.CancelButton());
    EXPECT_EQ(form.Journal, (std::vector<std::string>{"cancel"}));
    assist.SetCustomEnabled(false);
    Press(assist.CustomButton());
    EXPECT_TRUE(form.Journal.empty());
    assist.SetCustomEnabled(true);
    Press(assist.CustomButton());
    EXPECT_EQ(form.Journal, (std::vector<std::string>{"custom"}));

    // Next reads "Send" at this point, so the new string has nowhere to show yet. Reset returns to
    // page 1, where the caption is taken from the strings again and comes out as "Weiter".
    assist.SetCustomString(asNext, "Weiter");
    assist.Reset();
    EXPECT_FALSE(assist.Finished());
    EXPECT_EQ(assist.ActivePage(), form.Page1);
    EXPECT_EQ(assist.NextButton()->Caption(), "Weiter");
    EXPECT_EQ(assist.CancelButton()->Caption(), "Cancel");
    EXPECT_FALSE(assist.CancelButton()->Default());
    EXPECT_FALSE(FakeOf(*assist.CancelButton()).Default);
}

TEST_F(WizardTest, CheckGroupValueIsSilentAndUserTogglesReportTheUpdatedValue) {
    TLMDCheckGroup& group = *form.chgEnvOptions;
    // Value is a bit mask with bit i for item i: 5 = 1 + 4, so items 0 and 2 are checked and item
    // 1 is not.
    EXPECT_EQ(group.Value(), 5);
    EXPECT_TRUE(group.ItemBox(0).Checked());
    EXPECT_FALSE(group.ItemBox(1).Checked());
    EXPECT_TRUE(group.ItemBox(2).Checked());

    // SetValue replaces the whole mask, leaving just item 1; SetChecked then adds bit 0, so 2 + 1
    // = 3. Neither call raises OnChange, which is why the journal is still empty.
    group.SetValue(2);
    group.SetChecked(0, true);
    EXPECT_EQ(group.Value(), 3);
    EXPECT_TRUE(group.ItemBox(0).Checked());
    EXPECT_TRUE(group.ItemBox(1).Checked());
    EXPECT_FALSE(group.ItemBox(2).Checked());
    EXPECT_TRUE(form.Journal.empty());

    // Clicks do raise it. From 3, checking item 2 gives 3 + 4 = 7, and clearing item 0 then gives
    // 7 - 1 = 6.
    fake->Click(FakeOf(group.ItemBox(2)));
    fake->Click(FakeOf(group.ItemBox(0)));
    EXPECT_EQ(form.Journal, (std::vector<std::string>{"group 2 value 7", "group 0 value 6"}));
}

TEST_F(WizardTest, LinkLabelOpensItsJumpTargetOnlyInInternetMode) {
    std::vector<std::string> opened;
    // Replaces the shell opener for the length of the test, so no browser is started. opened is
    // declared before it and so outlives the lambda that refers to it.
    TShellOpenerOverride use([&opened](const std::string& target, TWindowHandle) {
        opened.push_back(target);
        return TShellOpenResult{true, 0, {}};
    });
    TLMDSimpleLabel& label = *form.labMainPage;
    label.Jump = "https://example.org/";
    fake->Click(FakeOf(label));
    // Without a jump mode neither Click called by the program nor a click by the user opens the
    // target, so the list keeps its one entry from the internet mode set in the definition.
    label.JumpMode = jmNone;
    label.Click();
    fake->Click(FakeOf(label));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/"}));
}

TEST_F(WizardTest, AnExceptionFromAUserActionReachesTheApplicationAndTheWindowStaysUsable) {
    std::vector<std::string> errors;
    app.OnException = [&errors](TObject*, const std::exception& error) {
        errors.push_back(error.what());
    };
    // Takes the place of the handler loaded from the definition. The exception must not escape
    // from the click: it is handed to OnException, and the next click on the form works as usual.
    assist.OnCustomClick = [](TObject*) { throw std::runtime_error("Internal error: save"); };
    Press(assist.CustomButton());
    EXPECT_EQ(errors, (std::vector<std::string>{"Internal error: save"}));
    Press(assist.NextButton());
    EXPECT_EQ(assist.ActivePage(), form.Page2);
}
