// A window laid out at one resolution, loaded on a screen of another: every designed length and
// font height multiplied by the screen's pixels per inch over the definition's, edges rounded
// half away from zero; on a screen of the designed resolution nothing changes.

#include <gtest/gtest.h>

#include <string>

#include "Application.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "LMDAssist.h"
#include "PrintValues.h"
#include "ScreenScale.h"
#include "StdCtrls.h"
#include "TestForm.h"

namespace {

std::string Definition(int designedPixelsPerInch) {
    return R"(
object frmScaled: TfrmFromText
  ClientWidth = 400
  ClientHeight = 300
  Constraints.MinWidth = 300
  Font.Height = -11
  PixelsPerInch = )" + std::to_string(designedPixelsPerInch) + R"(
  object memo: TMemo
    Left = 41
    Top = 13
    Width = 75
    Height = 21
    Anchors = [akLeft, akTop, akRight, akBottom]
  end
  object lblTitle: TLabel
    Left = 8
    Top = 100
    Caption = 'Report title'
  end
  object lblBig: TLabel
    Left = 8
    Top = 130
    Caption = 'Big'
    Font.Height = -16
    ParentFont = False
  end
  object pnlBottom: TPanel
    Left = 0
    Top = 249
    Width = 400
    Height = 51
    Align = alBottom
    BorderWidth = 3
    object btnRun: TButton
      Left = 11
      Top = 16
      Width = 75
      Height = 25
    end
  end
end)";
}

struct TScaleCase {
    int Screen;
    int Designed;
    TSize Client;
    int MinWidth;  // the window's outer limit
    TRect Memo;
    TRect MemoGrown;  // client area 100 x 50 larger
    TRect Title;      // 'Report title': 12 characters of the fake's width for the font
    int TitleFont;
    TRect Big;
    int BigFont;
    TRect Panel;
    TRect PanelInside;
    TRect Run;
};

// At 144 pixels per inch: 41 * 1.5 = 61.5 rounds to 62, the right edge 116 to 174, so 112 wide;
// the panel's top edge 249 to 374 (373.5), its border 3 to 5 (4.5), one pixel of bevel kept.
const TScaleCase kScaleCases[] = {
    {96, 96, {400, 300}, 300, {41, 13, 75, 21}, {41, 13, 175, 71}, {8, 100, 72, 13}, 11,
     {8, 130, 27, 18}, 16, {0, 249, 400, 51}, {4, 4, 392, 43}, {11, 16, 75, 25}},
    {120, 120, {400, 300}, 300, {41, 13, 75, 21}, {41, 13, 175, 71}, {8, 100, 72, 13}, 11,
     {8, 130, 27, 18}, 16, {0, 249, 400, 51}, {4, 4, 392, 43}, {11, 16, 75, 25}},
    {144, 96, {600, 450}, 450, {62, 20, 112, 31}, {62, 20, 212, 81}, {12, 150, 108, 19}, 17,
     {12, 195, 39, 26}, 24, {0, 374, 600, 76}, {6, 6, 588, 64}, {17, 24, 112, 38}},
    {96, 144, {267, 200}, 200, {27, 9, 50, 14}, {27, 9, 150, 64}, {5, 67, 48, 9}, 7,
     {5, 87, 18, 13}, 11, {0, 166, 267, 34}, {3, 3, 261, 28}, {7, 11, 50, 16}},
};

}  // namespace

TEST(ScreenScale, LengthsRoundHalfAwayFromZero) {
    const struct {
        TScreenScale Scale;
        int32_t Length, Scaled;
    } cases[] = {
        {{144, 96}, 11, 17}, {{144, 96}, -11, -17}, {{144, 96}, 0, 0}, {{120, 96}, 11, 14},
        {{96, 144}, 11, 7},  {{96, 96}, 661, 661},  {{144, 0}, 75, 75}, {{0, 96}, 75, 75},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Scale.Multiplier) + "/" + std::to_string(c.Scale.Divisor));
        EXPECT_EQ(c.Scale.Length(c.Length), c.Scaled);
    }
}

TEST(ScreenScale, WindowsShowTheirDesignAtTheScreensPixelsPerInch) {
    for (const TScaleCase& c : kScaleCases) {
        SCOPED_TRACE(std::to_string(c.Designed) + " shown at " + std::to_string(c.Screen));
        TFakeBackEndScope fake;
        fake->PixelsPerInch = c.Screen;
        TApplication app;
        TfrmFromText& form = app.CreateForm<TfrmFromText>(Definition(c.Designed));
        form.Show();
        EXPECT_EQ(form.ClientSize(), c.Client);
        EXPECT_EQ(form.Constraints()->MinWidth(), c.MinWidth);
        EXPECT_EQ(form.Bounds("memo"), c.Memo);
        EXPECT_EQ(form.Bounds("lblTitle"), c.Title);
        EXPECT_EQ(FakeOf(form.Get<TLabel>("lblTitle")).Font.PixelHeight, c.TitleFont);
        EXPECT_EQ(form.Bounds("lblBig"), c.Big);
        EXPECT_EQ(FakeOf(form.Get<TLabel>("lblBig")).Font.PixelHeight, c.BigFont);
        EXPECT_EQ(form.Bounds("pnlBottom"), c.Panel);
        EXPECT_EQ(form.Get<TPanel>("pnlBottom").AlignRect(), c.PanelInside);
        EXPECT_EQ(form.Bounds("btnRun"), c.Run);
        // Anchors keep the scaled distances; the size limit holds at its scaled value.
        form.Resize(c.Client.Width + 100, c.Client.Height + 50);
        EXPECT_EQ(form.Bounds("memo"), c.MemoGrown);
        form.Resize(100, c.Client.Height);
        EXPECT_EQ(form.Width(), c.MinWidth);
        form.Resize(c.Client.Width, c.Client.Height);
        EXPECT_EQ(form.Bounds("memo"), c.Memo);
    }
}

// The assistant's own button bar: 75 x 25 buttons 12 below the bar's top edge of a 49-pixel
// bar, 8 from the sides, become 113 x 38, 18 below a 74-pixel bar, 12 from the sides.
TEST(ScreenScale, TheAssistantsButtonBarScalesWithTheWindow) {
    const struct {
        int Screen;
        TRect Page, Next, Cancel;
    } cases[] = {
        {96, {2, 2, 596, 349}, {434, 363, 75, 25}, {517, 363, 75, 25}},
        {144, {3, 3, 894, 523}, {650, 544, 113, 38}, {775, 544, 113, 38}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Screen);
        TFakeBackEndScope fake;
        fake->PixelsPerInch = c.Screen;
        TApplication app;
        TfrmFromText& form = app.CreateForm<TfrmFromText>(R"(
object frmWizard: TfrmFromText
  ClientWidth = 600
  ClientHeight = 400
  PixelsPerInch = 96
  object LMDAssist1: TLMDAssist
    Width = 600
    Height = 400
    Align = alClient
    Buttons = [abCancel]
    object LMDAssistPage1: TLMDAssistPage
    end
  end
end)");
        form.Show();
        auto& assist = form.Get<TLMDAssist>("LMDAssist1");
        EXPECT_EQ(form.Bounds("LMDAssistPage1"), c.Page);
        EXPECT_EQ(FakeOf(*assist.NextButton()).Bounds, c.Next);
        EXPECT_EQ(FakeOf(*assist.CancelButton()).Bounds, c.Cancel);
    }
}
