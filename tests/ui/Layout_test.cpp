// Geometry the core computes from the definitions on plain rectangles: anchors, align with the
// border width, constraints, autosize with the fake's fixed text metrics (6 pixels a character
// and 13 a line in the 11-pixel font), the placement of group items and of the assistant's
// button bar, before and after resizes.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "Application.h"
#include "ComponentClasses.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "LMDAssist.h"
#include "LMDControls.h"
#include "PrintValues.h"
#include "StdCtrls.h"
#include "TestForm.h"

namespace {

class LayoutTest : public ::testing::Test {
protected:
    TfrmFromText& Load(const std::string& definition) {
        TfrmFromText& form = app.CreateForm<TfrmFromText>(definition);
        form.Show();
        return form;
    }

    TFakeBackEndScope fake;
    TApplication app;
};

// A form of 400 x 300 holding one memo at 40,30 (100 x 50) with the given anchors.
std::string AnchoredMemo(const std::string& anchors) {
    // The memo ends at 140,80, which leaves 400 - 140 = 260 to its right and 300 - 80 = 220 below
    // it. These are the distances that akRight and akBottom keep.
    return "object frmLayout: TfrmFromText\n"
           "  ClientWidth = 400\n"
           "  ClientHeight = 300\n"
           "  object memo: TMemo\n"
           "    Left = 40\n"
           "    Top = 30\n"
           "    Width = 100\n"
           "    Height = 50\n"
           "    Anchors = [" + anchors + "]\n"
           "  end\n"
           "end\n";
}

struct TAnchorCase {
    const char* Anchors;
    TRect Grown;   // window 500 x 360
    TRect Shrunk;  // window 350 x 270
};

// Centred axes keep the proportion of the centre: 90 * 500 / 400 = 112.5 rounds to 113, and
// 55 * 270 / 300 = 49.5 to 50.
const TAnchorCase kAnchorCases[] = {
    {"akLeft, akTop", {40, 30, 100, 50}, {40, 30, 100, 50}},
    {"akLeft, akTop, akRight, akBottom", {40, 30, 200, 110}, {40, 30, 50, 20}},
    {"akTop, akRight", {140, 30, 100, 50}, {-10, 30, 100, 50}},
    {"akLeft, akBottom", {40, 90, 100, 50}, {40, 0, 100, 50}},
    {"akRight, akBottom", {140, 90, 100, 50}, {-10, 0, 100, 50}},
    {"", {63, 41, 100, 50}, {29, 25, 100, 50}},
    {"akLeft, akRight", {40, 41, 200, 50}, {40, 25, 50, 50}},
    {"akTop, akBottom", {63, 30, 100, 110}, {29, 30, 100, 20}},
};

}  // namespace

TEST_F(LayoutTest, AnchoredControlsFollowTheWindowBySides) {
    for (const TAnchorCase& c : kAnchorCases) {
        SCOPED_TRACE(c.Anchors);
        TfrmFromText& form = Load(AnchoredMemo(c.Anchors));
        form.Resize(500, 360);
        EXPECT_EQ(form.Bounds("memo"), c.Grown);
        form.Resize(350, 270);
        EXPECT_EQ(form.Bounds("memo"), c.Shrunk);
        // Back at the loaded size, every control is where its definition put it.
        form.Resize(400, 300);
        EXPECT_EQ(form.Bounds("memo"), (TRect{40, 30, 100, 50}));
        app.FreeComponent(form);
    }
}

TEST_F(LayoutTest, StretchedControlsStopAtZeroAndAtTheirMinimumSize) {
    TfrmFromText& form = Load(R"(
object frmLayout: TfrmFromText
  ClientWidth = 400
  ClientHeight = 300
  object memo: TMemo
    Left = 40
    Top = 30
    Width = 100
    Height = 50
    Anchors = [akLeft, akTop, akRight, akBottom]
    Constraints.MinWidth = 80
  end
end)");
    form.Resize(250, 200);
    EXPECT_EQ(form.Bounds("memo"), (TRect{40, 30, 80, 0}));
    form.Resize(400, 300);
    EXPECT_EQ(form.Bounds("memo"), (TRect{40, 30, 100, 50}));
}

