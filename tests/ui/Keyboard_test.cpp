// The keys a window handles itself, decided in the core for every back end: Tab and Shift+Tab
// through the tab order, tabs in memos, Enter and Esc on buttons, arrows in radio groups, Alt
// with a caption's marked letter, and the focus when a window or an assistant page shows.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ComponentClasses.h"
#include "ExtCtrls.h"
#include "FakeBackEnd.h"
#include "Forms.h"
#include "LMDAssist.h"
#include "LMDControls.h"
#include "ShellOpen.h"
#include "StdCtrls.h"
#include "TestForm.h"

namespace {

// Builds a small form from definition text, shows it on a fake back end, feeds it key presses and
// compares the focused control, the clicks and the native state with tables of expected values.
// Load replaces the fixture's form, so each table row starts from a fresh one. Press and PressAlt
// hand the key to the fake, whose focused native object Focused then translates back into a
// control name. Tests attach their handlers after Load and before the first key, because the form
// they belong to exists only from then on.
class KeyboardTest : public ::testing::Test {
protected:
    // The form of Body, shown.
    TfrmFromText& Load(const std::string& body, const std::string& formLines = "") {
        // The new form is built before the assignment destroys the previous one. References taken
        // from an earlier Load, to the form or to its controls, are dead after this statement.
        // formLines come before body, since properties of the form itself must precede its child
        // objects.
        form_ = std::make_unique<TfrmFromText>(nullptr,
                                               "object frmKeys: TfrmFromText\n"
                                               "  ClientWidth = 400\n"
                                               "  ClientHeight = 300\n" +
                                                   formLines + body + "end\n");
        // Showing the form is what gives it its first focus; several tests check Focused()
        // directly after Load.
        form_->Show();
        return *form_;
    }
    // The name of the control whose native object has the focus; a group's item as
    // "group[index]"; "" for none.
    std::string Focused() const { return form_ ? NameOfFocused(*form_) : ""; }
    // Sets the focus by name, without going through the tab order, so it also reaches a control
    // that has no tab stop.
    void Focus(const std::string& name) { form_->Get<TControl>(name).SetFocus(); }
    // True means the window used the key itself; false means it was left to the control, as when a
    // memo types a tab.
    bool Press(TKey key, bool shift = false, bool ctrl = false) {
        return fake->Press(key, shift, ctrl);
    }
    // The fourth argument of the fake's Press is Alt; the letter itself travels separately from
    // the key code.
    bool PressAlt(char letter) { return fake->Press(TKey::Letter, false, false, true, letter); }

    // Declared before form_ so that it is destroyed after it: members go in reverse order, and the
    // form's controls have their native objects in this back end.
    TFakeBackEndScope fake;

private:
    // Searches depth first through owned components and compares the address of each control's
    // fake with the focused one. An unnamed control is reported by its owner's name and its index
    // among the owner's components, so "rdOption[1]" means item 1 only as long as a group owns its
    // items first and in order.
    std::string NameOfFocused(const TComponent& owner) const {
        for (int i = 0; i < owner.ComponentCount(); ++i) {
            TComponent* component = owner.Components(i);
            if (auto* control = dynamic_cast<TControl*>(component);
                control && &FakeOf(*control) == fake->Focused())
                return component->Name().empty()
                           ? owner.Name() + "[" + std::to_string(i) + "]"
                           : component->Name();
            // An empty result means that the branch does not hold the focus, and the search goes
            // on with the next sibling. A match is never empty, because an unnamed control still
            // yields its brackets.
            if (std::string inner = NameOfFocused(*component); !inner.empty()) return inner;
        }
        return "";
    }

