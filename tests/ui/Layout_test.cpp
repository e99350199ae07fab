/*
 * Lays out controls from textual form definitions and checks their rectangles after the window, a
 * neighbour, a caption or a font has changed. Load shows the form and lets Qt process its events
 * before a test measures anything; Resize then changes the window's client size, and Bounds gives
 * a control's rectangle relative to its parent. Where the numbers follow from the definition the
 * tests expect exact rectangles. Where they depend on the fonts of the machine, they compare with
 * Qt's own size hint or with an earlier measurement.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <string>
#include <string_view>

#include "Application.h"
#include "ComponentClasses.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "LMDAssist.h"
#include "LMDControls.h"
#include "StdCtrls.h"
#include "TestApp.h"
#include "TestForm.h"

namespace {

class LayoutTest : public ::testing::Test {
protected:
    // Showing and processing events comes before the return, so that the callers measure a visible
    // window and not one still waiting for its first events.
    TfrmFromText& Load(const std::string& definition) {
        TfrmFromText& form = app.CreateForm<TfrmFromText>(definition);
        form.Show();
        QCoreApplication::processEvents();
        return form;
    }

    // Stands before app so that the QApplication exists when the first form makes its widgets.
    QApplication& qt = TestApp();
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

// Each axis is judged by itself: one anchored side keeps its distance, two opposite sides stretch
// the control, and an axis without an anchored side moves the centre in proportion. With "akLeft,
// akRight" the width is stretched while the vertical centre goes from 55 to 55 * 360 / 300 = 66,
// so the top is 66 - 25 = 41.
struct TAnchorCase {
    const char* Anchors;
    // The window gains 100 x 60, so a control held at the right alone moves from 40 to 140, and
    // one held at both sides widens from 100 to 200.
    QRect Grown;   // window 500 x 360
    // The window loses 50 x 30. A control held at the right alone moves from 40 to -10: it may
    // leave the window and is not stopped at the edge.
    QRect Shrunk;  // window 350 x 270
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
        // Goes from the grown size directly to the shrunk one: the result must come from the
        // loaded distances and not from the last rectangle, or the rounding of centred axes could
        // add up over several resizes.
        form.Resize(350, 270);
        EXPECT_EQ(form.Bounds("memo"), c.Shrunk);
        // Back at the loaded size, every control is where its definition put it.
        form.Resize(400, 300);
        EXPECT_EQ(form.Bounds("memo"), QRect(40, 30, 100, 50));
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
    // The window loses 150 x 100, which would leave the memo -50 x -50. The width stops at
    // MinWidth 80, and the height, having no minimum, at 0.
    form.Resize(250, 200);
    EXPECT_EQ(form.Bounds("memo"), QRect(40, 30, 80, 0));
    // The stopped size must not be taken as a new starting point, or the memo would come back
    // larger than 100 x 50.
    form.Resize(400, 300);
    EXPECT_EQ(form.Bounds("memo"), QRect(40, 30, 100, 50));
}

TEST_F(LayoutTest, BoundsSetByTheProgramBecomeTheNewAnchorDistances) {
    TfrmFromText& form = Load(AnchoredMemo("akTop, akRight"));
    // The right edge is now at 300, so the distance to keep is 400 - 300 = 100, and at width 450
    // the memo starts at 450 - 100 - 100 = 250. The loaded distance of 260 would have put it at
    // 90.
    form.Get<TControl>("memo").SetLeft(200);
    form.Resize(450, 300);
    EXPECT_EQ(form.Bounds("memo"), QRect(250, 30, 100, 50));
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
    // The border leaves an area from 5,5 to 295,195. Top and bottom controls take its full width
    // of 290 first, left and right ones share the height between them, and the client control gets
    // the rest: 290 - 40 - 50 = 200 wide and 190 - 20 - 10 - 30 = 130 high.
    TfrmFromText& form = Load(kAlignedPanel);
    EXPECT_EQ(form.Bounds("pnlTop1"), QRect(5, 5, 290, 20));
    // pnlTop2 is declared before pnlTop1 but lies below it: the Top values of 100 and 0 decide the
    // stacking, not the order of declaration.
    EXPECT_EQ(form.Bounds("pnlTop2"), QRect(5, 25, 290, 10));
    EXPECT_EQ(form.Bounds("pnlBottom"), QRect(5, 165, 290, 30));
    EXPECT_EQ(form.Bounds("pnlLeft"), QRect(5, 35, 40, 130));
    EXPECT_EQ(form.Bounds("pnlRight"), QRect(245, 35, 50, 130));
    EXPECT_EQ(form.Bounds("pnlClient"), QRect(45, 35, 200, 130));
    // Without an Align value the memo keeps its place, although the client panel now covers the
    // same area.
    EXPECT_EQ(form.Bounds("memFixed"), QRect(100, 50, 60, 20));

    // The panel grows: the aligned controls follow, the unaligned one stays.
    form.Get<TControl>("Panel1").SetBounds(0, 0, 360, 240);
    // The panel gains 60 x 40: the bottom strip moves from 165 to 205, the right one from 245 to
    // 305, and the client panel takes up both gains.
    EXPECT_EQ(form.Bounds("pnlBottom"), QRect(5, 205, 350, 30));
    EXPECT_EQ(form.Bounds("pnlRight"), QRect(305, 35, 50, 170));
    EXPECT_EQ(form.Bounds("pnlClient"), QRect(45, 35, 260, 170));
    EXPECT_EQ(form.Bounds("memFixed"), QRect(100, 50, 60, 20));
}

TEST_F(LayoutTest, HiddenAndResizedAlignedControlsRealignTheirNeighbours) {
    TfrmFromText& form = Load(kAlignedPanel);
    // A hidden control gives up its space: the 20 pixels of pnlTop1 go to the client panel, which
    // starts at 15 and grows from 130 to 150. The steps below build on this state.
    form.Get<TControl>("pnlTop1").SetVisible(false);
    EXPECT_EQ(form.Bounds("pnlTop2"), QRect(5, 5, 290, 10));
    EXPECT_EQ(form.Bounds("pnlClient"), QRect(45, 15, 200, 150));

    // The left strip is 30 wider, so the client panel starts at 5 + 70 = 75 and keeps 290 - 70 -
    // 50 = 170.
    form.Get<TControl>("pnlLeft").SetWidth(70);
    EXPECT_EQ(form.Bounds("pnlClient"), QRect(75, 15, 170, 150));

    // Without the border the full 300 x 200 is shared out: 300 - 70 - 50 = 180 wide and 200 - 10 -
    // 30 = 160 high.
    form.Get<TPanel>("Panel1").SetBorderWidth(0);
    EXPECT_EQ(form.Bounds("pnlClient"), QRect(70, 10, 180, 160));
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
    EXPECT_EQ(form.Bounds("Panel2"), QRect(0, 340, 516, 51));
    // The bevel is aligned inside the panel's border, so it is 516 - 2 * 3 = 510 wide.
    EXPECT_EQ(form.Bounds("Bevel1"), QRect(3, 3, 510, 2));
    // Anchors are measured against the parent panel, not the window. The panel gets 100 wider but
    // stays 51 high, so the button moves from 312 to 412 and its top stays at 16.
    EXPECT_EQ(form.Bounds("btnRun"), QRect(412, 16, 75, 25));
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
    auto& assist = form.Get<TLMDAssist>("LMDAssist1");
    // The definition does not say how much room the assistant keeps around its page area, so the
    // test compares the growth of that area instead of absolute sizes.
    QWidget* area = assist.ClientWidget();
    const QSize before = form.Bounds("memIntro").size();
    const QSize areaBefore = area->size();
    form.Resize(700, 480);
    const QSize grown = area->size() - areaBefore;
    // The window's gain of 700 - 600 and 480 - 400 goes to the page area in full; the assistant's
    // own parts keep their size.
    EXPECT_EQ(grown, QSize(100, 80));
    // The pages have no Align value, yet they fill the area, and the 600 x 350 of their definition
    // is not kept. This holds for both pages, whichever is in front.
    EXPECT_EQ(form.Bounds("LMDAssistPage1"), area->rect());
    EXPECT_EQ(form.Bounds("LMDAssistPage2"), area->rect());
    EXPECT_EQ(form.Bounds("memIntro").size(), before + grown);
}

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
    // labShort has neither Width nor Height in its definition, so its size can only come from its
    // caption and font.
    auto& label = form.Get<TLabel>("labShort");
    QWidget* widget = label.Widget();
    // Qt's own measure of the text is the size the label takes.
    EXPECT_EQ(widget->size(), widget->sizeHint());
    EXPECT_EQ(widget->pos(), QPoint(10, 10));
    // An empty caption keeps the height of a label of one line in the same font.
    EXPECT_EQ(form.Bounds("labEmpty").height(), widget->height());

    const int width = widget->width();
    label.SetCaption("Report title and more");
    EXPECT_GT(widget->width(), width);
    EXPECT_EQ(widget->size(), widget->sizeHint());

    const QSize small = widget->size();
    // With negative heights the larger number is the larger font, so -20 is bigger than the form's
    // -11. ApplyFont comes after the change and before the measuring.
    label.Font()->Height = -20;
    label.ApplyFont();
    EXPECT_GT(widget->width(), small.width());
    EXPECT_GT(widget->height(), small.height());

    // With AutoSize off the label keeps its defined rectangle, even though its caption needs more
    // room.
    EXPECT_EQ(form.Bounds("labFixed"), QRect(10, 40, 174, 13));

    // Wrapped, the label keeps its width and takes the height Qt gives the text at that width.
    QWidget* wrapped = form.Get<TLabel>("labWrapped").Widget();
    EXPECT_EQ(wrapped->width(), 120);
    EXPECT_EQ(wrapped->height(), wrapped->heightForWidth(120));
    // The defined height of 13 has to give way to the wrapped text. Three lines are a lower bound,
    // since the exact breaks depend on the font in use.
    EXPECT_GE(wrapped->height(), 3 * QFontMetrics(wrapped->font()).height());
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
    QWidget* widget = form.Get<TLabel>("lab").Widget();
    const QSize small = widget->size();
    // The label sets no font of its own, so applying the form's font has to reach it and also make
    // it fit its caption anew.
    form.Font()->Height = -22;
    form.ApplyFont();
    EXPECT_GT(widget->height(), small.height());
    EXPECT_GT(widget->width(), small.width());
    EXPECT_EQ(widget->size(), widget->sizeHint());
}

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
    // A check box that does not ask for AutoSize keeps the defined 97 x 17, whatever its caption
    // needs.
    EXPECT_EQ(form.Bounds("chkPlain"), QRect(10, 10, 97, 17));

    auto& box = form.Get<TLMDCheckBox>("chkLogIncluded");
    QWidget* widget = box.Widget();
    // This box has the first line of the other's caption, which makes it a measure free of font
    // sizes: the second line must add height, and the width cannot be less than that of the shared
    // line.
    const QRect oneLine = form.Bounds("chkOneLine");
    EXPECT_EQ(widget->size(), widget->sizeHint());
    EXPECT_EQ(widget->pos(), QPoint(200, 10));
    EXPECT_GT(widget->height(), oneLine.height());
    EXPECT_GE(widget->width(), oneLine.width());

    const QSize before = widget->size();
    // The new caption is shorter and has a single line, so the box must shrink in both directions,
    // not only grow.
    box.SetCaption("Short");
    EXPECT_LT(widget->width(), before.width());
    EXPECT_LT(widget->height(), before.height());

    const QSize small = widget->size();
    box.Font()->Height = -24;
    box.ApplyFont();
    EXPECT_GT(widget->width(), small.width());
    EXPECT_GT(widget->height(), small.height());
}
