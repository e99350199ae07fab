// Colours, fonts, hints, tab stops, cursors, bevels and the focused control as stored
// definitions set them, checked on what the core pushed to the fake back end.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ComponentClasses.h"
#include "ComponentErrors.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "FakeBackEnd.h"
#include "Forms.h"
#include "Graphics.h"
#include "LMDControls.h"
#include "PrintValues.h"
#include "StdCtrls.h"
#include "TestForm.h"

namespace {

// A form holding Body, with the form's own property lines FormLines.
std::unique_ptr<TfrmFromText> Load(const std::string& body, const std::string& formLines = "") {
    return std::make_unique<TfrmFromText>(nullptr,
                                          "object frmLook: TfrmFromText\n"
                                          "  ClientWidth = 300\n"
                                          "  ClientHeight = 200\n" +
                                              formLines + body + "end\n");
}

// A control of Class named ctl inside a yellow panel, with the property lines Lines.
std::string InPanel(const std::string& cls, const std::string& lines) {
    // The panel is yellow, so a control that takes over its parent's colour shows up as 255, 255,
    // 0, a value none of the desktop colours has to supply. The given lines land inside ctl after
    // its size and need no indentation of their own, but the last one must end with a line break.
    return "  object Panel1: TPanel\n"
           "    Width = 200\n"
           "    Height = 100\n"
           "    Color = clYellow\n"
           "    object ctl: " +
           cls +
           "\n"
           "      Width = 80\n"
           "      Height = 40\n" +
           lines +
           "    end\n"
           "  end\n";
}

class Appearance : public ::testing::Test {
protected:
    TFakeBackEndScope fake;
};

struct TColorCase {
    const char* Class;
    const char* Lines;
    TColor Background;  // clDefault: the native object keeps its own
    TColor Text;
};

// Colours go to the back end as values, system colours as their scheme entries.
TEST_F(Appearance, ColoursReachTheNativeObjectAsValues) {
    const TColorCase cases[] = {
        {"TMemo", "", clDefault, clWindowText},
        {"TLabel", "", clDefault, clWindowText},
        {"TMemo", "Color = clBtnFace\n", clBtnFace, clWindowText},
        {"TEdit", "Color = clInfoBk\n", clInfoBk, clWindowText},
        {"TLabel", "Color = clBlue\n", clBlue, clWindowText},
        {"TLabel", "Color = $0000FF80\n", 0x0000FF80, clWindowText},
        {"TLabel", "Color = 255\n", clRed, clWindowText},
        {"TMemo", "ParentColor = True\n", clYellow, clWindowText},
        {"TEdit", "Color = clRed\nParentColor = True\n", clYellow, clWindowText},
        {"TEdit", "ParentColor = True\nColor = clRed\n", clRed, clWindowText},
        {"TLabel", "Font.Color = clBlue\nParentFont = False\n", clDefault, clBlue},
        {"TButton", "Font.Color = clGreen\nParentFont = False\n", clDefault, clGreen},
        {"TLMDSimpleLabel", "Font.Color = clHighlight\nParentFont = False\n", clDefault,
         clHighlight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Class) + ": " + c.Lines);
        auto form = Load(InPanel(c.Class, c.Lines));
        const TFakeNative& native = FakeOf(form->Get<TControl>("ctl"));
        EXPECT_EQ(native.Background, c.Background);
        EXPECT_EQ(native.TextColor, c.Text);
        EXPECT_EQ(FakeOf(form->Get<TPanel>("Panel1")).Background, clYellow);
    }
}

TEST_F(Appearance, ParentColorFollowsTheEnclosingControlAtRunTime) {
    auto form = Load(InPanel("TMemo", "ParentColor = True\n"));
    auto& panel = form->Get<TPanel>("Panel1");
    auto& memo = form->Get<TMemo>("ctl");
    panel.SetColor(clLime);
    EXPECT_EQ(FakeOf(memo).Background, clLime);
    EXPECT_EQ(memo.ShownColor(), clLime);
    EXPECT_EQ(memo.Color(), clWindow);

    memo.SetColor(clNavy);
    EXPECT_FALSE(memo.ParentColor());
    panel.SetColor(clRed);
    EXPECT_EQ(FakeOf(memo).Background, clNavy);
}