    // Kept by the fixture, so the reference Load returns stays good until the next Load or the end
    // of the test.
    std::unique_ptr<TfrmFromText> form_;
};

// One edit of Name with further property lines.
std::string Edit(const std::string& name, const std::string& lines = "") {
    // The further lines go in just before "end", so each must bring its own indent and line break.
    // No TabOrder is written: tests that tab between such controls rely on the order of
    // declaration.
    return "  object " + name + ": TEdit\n    Width = 50\n    Height = 20\n" + lines + "  end\n";
}

// Takes further lines on the same terms as Edit; an empty string gives a button that is neither
// default nor cancel.
std::string Button(const std::string& name, const std::string& lines) {
    return "  object " + name + ": TButton\n    Width = 75\n    Height = 25\n" + lines + "  end\n";
}

// Declared out of tab order, with a nested panel, and controls Tab passes by: disabled, hidden,
// without a tab stop, inside a disabled panel.
constexpr const char* kTabOrderBody = R"(  object edThird: TEdit
    TabOrder = 2
  end
  object edFirst: TEdit
    TabOrder = 0
  end
  object pnlInner: TPanel
    TabOrder = 1
    object chkInnerB: TCheckBox
      TabOrder = 1
    end
    object chkInnerA: TCheckBox
      TabOrder = 0
    end
    object edInnerDisabled: TEdit
      TabOrder = 2
      Enabled = False
    end
  end
  object edHidden: TEdit
    TabOrder = 3
    Visible = False
  end
  object edNoStop: TEdit
    TabOrder = 4
    TabStop = False
  end
  object btnLast: TButton
    TabOrder = 5
  end
  object pnlDisabled: TPanel
    TabOrder = 6
    Enabled = False
    object edInDisabledPanel: TEdit
    end
  end
)";

}  // namespace

TEST_F(KeyboardTest, TabAndShiftTabFollowTheTabOrderAmongTheControlsThatCanTakeTheFocus) {
    Load(kTabOrderBody);
    // The edit declared first has TabOrder 2; the focus goes to TabOrder 0 instead.
    EXPECT_EQ(Focused(), "edFirst");
    // The panel holds place 1, so its check boxes come between edFirst at 0 and edThird at 2, in
    // their own inner order. The last two entries show the wrap from btnLast to the start.
    const std::vector<std::string> forward = {"chkInnerA", "chkInnerB", "edThird", "btnLast",
                                              "edFirst", "chkInnerA"};
    for (const std::string& expected : forward) {
        EXPECT_TRUE(Press(TKey::Tab));
        EXPECT_EQ(Focused(), expected);
    }
    // The forward round ended on chkInnerA; the backward list is written from edFirst, so its
    // first step wraps to the end.
    Focus("edFirst");
    const std::vector<std::string> backward = {"btnLast", "edThird", "chkInnerB", "chkInnerA",
                                               "edFirst", "btnLast"};
    for (const std::string& expected : backward) {
        EXPECT_TRUE(Press(TKey::Tab, /*shift=*/true));
        EXPECT_EQ(Focused(), expected);
    }
    // A control without a tab stop, focused by the program, passes Tab on from its place.
    Focus("edNoStop");
    // edNoStop has TabOrder 4, so the next stop is btnLast at 5 and not the first control of the
    // form.
    EXPECT_TRUE(Press(TKey::Tab));
    EXPECT_EQ(Focused(), "btnLast");
}

// The order follows what is enabled and shown at the moment of the key.
TEST_F(KeyboardTest, TabOrderFollowsControlsEnabledAndShownLater) {
    TfrmFromText& form = Load(kTabOrderBody);
    // Once visible, edHidden takes its declared place 3, between edThird at 2 and btnLast at 5.
    form.Get<TControl>("edHidden").SetVisible(true);
    // Disabling the panel takes both of its check boxes out of the round, though they stay enabled
    // themselves.
    form.Get<TControl>("pnlInner").SetEnabled(false);
    Focus("edFirst");
    for (const char* expected : {"edThird", "edHidden", "btnLast", "edFirst"}) {
        EXPECT_TRUE(Press(TKey::Tab));
        EXPECT_EQ(Focused(), expected);
    }
}