TEST_F(LayoutTest, BoundsSetByTheProgramBecomeTheNewAnchorDistances) {
    TfrmFromText& form = Load(AnchoredMemo("akTop, akRight"));
    form.Get<TControl>("memo").SetLeft(200);
    form.Resize(450, 300);
    EXPECT_EQ(form.Bounds("memo"), (TRect{250, 30, 100, 50}));
}

namespace {

// A panel of 300 x 200 with a 5 pixel border and no bevel, its aligned controls declared out of
// their stacking order.
constexpr const char* kAlignedPanel = R"(
object frmLayout: TfrmFromText
  ClientWidth = 400
  ClientHeight = 300
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 300
    Height = 200
    BevelOuter = bvNone
    BorderWidth = 5
    object pnlClient: TPanel
      Align = alClient
    end
    object pnlTop2: TPanel
      Top = 100
      Height = 10
      Align = alTop
    end
    object pnlRight: TPanel
      Width = 50
      Align = alRight
    end
    object pnlBottom: TPanel
      Height = 30
      Align = alBottom
    end
    object pnlLeft: TPanel
      Width = 40
      Align = alLeft
    end
    object pnlTop1: TPanel
      Top = 0
      Height = 20
      Align = alTop
    end
    object memFixed: TMemo
      Left = 100
      Top = 50
      Width = 60
      Height = 20
    end
  end
end)";

}  // namespace

TEST_F(LayoutTest, AlignedControlsShareTheClientAreaInsideTheBorder) {
    TfrmFromText& form = Load(kAlignedPanel);
    EXPECT_EQ(form.Bounds("pnlTop1"), (TRect{5, 5, 290, 20}));
    EXPECT_EQ(form.Bounds("pnlTop2"), (TRect{5, 25, 290, 10}));
    EXPECT_EQ(form.Bounds("pnlBottom"), (TRect{5, 165, 290, 30}));
    EXPECT_EQ(form.Bounds("pnlLeft"), (TRect{5, 35, 40, 130}));
    EXPECT_EQ(form.Bounds("pnlRight"), (TRect{245, 35, 50, 130}));
    EXPECT_EQ(form.Bounds("pnlClient"), (TRect{45, 35, 200, 130}));
    EXPECT_EQ(form.Bounds("memFixed"), (TRect{100, 50, 60, 20}));

    // The panel grows: the aligned controls follow, the unaligned one stays.
    form.Get<TControl>("Panel1").SetBounds(0, 0, 360, 240);
    EXPECT_EQ(form.Bounds("pnlBottom"), (TRect{5, 205, 350, 30}));
    EXPECT_EQ(form.Bounds("pnlRight"), (TRect{305, 35, 50, 170}));
    EXPECT_EQ(form.Bounds("pnlClient"), (TRect{45, 35, 260, 170}));
    EXPECT_EQ(form.Bounds("memFixed"), (TRect{100, 50, 60, 20}));
}

TEST_F(LayoutTest, HiddenAndResizedAlignedControlsRealignTheirNeighbours) {
    TfrmFromText& form = Load(kAlignedPanel);
    form.Get<TControl>("pnlTop1").SetVisible(false);
    EXPECT_EQ(form.Bounds("pnlTop2"), (TRect{5, 5, 290, 10}));
    EXPECT_EQ(form.Bounds("pnlClient"), (TRect{45, 15, 200, 150}));

    form.Get<TControl>("pnlLeft").SetWidth(70);
    EXPECT_EQ(form.Bounds("pnlClient"), (TRect{75, 15, 170, 150}));

    form.Get<TPanel>("Panel1").SetBorderWidth(0);
    EXPECT_EQ(form.Bounds("pnlClient"), (TRect{70, 10, 180, 160}));
}

TEST_F(LayoutTest, ControlsOnAnAlignedPanelFollowTheWindow) {
    TfrmFromText& form = Load(R"(
object frmLayout: TfrmFromText
  ClientWidth = 416
  ClientHeight = 291
  object Panel2: TPanel
    Left = 0
    Top = 240
    Width = 416
    Height = 51
    Align = alBottom
    BevelOuter = bvNone
    BorderWidth = 3
    object Bevel1: TBevel
      Left = 3
      Top = 3
      Width = 410
      Height = 2
      Align = alTop
      Shape = bsTopLine
    end
    object btnRun: TButton
      Left = 312
      Top = 16
      Width = 75
      Height = 25
      Anchors = [akRight, akBottom]
    end
  end
end)");
    form.Resize(516, 391);
    EXPECT_EQ(form.Bounds("Panel2"), (TRect{0, 340, 516, 51}));
    EXPECT_EQ(form.Bounds("Bevel1"), (TRect{3, 3, 510, 2}));
    EXPECT_EQ(form.Bounds("btnRun"), (TRect{412, 16, 75, 25}));
}