TEST_F(Appearance, ParentFontGivesTheEnclosingControlsFontUnlessTheControlHasItsOwn) {
    auto form = Load(
        "  object Panel1: TPanel\n    Font.Height = -16\n    Font.Name = 'Tahoma'\n"
        "    ParentFont = False\n"
        "    object edInherits: TEdit\n    end\n"
        "    object edOwn: TEdit\n      Font.Height = -9\n      Font.Style = [fsBold]\n"
        "      ParentFont = False\n    end\n  end\n"
        "  object edOnForm: TEdit\n  end\n",
        "  Font.Height = -11\n  Font.Name = 'MS Sans Serif'\n");
    EXPECT_EQ(FakeOf(form->Get<TEdit>("edInherits")).Font, (TFontLook{"Tahoma", 16, 0}));
    EXPECT_EQ(FakeOf(form->Get<TEdit>("edOwn")).Font, (TFontLook{"MS Sans Serif", 9, 1}));
    EXPECT_EQ(FakeOf(form->Get<TEdit>("edOnForm")).Font, (TFontLook{"MS Sans Serif", 11, 0}));

    // A change of the panel's font reaches the control that takes it, not the other.
    auto& panel = form->Get<TPanel>("Panel1");
    panel.Font()->Height = -20;
    panel.ApplyFont();
    EXPECT_EQ(FakeOf(form->Get<TEdit>("edInherits")).Font.PixelHeight, 20);
    EXPECT_EQ(FakeOf(form->Get<TEdit>("edOwn")).Font.PixelHeight, 9);
}

// A colour as written in a definition, the value it must be read as, and the text ColorToString
// must give for that value.
struct TTextCase {
    const char* Text;
    TColor Value;
    const char* WrittenBack;
};