// WantTabs affects the plain Tab alone: Ctrl+Tab leaves the memo with or without it.
TEST_F(KeyboardTest, AMemoTypesATabOnlyWhenItWantsTabs) {
    struct Case {
        const char* Lines;
        bool Ctrl;
        bool TypesTab;
    } const cases[] = {
        {"", false, false},
        {"", true, false},
        {"    WantTabs = True\n", false, true},
        {"    WantTabs = True\n", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Lines) + (c.Ctrl ? " Ctrl+Tab" : " Tab"));
        TfrmFromText& form = Load("  object memBody: TMemo\n    Width = 200\n    Height = 80\n" +
                                  std::string(c.Lines) + "  end\n" + Edit("edAfter"));
        EXPECT_EQ(Focused(), "memBody");
        // The expected result is the opposite of TypesTab, since a tab the memo types is a key the
        // window did not use.
        EXPECT_EQ(Press(TKey::Tab, false, c.Ctrl), !c.TypesTab);
        EXPECT_EQ(Focused(), c.TypesTab ? "memBody" : "edAfter");
        // Checks the text as well as the focus, so that a Tab which moves on cannot also leave a
        // character behind.
        EXPECT_EQ(FakeOf(form.Get<TMemo>("memBody")).Text(), c.TypesTab ? "\t" : "");
    }
}

namespace {

// Counts the presses of each button of a form.
struct TPresses {
    // Names in the order of the clicks; a button clicked twice appears twice.
    std::vector<std::string> Pressed;
    // The handlers keep a pointer to this object, so it must stay in place and alive while the
    // buttons can still be clicked. They also keep the name pointers, which is why callers pass
    // string literals.
    void Watch(TfrmFromText& form, std::initializer_list<const char*> names) {
        for (const char* name : names)
            form.Get<TButton>(name).OnClick = [this, name](TObject*) { Pressed.push_back(name); };
    }
};

// Body must declare btnOk and btnCancel in every case, because the test watches both by name, and
// also the control that FocusOn names.
struct TButtonKeyCase {
    const char* Name;
    std::string Body;
    const char* FocusOn;
    TKey Key;
    std::vector<std::string> Pressed;
};

}  // namespace

TEST_F(KeyboardTest, EnterAndEscPressTheButtonsTheDefinitionsDeclare) {
    // Here the buttons are told apart by their names alone, which must not make either of them the
    // default or the cancel button.
    const std::string plain = Edit("edName") + Button("btnOk", "") + Button("btnCancel", "");
    const std::string declared = Edit("edName") + Button("btnOk", "    Default = True\n") +
                                 Button("btnCancel", "    Cancel = True\n");
    const std::string disabled = Edit("edName") +
                                 Button("btnOk", "    Default = True\n    Enabled = False\n") +
                                 Button("btnCancel", "    Cancel = True\n    Enabled = False\n");
    // The memo does not set whether it wants returns, so these cases rest on it wanting them by
    // default. The default button is there to show that the memo comes before it.
    const std::string memo = "  object memBody: TMemo\n  end\n" +
                             Button("btnOk", "    Default = True\n") + Button("btnCancel", "");
    // With btnOk as default and btnCancel focused, Enter presses btnCancel: the focused button
    // wins. Esc works the other way round: with btnOk focused it still presses btnCancel, the
    // declared cancel button.
    const TButtonKeyCase cases[] = {
        {"Enter on a focused button", plain, "btnCancel", TKey::Enter, {"btnCancel"}},
        {"Enter on a focused button before the default one", declared, "btnCancel", TKey::Enter,
         {"btnCancel"}},
        {"Enter elsewhere: the default button", declared, "edName", TKey::Enter, {"btnOk"}},
        {"Enter elsewhere without a default button", plain, "edName", TKey::Enter, {}},
        {"Enter with the default button disabled", disabled, "edName", TKey::Enter, {}},
        {"Enter in a memo that wants returns", memo, "memBody", TKey::Enter, {}},
        {"Esc: the cancel button", declared, "edName", TKey::Escape, {"btnCancel"}},
        {"Esc on a focused other button", declared, "btnOk", TKey::Escape, {"btnCancel"}},
        {"Esc without a cancel button", plain, "btnOk", TKey::Escape, {}},
        {"Esc with the cancel button disabled", disabled, "edName", TKey::Escape, {}},
        {"Space on a focused button", plain, "btnOk", TKey::Space, {"btnOk"}},
    };
    for (const TButtonKeyCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TfrmFromText& form = Load(c.Body);
        TPresses presses;
        presses.Watch(form, {"btnOk", "btnCancel"});
        Focus(c.FocusOn);
        // Stops the test here if the focus is elsewhere, since the key would then be tried on the
        // wrong control.
        ASSERT_EQ(Focused(), c.FocusOn);
        // The return value is not checked; a case is decided by the clicks alone.
        fake->Press(c.Key);
        // Compares the whole list, so a second click from the same key fails as well as a missing
        // one.
        EXPECT_EQ(presses.Pressed, c.Pressed);
    }
    // A memo that wants returns keeps the line break.
    TfrmFromText& form = Load(memo);
    // A fresh form, because the loop has already replaced the one used for the memo case.
    Focus("memBody");
    fake->Press(TKey::Enter);
    EXPECT_EQ(FakeOf(form.Get<TMemo>("memBody")).Text(), "\r\n");
}