TEST_F(LayoutTest, AssistantPagesFillThePageAreaAndCarryTheirAnchoredControls) {
    TfrmFromText& form = Load(R"(
object frmLayout: TfrmFromText
  ClientWidth = 600
  ClientHeight = 400
  object LMDAssist1: TLMDAssist
    Left = 0
    Top = 0
    Width = 600
    Height = 400
    Align = alClient
    object LMDAssistPage1: TLMDAssistPage
      Width = 600
      Height = 350
      object memIntro: TMemo
        Left = 20
        Top = 10
        Width = 560
        Height = 300
        Anchors = [akLeft, akTop, akRight, akBottom]
      end
    end
    object LMDAssistPage2: TLMDAssistPage
      Width = 600
      Height = 350
    end
  end
end)");
    // The page area leaves a margin of 2 and the 49-pixel button bar.
    auto& assist = form.Get<TLMDAssist>("LMDAssist1");
    EXPECT_EQ(assist.AlignRect(), (TRect{2, 2, 596, 349}));
    EXPECT_EQ(form.Bounds("LMDAssistPage1"), assist.AlignRect());
    const TRect before = form.Bounds("memIntro");
    form.Resize(700, 480);
    EXPECT_EQ(assist.AlignRect(), (TRect{2, 2, 696, 429}));
    EXPECT_EQ(form.Bounds("LMDAssistPage1"), assist.AlignRect());
    EXPECT_EQ(form.Bounds("memIntro"),
              (TRect{before.Left, before.Top, before.Width + 100, before.Height + 80}));
    // A hidden page takes the area when it is shown.
    assist.SetActivePage(&assist.Pages(1));
    EXPECT_EQ(form.Bounds("LMDAssistPage2"), assist.AlignRect());
}

namespace {

struct TButtonBarCase {
    const char* Buttons;
    int Width, Height;
    TRect Back, Next, Cancel, Custom;  // Custom empty: hidden
};

}  // namespace

// Cancel at the right, forward and back beside it; custom and help at the left.
TEST_F(LayoutTest, TheButtonBarKeepsItsButtonsAtTheBottomRight) {
    const TButtonBarCase cases[] = {
        {"abCustom, abCancel", 600, 400, {359, 363, 75, 25}, {434, 363, 75, 25},
         {517, 363, 75, 25}, {8, 363, 75, 25}},
        {"abCustom, abCancel", 700, 480, {459, 443, 75, 25}, {534, 443, 75, 25},
         {617, 443, 75, 25}, {8, 443, 75, 25}},
        {"abCancel", 500, 300, {259, 263, 75, 25}, {334, 263, 75, 25}, {417, 263, 75, 25}, {}},
        {"", 600, 400, {442, 363, 75, 25}, {517, 363, 75, 25}, {}, {}},
    };
    for (const TButtonBarCase& c : cases) {
        SCOPED_TRACE(std::string(c.Buttons) + " at " + std::to_string(c.Width));
        TfrmFromText& form = Load(std::string(R"(
object frmLayout: TfrmFromText
  ClientWidth = 600
  ClientHeight = 400
  object LMDAssist1: TLMDAssist
    Width = 600
    Height = 400
    Align = alClient
    Buttons = [)") + c.Buttons + R"(]
    object LMDAssistPage1: TLMDAssistPage
    end
  end
end)");
        form.Resize(c.Width, c.Height);
        auto& assist = form.Get<TLMDAssist>("LMDAssist1");
        EXPECT_EQ(assist.AlignRect(), (TRect{2, 2, c.Width - 4, c.Height - 51}));
        EXPECT_EQ(FakeOf(*assist.BackButton()).Bounds, c.Back);
        EXPECT_EQ(FakeOf(*assist.NextButton()).Bounds, c.Next);
        EXPECT_EQ(assist.CancelButton()->Visible(), c.Cancel.Width > 0);
        if (c.Cancel.Width) {
            EXPECT_EQ(FakeOf(*assist.CancelButton()).Bounds, c.Cancel);
        }
        EXPECT_EQ(assist.CustomButton()->Visible(), c.Custom.Width > 0);
        if (c.Custom.Width) {
            EXPECT_EQ(FakeOf(*assist.CustomButton()).Bounds, c.Custom);
        }
        EXPECT_FALSE(assist.HelpButton()->Visible());
        app.FreeComponent(form);
    }
}

namespace {

// A radio group and a check group anchored on all sides, so that a resize of the window
// resizes them by as much.
constexpr const char* kGroups = R"(
object frmLayout: TfrmFromText
  ClientWidth = 400
  ClientHeight = 300
  object rdOption: TRadioGroup
    Left = 10
    Top = 10
    Width = 200
    Height = 80
    Anchors = [akLeft, akTop, akRight, akBottom]
    Caption = 'Option'
    Items.Strings = (
      'One'
      'Two'
      'Three')
  end
  object chgDomains: TLMDCheckGroup
    Left = 10
    Top = 100
    Width = 200
    Height = 120
    Anchors = [akLeft, akTop, akRight, akBottom]
    Caption = 'Domains'
    ItemOffset = 6
    Items.Strings = (
      'Hardware'
      'System'
      'Network')
  end
end)";

}  // namespace

