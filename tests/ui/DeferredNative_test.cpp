// A back end that makes its native objects only as their controls are first to be seen: a hidden
// panel's controls wait, answer what they were given, and get all of it once the panel shows;
// what is read back, or a handle, makes the object at once; nothing is made for a control whose
// window or parent went first.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "Application.h"
#include "Control.h"
#include "DeferredNative.h"
#include "ExtCtrls.h"
#include "PrintValues.h"
#include "StdCtrls.h"
#include "TestForm.h"

namespace {

constexpr const char* kDefinition = R"(object frmLate: TfrmFromText
  ClientWidth = 400
  ClientHeight = 300
  object pnlShown: TPanel
    Left = 0
    Top = 0
    Width = 400
    Height = 100
    object edShown: TEdit
      Left = 8
      Top = 8
      Width = 100
      Height = 21
      Text = 'shown'
    end
  end
  object pnlHidden: TPanel
    Left = 0
    Top = 100
    Width = 400
    Height = 200
    Visible = False
    object labNotes: TLabel
      Left = 8
      Top = 8
      Width = 40
      Height = 13
      Caption = 'Notes'
      FocusControl = memNotes
    end
    object memNotes: TMemo
      Left = 8
      Top = 24
      Width = 200
      Height = 80
      Hint = 'What happened'
      Lines.Strings = (
        'first'
        'second')
      ReadOnly = True
    end
    object cbKind: TComboBox
      Left = 8
      Top = 120
      Width = 120
      Height = 21
      Style = csDropDownList
      ItemIndex = 1
      Items.Strings = (
        'one'
        'two'
        'three')
    end
  end
end
)";

bool IsMade(const TControl& control) {
    return dynamic_cast<const TDeferredNative&>(*control.Native()).IsMade();
}

class DeferredNativeTest : public ::testing::Test {
protected:
    DeferredNativeTest() { fake->MakesWhenShown = true; }

    TfrmFromText& Shown() {
        TfrmFromText& form = app.CreateForm<TfrmFromText>(kDefinition);
        form.Show();
        return form;
    }

    TFakeBackEndScope fake;
    TApplication app;
};

TEST_F(DeferredNativeTest, AHiddenPanelsControlsWaitThenShowEverythingTheyWereGiven) {
    TfrmFromText& form = Shown();
    auto& hidden = form.Get<TPanel>("pnlHidden");
    auto& memo = form.Get<TMemo>("memNotes");
    auto& list = form.Get<TComboBox>("cbKind");
    EXPECT_TRUE(IsMade(form.Get<TEdit>("edShown")));
    for (const TControl* waiting : {static_cast<const TControl*>(&hidden),
                                    static_cast<const TControl*>(&memo),
                                    static_cast<const TControl*>(&list)})
        EXPECT_FALSE(IsMade(*waiting)) << waiting->Name();
    // Read back without being made: the memo's lines as a made memo gives them, the choice.
    EXPECT_EQ(memo.Lines().Count(), 2);
    EXPECT_EQ(memo.Lines()[1], "second");
    EXPECT_EQ(list.ItemIndex(), 1);
    list.SetItemIndex(2);
    EXPECT_EQ(list.ItemIndex(), 2);
    EXPECT_FALSE(IsMade(memo));
    EXPECT_FALSE(IsMade(list));
    const size_t before = fake->Natives().size();

    hidden.SetVisible(true);
    EXPECT_EQ(fake->Natives().size(), before + 4);
    const TFakeNative& shownMemo = FakeOf(memo);
    EXPECT_EQ(shownMemo.Parent(), &FakeOf(hidden));
    EXPECT_EQ(shownMemo.Bounds, (TRect{8, 24, 200, 80}));
    EXPECT_EQ(shownMemo.Text_, "first\r\nsecond");
    EXPECT_TRUE(shownMemo.ReadOnly);
    EXPECT_EQ(shownMemo.Hint, "What happened");
    EXPECT_EQ(FakeOf(list).Items, (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(FakeOf(list).Index, 2);
    EXPECT_TRUE(FakeOf(list).ReadOnly);
    EXPECT_TRUE(FakeOf(hidden).Visible);
    // The label names the memo, given once both are made.
    EXPECT_EQ(FakeOf(form.Get<TLabel>("labNotes")).LabelFor, &shownMemo);
    // Made, every further setting goes straight to the object.
    memo.SetReadOnly(false);
    EXPECT_FALSE(shownMemo.ReadOnly);
}

TEST_F(DeferredNativeTest, AHandleMakesTheObjectAndItsEnclosingOnesAtOnce) {
    TfrmFromText& form = Shown();
    auto& list = form.Get<TComboBox>("cbKind");
    ASSERT_FALSE(IsMade(list));
    EXPECT_NE(list.Native()->Handle(), 0u);
    EXPECT_TRUE(IsMade(list));
    EXPECT_TRUE(IsMade(form.Get<TPanel>("pnlHidden")));
    // Only what was asked for: the hidden panel's other controls still wait.
    EXPECT_FALSE(IsMade(form.Get<TMemo>("memNotes")));
    EXPECT_EQ(FakeOf(list).Parent(), &FakeOf(form.Get<TPanel>("pnlHidden")));
    EXPECT_FALSE(FakeOf(form.Get<TPanel>("pnlHidden")).Visible);
}

TEST_F(DeferredNativeTest, AWindowNeverShownMakesNothingAndAControlLeftWithoutParentStaysUnmade) {
    const size_t before = fake->Natives().size();
    {
        auto form = std::make_unique<TfrmFromText>(nullptr, kDefinition);
        EXPECT_EQ(fake->Natives().size(), before);
    }
    auto panel = std::make_unique<TPanel>(nullptr);
    auto edit = std::make_unique<TEdit>(nullptr);
    edit->SetParentComponent(panel.get());
    panel.reset();
    edit->SetVisible(false);
    edit->SetVisible(true);
    EXPECT_FALSE(IsMade(*edit));
    EXPECT_EQ(fake->Natives().size(), before);
}

}  // namespace