namespace {

// The group always has three items, and the arrow test loops over exactly that many.
std::string RadioGroup(const std::string& lines) {
    return "  object rdOption: TRadioGroup\n    Width = 150\n    Height = 90\n" + lines +
           "    Items.Strings = (\n      'One'\n      'Two'\n      'Three')\n  end\n";
}

// Keys and Chosen run in parallel and must have the same length; one form takes all the keys of a
// case in turn.
struct TArrowCase {
    const char* Name;
    int ItemIndex;  // before; -1 none
    int FocusOn;
    std::vector<TKey> Keys;
    std::vector<int> Chosen;  // after each key
};

}  // namespace

// Arrows choose the next or previous option round the group and raise OnClick; with none
// chosen the first arrow chooses the focused option.
TEST_F(KeyboardTest, ArrowsInARadioGroupChooseTheNeighbouringOption) {
    // "round the ends" starts at item 2: Down wraps to 0, Up wraps back to 2, and Up again gives
    // 1. With none chosen and item 1 focused, the first Up chooses 1 itself and only the second
    // moves to 0.
    const TArrowCase cases[] = {
        {"down and up", 0, 0, {TKey::Down, TKey::Down, TKey::Up}, {1, 2, 1}},
        {"round the ends", 2, 2, {TKey::Down, TKey::Up, TKey::Up}, {0, 2, 1}},
        {"right and left", 1, 1, {TKey::Right, TKey::Left, TKey::Left}, {2, 1, 0}},
        {"none chosen: down chooses the focused option", -1, 0, {TKey::Down, TKey::Down}, {0, 1}},
        {"none chosen: up chooses the focused option", -1, 1, {TKey::Up, TKey::Up}, {1, 0}},
    };
    for (const TArrowCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TfrmFromText& form = Load(RadioGroup("    ItemIndex = " + std::to_string(c.ItemIndex) + "\n"));
        auto& group = form.Get<TRadioGroup>("rdOption");
        std::vector<int> clicks;
        // Reads ItemIndex inside the handler, so the new choice must already be in place when
        // OnClick is raised.
        group.OnClick = [&](TObject*) { clicks.push_back(group.ItemIndex()); };
        // Set after the handler on purpose: if merely focusing an item raised a click, it would
        // show up as an extra entry in clicks.
        group.Buttons(c.FocusOn).SetFocus();
        std::vector<int> chosen;
        for (TKey key : c.Keys) {
            EXPECT_TRUE(fake->Press(key));
            chosen.push_back(group.ItemIndex());
            // The focus moves together with the choice, to the native button of the chosen item.
            EXPECT_EQ(Focused(), "rdOption[" + std::to_string(group.ItemIndex()) + "]");
            // Checks each native button, so the one chosen before must have been cleared.
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(FakeOf(group.Buttons(i)).Checked_, i == group.ItemIndex()) << i;
        }
        EXPECT_EQ(chosen, c.Chosen);
        // The same list as the choices: one click for each key, none missing and none doubled.
        EXPECT_EQ(clicks, c.Chosen);
    }
}