// The caption is one 13-pixel line. Radio items share what the frame leaves below it (the
// height less the caption and 5, the rest of the division halved above the first); check items
// start ItemOffset below the caption, 17 pixels high and 4 apart.
TEST_F(LayoutTest, GroupItemsArePlacedBelowTheCaption) {
    UseComponentClasses<TLMDCheckGroup>();
    TfrmFromText& form = Load(kGroups);
    auto& radio = form.Get<TRadioGroup>("rdOption");
    auto& check = form.Get<TLMDCheckGroup>("chgDomains");
    const struct {
        int Width, Height;
        TRect Radio[3];
        TRect Check[3];
    } cases[] = {
        {400, 300, {{8, 15, 190, 20}, {8, 35, 190, 20}, {8, 55, 190, 20}},
         {{8, 19, 184, 17}, {8, 40, 184, 17}, {8, 61, 184, 17}}},
        {500, 340, {{8, 14, 290, 34}, {8, 48, 290, 34}, {8, 82, 290, 34}},
         {{8, 19, 284, 17}, {8, 40, 284, 17}, {8, 61, 284, 17}}},
        {400, 300, {{8, 15, 190, 20}, {8, 35, 190, 20}, {8, 55, 190, 20}},
         {{8, 19, 184, 17}, {8, 40, 184, 17}, {8, 61, 184, 17}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Width) + " x " + std::to_string(c.Height));
        form.Resize(c.Width, c.Height);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(FakeOf(radio.Buttons(i)).Bounds, c.Radio[i]) << "radio " << i;
            EXPECT_EQ(FakeOf(check.ItemBox(i)).Bounds, c.Check[i]) << "check " << i;
        }
    }
    // New items are placed the same way, no matter how often the items change.
    for (int round = 0; round < 3; ++round) check.ItemsChanged();
    EXPECT_EQ(FakeOf(check.ItemBox(0)).Bounds, (TRect{8, 19, 184, 17}));
}

TEST_F(LayoutTest, TwoColumnRadioGroupsFillEachColumnFromTheTop) {
    TfrmFromText& form = Load(R"(
object frmLayout: TfrmFromText
  ClientWidth = 400
  ClientHeight = 300
  object rdOption: TRadioGroup
    Width = 210
    Height = 78
    Columns = 2
    Items.Strings = (
      'One'
      'Two'
      'Three')
  end
end)");
    auto& radio = form.Get<TRadioGroup>("rdOption");
    EXPECT_EQ(FakeOf(radio.Buttons(0)).Bounds, (TRect{8, 14, 100, 30}));
    EXPECT_EQ(FakeOf(radio.Buttons(1)).Bounds, (TRect{8, 44, 100, 30}));
    EXPECT_EQ(FakeOf(radio.Buttons(2)).Bounds, (TRect{108, 14, 100, 30}));
}