TEST_F(Appearance, ColourTextsReadAndWriteBackTheirIdentifiers) {
    const TTextCase cases[] = {
        {"clBtnFace", clBtnFace, "clBtnFace"},
        {"clbtnface", clBtnFace, "clBtnFace"},
        {"clWindowText", static_cast<TColor>(0x80000008), "clWindowText"},
        {"clLtGray", clSilver, "clSilver"},
        {"clNone", clNone, "clNone"},
        {"clDefault", clDefault, "clDefault"},
        {"$00FF0000", clBlue, "clBlue"},
        {"$00123456", 0x123456, "$00123456"},
        {"$8000000F", clBtnFace, "clBtnFace"},
        {"-2147483633", clBtnFace, "clBtnFace"},
        {"8421504", clGray, "clGray"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        auto form = Load(std::string("  object ctl: TLabel\n    Color = ") + c.Text + "\n  end\n");
        const TColor color = form->Get<TLabel>("ctl").Color();
        EXPECT_EQ(color, c.Value);
        EXPECT_EQ(ColorToString(color), c.WrittenBack);
    }
    EXPECT_THROW(Load("  object ctl: TLabel\n    Color = clNoSuchColour\n  end\n"), EReadError);
}

TEST_F(Appearance, FontCharsetAndColourTakeTheirIdentifiers) {
    auto form = Load(
        "  object ctl: TLabel\n"
        "    Font.Charset = EASTEUROPE_CHARSET\n"
        "    Font.Color = clWindowText\n"
        "  end\n"
        "  object other: TLabel\n"
        "    Font.Charset = ANSI_CHARSET\n"
        "  end\n",
        "  Font.Charset = DEFAULT_CHARSET\n  Font.Color = clBtnText\n");
    EXPECT_EQ(form->Font()->Charset, DEFAULT_CHARSET);
    EXPECT_EQ(form->Font()->Color, clBtnText);
    EXPECT_EQ(form->Get<TLabel>("ctl").Font()->Charset, 238);
    EXPECT_EQ(form->Get<TLabel>("ctl").Font()->Color, clWindowText);
    EXPECT_EQ(form->Get<TLabel>("other").Font()->Charset, ANSI_CHARSET);
    EXPECT_EQ(form->Get<TLabel>("other").Font()->Color, clWindowText);
    EXPECT_THROW(Load("  object ctl: TLabel\n    Font.Charset = KLINGON_CHARSET\n  end\n"),
                 EReadError);
}

struct TFocusCase {
    const char* Class;
    const char* Lines;
    bool Focusable;
};

// Without a tab stop the native object does not take the focus on its own.
TEST_F(Appearance, TabStopDecidesWhetherTheNativeObjectIsFocusable) {
    const TFocusCase cases[] = {
        {"TEdit", "", true},
        {"TEdit", "TabStop = False\n", false},
        {"TMemo", "ReadOnly = True\nTabStop = False\n", false},
        {"TButton", "TabStop = False\n", false},
        {"TLabel", "TabStop = False\n", false},
        {"TEdit", "TabStop = False\nTabStop = True\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Class) + ": " + c.Lines);
        auto form = Load(InPanel(c.Class, c.Lines));
        EXPECT_EQ(FakeOf(form->Get<TControl>("ctl")).Focusable, c.Focusable);
    }

    auto form = Load(InPanel("TEdit", "TabStop = False\n"));
    auto& edit = form->Get<TEdit>("ctl");
    edit.SetTabStop(true);
    EXPECT_TRUE(FakeOf(edit).Focusable);
    edit.SetTabStop(false);
    EXPECT_FALSE(FakeOf(edit).Focusable);
}

TEST_F(Appearance, TabSkipsAControlWithoutTabStop) {
    auto form = Load(
        "  object edFirst: TEdit\n    Width = 50\n    Height = 20\n  end\n"
        "  object edSkipped: TEdit\n    Top = 30\n    Width = 50\n    Height = 20\n"
        "    TabStop = False\n  end\n"
        "  object edLast: TEdit\n    Top = 60\n    Width = 50\n    Height = 20\n"
        "  end\n",
        "  ActiveControl = edFirst\n");
    form->Show();
    EXPECT_EQ(fake->Focused(), &FakeOf(form->Get<TEdit>("edFirst")));
    EXPECT_TRUE(fake->Press(TKey::Tab));
    EXPECT_EQ(fake->Focused(), &FakeOf(form->Get<TEdit>("edLast")));
    EXPECT_TRUE(form->Get<TEdit>("edLast").Focused());
}

// Property lines for the form, the panel and the edit inside it, and whether the edit's hint must
// show in the end.
struct THintCase {
    const char* FormLines;
    const char* PanelLines;
    const char* EditLines;
    bool Shown;
};

TEST_F(Appearance, ShowHintAndParentShowHintDecideWhetherTheHintShows) {
    const THintCase cases[] = {
        {"", "", "", false},
        {"  ShowHint = True\n", "", "", true},
        {"  ShowHint = True\n", "ShowHint = False\n", "", false},
        {"  ShowHint = True\n", "ShowHint = False\n", "ShowHint = True\n", true},
        {"", "ShowHint = True\n", "", true},
        {"", "", "ShowHint = True\n", true},
        {"  ShowHint = True\n", "", "ShowHint = False\n", false},
        {"  ShowHint = True\n", "", "ParentShowHint = False\n", false},
        {"", "", "ShowHint = True\nParentShowHint = True\n", false},
        {"  ShowHint = True\n", "", "ShowHint = False\nParentShowHint = True\n", true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("form: ") + c.FormLines + " panel: " + c.PanelLines +
                     " edit: " + c.EditLines);
        const std::string hint = "Hint number " + std::to_string(++n);
        std::string body = "  object Panel1: TPanel\n    Width = 200\n    Height = 100\n    " +
                           std::string(c.PanelLines) +
                           "    object ctl: TEdit\n      Width = 80\n      Height = 20\n"
                           "      Hint = '" +
                           hint + "'\n      " + c.EditLines + "    end\n  end\n";
        auto form = Load(body, c.FormLines);
        form->Show();
        auto& edit = form->Get<TEdit>("ctl");
        EXPECT_EQ(edit.ShowHint(), c.Shown);
        EXPECT_EQ(FakeOf(edit).Hint, hint);
        EXPECT_EQ(FakeOf(edit).HintShown, c.Shown);
    }
}

TEST_F(Appearance, TheFormsShowHintReachesControlsAtRunTime) {
    auto form = Load(InPanel("TEdit", "Hint = 'typed'\n"));
    auto& edit = form->Get<TEdit>("ctl");
    EXPECT_FALSE(edit.ShowHint());
    EXPECT_FALSE(FakeOf(edit).HintShown);
    form->SetShowHint(true);
    EXPECT_TRUE(edit.ShowHint());
    EXPECT_TRUE(FakeOf(edit).HintShown);
    form->Get<TPanel>("Panel1").SetShowHint(false);
    EXPECT_FALSE(edit.ShowHint());
    EXPECT_FALSE(FakeOf(edit).HintShown);
    edit.SetHint("changed");
    EXPECT_EQ(FakeOf(edit).Hint, "changed");
    EXPECT_FALSE(FakeOf(edit).HintShown);
}

// The colour of each pixel along a line through the bevel's middle, from the rectangles it
// filled in order: D for the shadow colour, L for the highlight colour, '.' where nothing was
// painted.
std::string Profile(const TFakePaint& paint, int width, int height, bool vertical) {
    std::vector<std::string> rows(static_cast<size_t>(height), std::string(static_cast<size_t>(width), '.'));
    for (const TFakePaint::TFill& fill : paint.Fills) {
        const char mark = fill.Color == clBtnShadow ? 'D' : fill.Color == clBtnHighlight ? 'L' : '?';
        for (int y = std::max(fill.Rect.Top, 0); y < std::min(fill.Rect.Bottom(), height); ++y)
            for (int x = std::max(fill.Rect.Left, 0); x < std::min(fill.Rect.Right(), width); ++x)
                rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = mark;
    }
    std::string profile;
    if (vertical)
        for (const std::string& row : rows) profile += row[static_cast<size_t>(width / 2)];
    else
        profile = rows[static_cast<size_t>(height / 2)];
    return profile;
}

// A bevel's shape and style with the two profiles it must produce, in the letters of Profile.
struct TBevelCase {
    const char* Shape;
    const char* Style;
    const char* Vertical;    // from top to bottom, 10 pixels
    const char* Horizontal;  // from left to right, 12 pixels
};

TEST_F(Appearance, BevelsDrawOnTheirOwnEdges) {
    const TBevelCase cases[] = {
        {"bsTopLine", "bsLowered", "DL........", "............"},
        {"bsTopLine", "bsRaised", "LD........", "............"},
        {"bsBottomLine", "bsLowered", "........DL", "............"},
        {"bsBottomLine", "bsRaised", "........LD", "............"},
        {"bsLeftLine", "bsLowered", "..........", "DL.........."},
        {"bsRightLine", "bsLowered", "..........", "..........DL"},
        {"bsRightLine", "bsRaised", "..........", "..........LD"},
        {"bsBox", "bsLowered", "D........L", "D..........L"},
        {"bsBox", "bsRaised", "L........D", "L..........D"},
        {"bsFrame", "bsLowered", "DL......DL", "DL........DL"},
        {"bsFrame", "bsRaised", "LD......LD", "LD........LD"},
        {"bsSpacer", "bsLowered", "..........", "............"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Shape) + " " + c.Style);
        auto form = Load(std::string("  object Bevel1: TBevel\n    Width = 12\n    Height = 10\n"
                                     "    Shape = ") +
                         c.Shape + "\n    Style = " + c.Style + "\n  end\n");
        TFakeNative& bevel = FakeOf(form->Get<TBevel>("Bevel1"));
        EXPECT_GE(bevel.Repaints, 1);
        const TFakePaint paint = fake->Paint(bevel);
        EXPECT_EQ(Profile(paint, 12, 10, true), c.Vertical);
        EXPECT_EQ(Profile(paint, 12, 10, false), c.Horizontal);
        EXPECT_TRUE(paint.Texts.empty());
    }
}

// A raised panel: the highlight on top and left of its outer ring, the shadow below and right.
TEST_F(Appearance, PanelBevelsAndCaptionArePainted) {
    auto form = Load(
        "  object Panel1: TPanel\n    Width = 12\n    Height = 10\n    BevelInner = bvLowered\n"
        "    BorderWidth = 1\n    Caption = 'ab'\n  end\n");
    const TFakePaint paint = fake->Paint(FakeOf(form->Get<TPanel>("Panel1")));
    EXPECT_EQ(Profile(paint, 12, 10, true), "L.D....L.D");
    EXPECT_EQ(Profile(paint, 12, 10, false), "L.D......L.D");
    ASSERT_EQ(paint.Texts.size(), 1u);
    // Centred: (12 - 12) / 2, (10 - 13) / 2.
    EXPECT_EQ(paint.Texts[0].Text, "ab");
    EXPECT_EQ(paint.Texts[0].Left, 0);
    EXPECT_EQ(paint.Texts[0].Top, -1);
}

// A group's etched frame starts half the caption's height down; the caption is drawn over it
// at the left in the font's colour on the group's own, grey while the group is disabled.
TEST_F(Appearance, GroupFramesDrawTheirCaptionOverTheFrame) {
    UseComponentClasses<TLMDCheckGroup>();
    auto form = Load(
        "  object chgDomains: TLMDCheckGroup\n    Width = 100\n    Height = 60\n"
        "    Caption = 'Domains'\n    Color = clWhite\n  end\n");
    auto& group = form->Get<TLMDCheckGroup>("chgDomains");
    TFakePaint paint = fake->Paint(FakeOf(group));
    ASSERT_EQ(paint.Texts.size(), 1u);
    EXPECT_EQ(paint.Texts[0].Text, " Domains ");
    EXPECT_EQ(paint.Texts[0].Left, 8);
    EXPECT_EQ(paint.Texts[0].Top, 0);
    EXPECT_EQ(paint.Texts[0].Color, clWindowText);
    EXPECT_EQ(paint.Texts[0].Background, clWhite);
    ASSERT_FALSE(paint.Fills.empty());
    int top = 60;
    for (const TFakePaint::TFill& fill : paint.Fills) top = std::min(top, fill.Rect.Top);
    EXPECT_EQ(top, 6);

    group.SetEnabled(false);
    paint = fake->Paint(FakeOf(group));
    ASSERT_EQ(paint.Texts.size(), 1u);
    EXPECT_EQ(paint.Texts[0].Color, clGrayText);
}

struct TCursorCase {
    const char* Text;
    TCursor Expected;
};

TEST_F(Appearance, CursorsArePushedToTheirControls) {
    const TCursorCase cases[] = {
        {"crHandPoint", crHandPoint}, {"crIBeam", crIBeam}, {"crHourGlass", crHourGlass},
        {"crArrow", crArrow},         {"crSizeWE", crSizeWE}, {"crNo", crNo},
        {"-21", crHandPoint},         {"crcross", crCross},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        auto form = Load(InPanel("TPanel", std::string("Cursor = ") + c.Text + "\n"));
        EXPECT_EQ(FakeOf(form->Get<TPanel>("ctl")).Cursor, c.Expected);
        EXPECT_EQ(form->Get<TPanel>("ctl").Cursor(), c.Expected);
    }

    // A link label points with a hand unless its definition says otherwise.
    auto form = Load(InPanel("TLMDSimpleLabel", "") + "  object lnkArrow: TLMDSimpleLabel\n"
                                                      "    Cursor = crArrow\n  end\n");
    EXPECT_EQ(FakeOf(form->Get<TLMDSimpleLabel>("ctl")).Cursor, crHandPoint);
    auto& link = form->Get<TLMDSimpleLabel>("lnkArrow");
    EXPECT_EQ(FakeOf(link).Cursor, crArrow);
    link.SetCursor(crDefault);
    EXPECT_EQ(FakeOf(link).Cursor, crHandPoint);
    auto& panel = form->Get<TPanel>("Panel1");
    panel.SetCursor(crIBeam);
    EXPECT_EQ(FakeOf(panel).Cursor, crIBeam);
    panel.SetCursor(crDefault);
    EXPECT_EQ(FakeOf(panel).Cursor, crDefault);
    EXPECT_THROW(Load("  object ctl: TLabel\n    Cursor = crNoSuchCursor\n  end\n"), EReadError);
}

TEST_F(Appearance, TheActiveControlHasTheFocusWhenTheFormIsShown) {
    const std::string body =
        "  object Panel1: TPanel\n    Width = 200\n    Height = 100\n"
        "    object edFirst: TEdit\n      Width = 50\n      Height = 20\n    end\n"
        "    object edSecond: TEdit\n      Top = 30\n      Width = 50\n      Height = 20\n"
        "    end\n  end\n";
    auto form = Load(body, "  ActiveControl = edSecond\n");
    auto& second = form->Get<TEdit>("edSecond");
    EXPECT_EQ(form->ActiveControl(), &second);
    EXPECT_EQ(fake->Focused(), nullptr);  // not before the window shows
    form->Show();
    EXPECT_EQ(fake->Focused(), &FakeOf(second));
    EXPECT_TRUE(second.Focused());

    // A control freed before the window shows leaves no dangling reference; the first tab
    // stop takes the focus instead.
    auto other = Load(body, "  ActiveControl = edFirst\n");
    other->FreeComponent(other->Get<TEdit>("edFirst"));
    EXPECT_EQ(other->ActiveControl(), nullptr);
    other->Show();
    EXPECT_EQ(fake->Focused(), &FakeOf(other->Get<TEdit>("edSecond")));

    // A radio group passes the focus on to one of its buttons: the first while none is chosen.
    auto chooser = Load(
        "  object rdOption: TRadioGroup\n    Width = 150\n    Height = 90\n"
        "    Items.Strings = (\n      'One'\n      'Two')\n  end\n",
        "  ActiveControl = rdOption\n");
    chooser->Show();
    EXPECT_EQ(fake->Focused(), &FakeOf(chooser->Get<TRadioGroup>("rdOption").Buttons(0)));

    EXPECT_THROW(Load(body, "  ActiveControl = edMissing\n"), EReadError);
    EXPECT_THROW(Load(body + "  object dlg: TSaveDialog\n  end\n", "  ActiveControl = dlg\n"),
                 EReadError);
}

}  // namespace