// The group counts as a single stop. With item 2 chosen the path is edBefore, rdOption[2],
// edAfter, and back the same way with Shift.
TEST_F(KeyboardTest, TabIntoARadioGroupStopsAtTheChosenItemOnly) {
    for (int itemIndex : {-1, 0, 2}) {
        SCOPED_TRACE(itemIndex);
        Load(Edit("edBefore") + RadioGroup("    ItemIndex = " + std::to_string(itemIndex) + "\n") +
             Edit("edAfter"));
        // With nothing chosen (-1) the stop is item 0, so the group can still be reached by Tab.
        const std::string stop = "rdOption[" + std::to_string(itemIndex < 0 ? 0 : itemIndex) + "]";
        Focus("edBefore");
        for (const std::string& expected : {stop, std::string("edAfter")}) {
            EXPECT_TRUE(Press(TKey::Tab));
            EXPECT_EQ(Focused(), expected);
        }
        for (const std::string& expected : {stop, std::string("edBefore")}) {
            EXPECT_TRUE(Press(TKey::Tab, /*shift=*/true));
            EXPECT_EQ(Focused(), expected);
        }
    }
}

namespace {

// edName comes first so that it holds the focus at show, which lets the test tell a letter that
// moves the focus from one that does not. Each label names an edit declared after it, so
// FocusControl has to be resolved once the later controls exist.
constexpr const char* kMarkedCaptions = R"(  object edName: TEdit
  end
  object btnSave: TButton
    Caption = '&Save'
  end
  object btnOff: TButton
    Caption = '&Disabled'
    Enabled = False
  end
  object chkLog: TCheckBox
    Caption = 'Include the &log'
  end
  object labTitle: TLabel
    Caption = '&Title'
    FocusControl = edTitle
  end
  object edTitle: TEdit
  end
  object labFish: TLabel
    Caption = 'Fish && &Chips'
    FocusControl = edFish
  end
  object edFish: TEdit
  end
)";

}  // namespace

TEST_F(KeyboardTest, AltWithAMarkedLetterActsOnItsControl) {
    // The effect depends on the control: Alt+S clicks the button and leaves the focus on edName,
    // Alt+L toggles the check box and focuses it, Alt+T passes the focus from the label to its
    // edit. The D of the disabled button is not taken at all.
    struct Case {
        char Letter;
        bool Taken;
        std::vector<std::string> Pressed;
        bool Checked;
        const char* Focused;
    } const cases[] = {
        {'S', true, {"btnSave"}, false, "edName"},
        {'L', true, {}, true, "chkLog"},
        {'T', true, {}, false, "edTitle"},
        {'C', true, {}, false, "edFish"},
        // "&&" is a plain ampersand: nobody marks F.
        {'F', false, {}, false, "edName"},
        {'Z', false, {}, false, "edName"},
        {'D', false, {}, false, "edName"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("Alt+") + c.Letter);
        TfrmFromText& form = Load(kMarkedCaptions);
        TPresses presses;
        presses.Watch(form, {"btnSave", "btnOff"});
        int toggles = 0;
        form.Get<TCheckBox>("chkLog").OnClick = [&](TObject*) { ++toggles; };
        ASSERT_EQ(Focused(), "edName");
        EXPECT_EQ(PressAlt(c.Letter), c.Taken);
        EXPECT_EQ(presses.Pressed, c.Pressed);
        EXPECT_EQ(form.Get<TCheckBox>("chkLog").Checked(), c.Checked);
        // Counts the clicks as well as the state: three toggles would also leave the box checked.
        EXPECT_EQ(toggles, c.Checked ? 1 : 0);
        EXPECT_EQ(Focused(), c.Focused);
    }
}

namespace {

// Two pages; the second declares its edits out of tab order, the third has nothing to focus.
constexpr const char* kAssistant = R"(  object LMDAssist1: TLMDAssist
    Width = 400
    Height = 300
    Align = alClient
    Buttons = [abCancel]
    object LMDAssistPage1: TLMDAssistPage
      object edPage1: TEdit
      end
    end
    object LMDAssistPage2: TLMDAssistPage
      object edPage2Second: TEdit
        TabOrder = 1
      end
      object edPage2First: TEdit
        TabOrder = 0
      end
    end
    object LMDAssistPage3: TLMDAssistPage
      object labNothing: TLabel
        Caption = 'Done'
      end
    end
  end
)";

}  // namespace