// 'Report title' is 12 characters of 6 pixels in the 11-pixel font, one line of 13.
TEST_F(LayoutTest, LabelsFitTheirCaptionUnlessToldNotTo) {
    TfrmFromText& form = Load(R"(
object frmLayout: TfrmFromText
  ClientWidth = 400
  ClientHeight = 300
  Font.Height = -11
  object labShort: TLabel
    Left = 10
    Top = 10
    Caption = 'Report title'
  end
  object labFixed: TLabel
    Left = 10
    Top = 40
    Width = 174
    Height = 13
    AutoSize = False
    Caption = 'A caption much longer than the label that shows it'
  end
  object labWrapped: TLabel
    Left = 10
    Top = 70
    Width = 120
    Height = 13
    Caption = 'If you want to send a bug report the description of your environment can help.'
    WordWrap = True
  end
  object labEmpty: TLabel
    Left = 10
    Top = 200
    Width = 50
    Height = 50
  end
end)");
    auto& label = form.Get<TLabel>("labShort");
    EXPECT_EQ(form.Bounds("labShort"), (TRect{10, 10, 72, 13}));
    // An empty caption keeps the height of a label of one line in the same font.
    EXPECT_EQ(form.Bounds("labEmpty"), (TRect{10, 200, 6, 13}));

    label.SetCaption("Report title and more");
    EXPECT_EQ(form.Bounds("labShort"), (TRect{10, 10, 126, 13}));

    // 20 pixels: 11 a character, 22 a line.
    label.ParentFont = false;
    label.Font()->Height = -20;
    label.ApplyFont();
    EXPECT_EQ(form.Bounds("labShort"), (TRect{10, 10, 231, 22}));

    EXPECT_EQ(form.Bounds("labFixed"), (TRect{10, 40, 174, 13}));

    // Wrapped at 20 characters, the label keeps its width and takes the height of 5 lines.
    EXPECT_EQ(form.Bounds("labWrapped"), (TRect{10, 70, 120, 65}));
}

TEST_F(LayoutTest, LabelsFollowTheFontOfTheirForm) {
    TfrmFromText& form = Load(R"(
object frmLayout: TfrmFromText
  ClientWidth = 400
  ClientHeight = 300
  Font.Height = -11
  object lab: TLabel
    Left = 10
    Top = 10
    Caption = 'Report identifier'
  end
end)");
    EXPECT_EQ(form.Bounds("lab"), (TRect{10, 10, 102, 13}));
    form.Font()->Height = -22;
    form.ApplyFont();
    EXPECT_EQ(form.Bounds("lab"), (TRect{10, 10, 204, 24}));
    EXPECT_EQ(FakeOf(form.Get<TLabel>("lab")).Font.PixelHeight, 22);
}

// A check box is 17 pixels and the text's width wide, and as high as its lines or 17.
TEST_F(LayoutTest, CheckBoxesFitTheirCaptionOnlyWithAutoSize) {
    TfrmFromText& form = Load(R"(
object frmLayout: TfrmFromText
  ClientWidth = 400
  ClientHeight = 300
  object chkPlain: TCheckBox
    Left = 10
    Top = 10
    Width = 97
    Height = 17
    Caption = 'Use MAPI'
  end
  object chkLogIncluded: TLMDCheckBox
    Left = 200
    Top = 10
    Width = 10
    Height = 10
    AutoSize = True
    Caption = 'Yes, I''ve included part of'#13#10'application''s log'
  end
  object chkOneLine: TLMDCheckBox
    Left = 200
    Top = 60
    Width = 10
    Height = 10
    AutoSize = True
    Caption = 'Yes, I''ve included part of'
  end
end)");
    EXPECT_EQ(form.Bounds("chkPlain"), (TRect{10, 10, 97, 17}));
    EXPECT_EQ(form.Bounds("chkLogIncluded"), (TRect{200, 10, 173, 26}));
    EXPECT_EQ(form.Bounds("chkOneLine"), (TRect{200, 60, 173, 17}));

    auto& box = form.Get<TLMDCheckBox>("chkLogIncluded");
    box.SetCaption("Short");
    EXPECT_EQ(form.Bounds("chkLogIncluded"), (TRect{200, 10, 47, 17}));

    // 24 pixels: 13 a character, 26 a line.
    box.ParentFont = false;
    box.Font()->Height = -24;
    box.ApplyFont();
    EXPECT_EQ(form.Bounds("chkLogIncluded"), (TRect{200, 10, 82, 26}));
}