TEST_F(KeyboardTest, AnAssistantPageChangeFocusesTheFirstControlOfTheNewPage) {
    TfrmFromText& form = Load(kAssistant);
    auto& assist = form.Get<TLMDAssist>("LMDAssist1");
    EXPECT_EQ(Focused(), "edPage1");

    assist.NextButton()->Click();
    // The edit with TabOrder 0 gets the focus, although the page declares it second.
    EXPECT_EQ(Focused(), "edPage2First");

    // Enter on the focused forward button moves on; the page's first control has the focus,
    // not a button left disabled.
    assist.BackButton()->Click();
    EXPECT_EQ(Focused(), "edPage1");
    assist.NextButton()->SetFocus();
    EXPECT_TRUE(Press(TKey::Enter));
    // Page indexes start at 0, so 1 is the second page.
    EXPECT_EQ(assist.ActivePageIndex(), 1);
    EXPECT_EQ(Focused(), "edPage2First");

    // A page without a control to focus leaves the focus with the assistant's buttons.
    assist.NextButton()->Click();
    EXPECT_EQ(assist.ActivePageIndex(), 2);
    EXPECT_NE(fake->Focused(), nullptr);
    // Any of the three will do; the test does not fix which button gets the focus.
    EXPECT_TRUE(assist.BackButton()->Focused() || assist.NextButton()->Focused() ||
                assist.CancelButton()->Focused());

    // There, the forward button pressed by the keyboard keeps the focus, and what a screen
    // reader says of it follows its new caption.
    assist.BackButton()->Click();
    // The page change has just put the focus on edPage2First, so it must be moved back to the
    // button before Enter can press it.
    assist.NextButton()->SetFocus();
    EXPECT_EQ(FakeOf(*assist.NextButton()).AccessibleName, "Next >");
    EXPECT_TRUE(Press(TKey::Enter));
    EXPECT_EQ(assist.ActivePageIndex(), 2);
    EXPECT_TRUE(assist.NextButton()->Focused());
    // Index 2 is the last page, where the same button carries a different caption; the accessible
    // name must not stay at "Next >".
    EXPECT_EQ(FakeOf(*assist.NextButton()).AccessibleName, "Finish");
}

// Tab goes through the shown page's controls, then the enabled buttons, and round again;
// controls of hidden pages are never reached.
TEST_F(KeyboardTest, TabCrossesTheShownPageAndTheAssistantsButtons) {
    TfrmFromText& form = Load(kAssistant);
    auto& assist = form.Get<TLMDAssist>("LMDAssist1");
    // Starts on the second page, because the back button is enabled there and belongs to the
    // round.
    assist.NextButton()->Click();
    ASSERT_EQ(Focused(), "edPage2First");
    // Holds pointers and not names, since the buttons come from the assistant and not from the
    // definition. The last entry is the wrap from the cancel button to the first edit of the page.
    const std::vector<TControl*> forward = {
        &form.Get<TControl>("edPage2Second"), assist.BackButton(), assist.NextButton(),
        assist.CancelButton(), &form.Get<TControl>("edPage2First")};
    for (TControl* expected : forward) {
        EXPECT_TRUE(Press(TKey::Tab));
        EXPECT_TRUE(expected->Focused()) << expected->Name() << " " << Focused();
    }
    EXPECT_TRUE(Press(TKey::Tab, /*shift=*/true));
    EXPECT_TRUE(assist.CancelButton()->Focused());

    // On the first page back is disabled: Tab passes it.
    assist.BackButton()->Click();
    ASSERT_EQ(Focused(), "edPage1");
    EXPECT_TRUE(Press(TKey::Tab));
    EXPECT_TRUE(assist.NextButton()->Focused());
}

TEST_F(KeyboardTest, TheActiveControlOrElseTheFirstTabStopHasTheFocusAtShow) {
    // edInnerDisabled falls back to edFirst, the first stop of the whole form, and not to
    // chkInnerA, the first one in its own panel.
    struct Case {
        const char* Name;
        const char* FormLines;
        const char* Focused;
    } const cases[] = {
        {"no active control: the first in tab order", "", "edFirst"},
        {"the active control", "  ActiveControl = btnLast\n", "btnLast"},
        {"an active control in a panel", "  ActiveControl = chkInnerB\n", "chkInnerB"},
        {"a disabled active control: the first in tab order",
         "  ActiveControl = edInnerDisabled\n", "edFirst"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Makes sure that the focus found after Load was set by this show and is not left from the
        // round before.
        EXPECT_EQ(fake->Focused(), nullptr);
        Load(kTabOrderBody, c.FormLines);
        EXPECT_EQ(Focused(), c.Focused);
        // The fake lives through all the rounds, so the focus has to be cleared by hand for the
        // check at the start of the next one.
        fake->SetFocused(nullptr);
    }
}

// A link label is a tab stop that Enter and Space open; a label that opens nothing, or one the
// definition takes out of the tab order, is passed by.
TEST_F(KeyboardTest, ALinkTakesTheFocusAndOpensWithEnterOrSpace) {
    // Declared before the opener, whose callback holds a reference to it, so that it is destroyed
    // after the opener.
    std::vector<std::string> opened;
    // Records the target in place of opening it and reports a successful start to the label.
    TShellOpenerOverride opener{[&opened](const std::string& target, TWindowHandle) {
        opened.push_back(target);
        TShellOpenResult result;
        result.Started = true;
        return result;
    }};
    // labPlain has no Jump and labOff has one but no tab stop, so of the three labels only labLink
    // can be reached by Tab.
    const std::string body = Edit("edFirst") +
                             "  object labPlain: TLMDSimpleLabel\n    Caption = 'plain'\n  end\n"
                             "  object labLink: TLMDSimpleLabel\n    Caption = 'site'\n"
                             "    Jump = 'https://orbanel.example/'\n    JumpMode = jmInternet\n  end\n"
                             "  object labOff: TLMDSimpleLabel\n    Caption = 'off'\n"
                             "    Jump = 'https://orbanel.example/off'\n    JumpMode = jmInternet\n"
                             "    TabStop = False\n  end\n" +
                             Button("btnLast", "");
    TfrmFromText& form = Load(body);
    EXPECT_EQ(Focused(), "edFirst");
    Press(TKey::Tab);
    EXPECT_EQ(Focused(), "labLink");
    EXPECT_TRUE(FakeOf(form.Get<TControl>("labLink")).Focusable);
    // What assistive tools are told must match the behaviour: a label that opens something is a
    // link, a plain one keeps the default role.
    EXPECT_EQ(FakeOf(form.Get<TControl>("labLink")).AccessibleRole, TNativeRole::Link);
    EXPECT_EQ(FakeOf(form.Get<TControl>("labPlain")).AccessibleRole, TNativeRole::Default);
    // Opened is the running total after each key: Enter makes it 1, Space 2, and Alt+Enter leaves
    // it at 2.
    const struct {
        TKey Key;
        bool Alt;
        size_t Opened;
    } keys[] = {{TKey::Enter, false, 1}, {TKey::Space, false, 2}, {TKey::Enter, true, 2}};
    for (const auto& key : keys) {
        fake->Press(key.Key, false, false, key.Alt);
        EXPECT_EQ(opened.size(), key.Opened);
        // Opening a link does not move the focus, so the next key reaches the same label.
        EXPECT_EQ(Focused(), "labLink");
    }
    EXPECT_EQ(opened.front(), "https://orbanel.example/");
    Press(TKey::Tab);
    // labOff lies between the link and the button and is passed in both directions.
    EXPECT_EQ(Focused(), "btnLast");
    Press(TKey::Tab, true);
    EXPECT_EQ(Focused(), "labLink");
}
