// Colours, fonts, hints, tab stops, cursors, bevels and the focused control as stored
// definitions set them, checked on the widgets off screen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolTip>
#include <memory>
#include <string>
#include <string_view>

#include "ComponentClasses.h"
#include "ComponentErrors.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Graphics.h"
#include "LMDControls.h"
#include "StdCtrls.h"
#include "TestApp.h"
#include "TestForm.h"

namespace {

// A form holding Body, with the form's own property lines FormLines.
std::unique_ptr<TfrmFromText> Load(const std::string& body, const std::string& formLines = "") {
    // Widgets can only be built once the Qt application exists, so it is requested before the
    // form.
    TestApp();
    // The form's own lines go before its child objects. Every piece must end with a line break,
    // because the next piece or the closing end is appended directly behind it.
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

// Expected system colours are read from the running application's palette rather than written as
// numbers, so the tests hold under whatever desktop theme is in use.
QColor PaletteColor(QPalette::ColorRole role, QPalette::ColorGroup group = QPalette::Active) {
    TestApp();
    return QApplication::palette().color(group, role);
}

// One property text and the colour it must give. Fixed counts only while FromPalette is NoRole;
// otherwise the expected value is looked up in the desktop palette.
struct TColorCase {
    const char* Class;
    const char* Lines;
    QPalette::ColorRole Role;  // of the control's widget
    QColor Fixed;              // expected, unless FromPalette names a role of the desktop palette
    QPalette::ColorRole FromPalette = QPalette::NoRole;
    // Selects the group of the expected colour only. The widget's own colour is read from the
    // Active group in every row.
    QPalette::ColorGroup Group = QPalette::Active;
};

TEST(Appearance, ColoursReachTheWidgetPalette) {
    // Numbers hold blue, green and red from the high byte down, so $0000FF80 means red 0x80, green
    // 0xFF and blue 0, and the decimal 255 is pure red. In the two TEdit rows that set both Color
    // and ParentColor the later line wins: ParentColor last gives the panel's yellow, Color last
    // gives red. Grey text is expected to equal the disabled text colour of the desktop.
    const TColorCase cases[] = {
        {"TMemo", "Color = clBtnFace\n", QPalette::Base, {}, QPalette::Button},
        {"TEdit", "Color = clBtnFace\n", QPalette::Base, {}, QPalette::Button},
        {"TMemo", "Color = clInfoBk\n", QPalette::Base, {}, QPalette::ToolTipBase},
        {"TEdit", "Color = clHighlight\n", QPalette::Base, {}, QPalette::Highlight},
        {"TLabel", "Color = clBtnShadow\n", QPalette::Window, {}, QPalette::Dark},
        {"TLabel", "Color = clBlue\n", QPalette::Window, QColor(0, 0, 255)},
        {"TLabel", "Color = clMaroon\n", QPalette::Window, QColor(128, 0, 0)},
        {"TLabel", "Color = $0000FF80\n", QPalette::Window, QColor(0x80, 0xFF, 0x00)},
        {"TLabel", "Color = 255\n", QPalette::Window, QColor(255, 0, 0)},
        {"TMemo", "Color = clAqua\n", QPalette::Base, QColor(0, 255, 255)},
        {"TMemo", "ParentColor = True\n", QPalette::Base, QColor(255, 255, 0)},
        {"TEdit", "Color = clRed\nParentColor = True\n", QPalette::Base, QColor(255, 255, 0)},
        {"TEdit", "ParentColor = True\nColor = clRed\n", QPalette::Base, QColor(255, 0, 0)},
        {"TLabel", "Font.Color = clBlue\nParentFont = False\n", QPalette::WindowText,
         QColor(0, 0, 255)},
        {"TEdit", "Font.Color = clRed\nParentFont = False\n", QPalette::Text, QColor(255, 0, 0)},
        {"TButton", "Font.Color = clGreen\nParentFont = False\n", QPalette::ButtonText,
         QColor(0, 128, 0)},
        {"TLabel",
         "Font.Color = clGrayText\nParentFont = False\n",
         QPalette::WindowText,
         {},
         QPalette::WindowText,
         QPalette::Disabled},
        {"TLMDSimpleLabel",
         "Font.Color = clHighlight\nParentFont = False\n",
         QPalette::WindowText,
         {},
         QPalette::Highlight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Class) + ": " + c.Lines);
        auto form = Load(InPanel(c.Class, c.Lines));
        const QColor expected =
            c.FromPalette == QPalette::NoRole ? c.Fixed : PaletteColor(c.FromPalette, c.Group);
        QWidget& widget = *form->Get<TControl>("ctl").Widget();
        // The names are compared because they hold just the red, green and blue parts as text,
        // which also makes a failure readable.
        EXPECT_EQ(widget.palette().color(QPalette::Active, c.Role).name(), expected.name());
    }
}

TEST(Appearance, ColouredBackgroundsArePaintedAndDisabledTextStaysGrey) {
    // A palette entry alone does not prove that anything is drawn, so this test renders the
    // widgets and looks at single pixels.
    auto form = Load(InPanel("TLabel", "Color = clRed\nFont.Color = clBlue\nParentFont = False\n"));
    QWidget& label = *form->Get<TLabel>("ctl").Widget();
    QImage image(label.size(), QImage::Format_RGB32);
    // Black is neither of the expected colours, so a background that is not painted leaves black
    // pixels and fails the check.
    image.fill(Qt::black);
    label.render(&image);
    EXPECT_EQ(QColor(image.pixel(2, 2)), QColor(Qt::red));

    // The yellow of the panel is painted too, not only kept in its palette.
    QWidget& panel = *form->Get<TPanel>("Panel1").Widget();
    QImage panelImage(panel.size(), QImage::Format_RGB32);
    panelImage.fill(Qt::black);
    // Only the background is drawn, without the children. The point (150, 80) also lies outside
    // the 80 by 40 label, so its colour can come from the panel alone.
    panel.render(&panelImage, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    EXPECT_EQ(QColor(panelImage.pixel(150, 80)), QColor(Qt::yellow));

    // Font.Color = clBlue must not reach the disabled group, or a disabled label would look like
    // an enabled one.
    EXPECT_EQ(label.palette().color(QPalette::Disabled, QPalette::WindowText),
              PaletteColor(QPalette::WindowText, QPalette::Disabled));
}

TEST(Appearance, ParentColorFollowsTheEnclosingControlAtRunTime) {
    auto form = Load(InPanel("TMemo", "ParentColor = True\n"));
    auto& panel = form->Get<TPanel>("Panel1");
    auto& memo = form->Get<TMemo>("ctl");
    // The memo has no colour line of its own, so a change of the panel's colour has to travel down
    // to the memo's widget at once.
    panel.SetColor(clLime);
    EXPECT_EQ(memo.Widget()->palette().color(QPalette::Base), QColor(0, 255, 0));
    // The inherited lime is shown by the widget but not stored: Color still reports the memo's own
    // value.
    EXPECT_EQ(memo.Color(), clWindow);

    // Setting a colour directly ends the link to the parent. The later red of the panel therefore
    // leaves the memo at navy, 0, 0, 128.
    memo.SetColor(clNavy);
    EXPECT_FALSE(memo.ParentColor());
    panel.SetColor(clRed);
    EXPECT_EQ(memo.Widget()->palette().color(QPalette::Base), QColor(0, 0, 128));
}

// A colour as written in a definition, the value it must be read as, and the text ColorToString
// must give for that value.
struct TTextCase {
    const char* Text;
    TColor Value;
    const char* WrittenBack;
};

TEST(Appearance, ColourTextsReadAndWriteBackTheirIdentifiers) {
    // Reading ignores case, and writing back prefers an identifier with its usual spelling. Two
    // names can share a value, so clLtGray comes back as clSilver. Numbers are matched by value
    // too: -2147483633 is $8000000F as a signed 32-bit number, hence clBtnFace, and 8421504 is
    // $00808080, hence clGray. A value without a name, such as 0x123456, is written as eight
    // hexadecimal digits.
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
    // An unknown name stops the load with a read error instead of falling back to some default
    // colour.
    EXPECT_THROW(Load("  object ctl: TLabel\n    Color = clNoSuchColour\n  end\n"), EReadError);
}

TEST(Appearance, FontCharsetAndColourTakeTheirIdentifiers) {
    auto form = Load(
        "  object ctl: TLabel\n"
        "    Font.Charset = EASTEUROPE_CHARSET\n"
        "    Font.Color = clWindowText\n"
        "  end\n"
        "  object other: TLabel\n"
        "    Font.Charset = ANSI_CHARSET\n"
        "  end\n",
        "  Font.Charset = DEFAULT_CHARSET\n  Font.Color = clBtnText\n");
    // The form's font differs from both labels in charset and colour, which shows whether a label
    // keeps its own values or takes the form's.
    EXPECT_EQ(form->Font()->Charset, DEFAULT_CHARSET);
    EXPECT_EQ(form->Font()->Color, clBtnText);
    EXPECT_EQ(form->Get<TLabel>("ctl").Font()->Charset, 238);
    EXPECT_EQ(form->Get<TLabel>("ctl").Font()->Color, clWindowText);
    EXPECT_EQ(form->Get<TLabel>("other").Font()->Charset, ANSI_CHARSET);
    // This label sets only its charset, and yet its colour is clWindowText and not the form's
    // clBtnText: a label with a font line of its own no longer takes the remaining font values
    // from the form.
    EXPECT_EQ(form->Get<TLabel>("other").Font()->Color, clWindowText);
    EXPECT_THROW(Load("  object ctl: TLabel\n    Font.Charset = KLINGON_CHARSET\n  end\n"),
                 EReadError);
}

// The focus policy a widget must have after the given lines are loaded into a control of the
// class.
struct TFocusCase {
    const char* Class;
    const char* Lines;
    Qt::FocusPolicy Expected;
};

TEST(Appearance, TabStopDecidesWhetherTabReachesTheControl) {
    // StrongFocus accepts both Tab and click, so switching TabStop off leaves ClickFocus: the
    // control is skipped by Tab but can still be clicked into. A label takes no focus in either
    // way and stays at NoFocus. When the property occurs twice, the last line counts.
    const TFocusCase cases[] = {
        {"TEdit", "", Qt::StrongFocus},
        {"TEdit", "TabStop = False\n", Qt::ClickFocus},
        {"TMemo", "ReadOnly = True\nTabStop = False\n", Qt::ClickFocus},
        {"TButton", "TabStop = False\n", Qt::ClickFocus},
        {"TLabel", "TabStop = False\n", Qt::NoFocus},
        {"TEdit", "TabStop = False\nTabStop = True\n", Qt::StrongFocus},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Class) + ": " + c.Lines);
        auto form = Load(InPanel(c.Class, c.Lines));
        EXPECT_EQ(form->Get<TControl>("ctl").Widget()->focusPolicy(), c.Expected);
    }

    auto form = Load(InPanel("TEdit", "TabStop = False\n"));
    auto& edit = form->Get<TEdit>("ctl");
    // The setter has to work in both directions after loading, not only when the definition is
    // read.
    edit.SetTabStop(true);
    EXPECT_EQ(edit.Widget()->focusPolicy(), Qt::StrongFocus);
    edit.SetTabStop(false);
    EXPECT_EQ(edit.Widget()->focusPolicy(), Qt::ClickFocus);
}

TEST(Appearance, TabSkipsAControlWithoutTabStop) {
    auto form = Load(
        "  object edFirst: TEdit\n    Width = 50\n    Height = 20\n  end\n"
        "  object edSkipped: TEdit\n    Top = 30\n    Width = 50\n    Height = 20\n"
        "    TabStop = False\n  end\n"
        "  object edLast: TEdit\n    Top = 60\n    Width = 50\n    Height = 20\n"
        "  end\n",
        "  ActiveControl = edFirst\n");
    form->Show();
    QWidget* first = form->Get<TEdit>("edFirst").Widget();
    // The skipped edit stays in Qt's focus chain directly after the first one. Tab passes over it
    // because of its focus policy and not because it was taken out of the order.
    EXPECT_EQ(first->nextInFocusChain(), form->Get<TEdit>("edSkipped").Widget());
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // The event is delivered synchronously, so the focus has already moved when the call returns.
    QApplication::sendEvent(first, &tab);
    // The window's own focusWidget is asked because it names the focused child even while the
    // window is not the active one, which a test off screen cannot rely on.
    EXPECT_EQ(form->Widget()->focusWidget(), form->Get<TEdit>("edLast").Widget());
}

// Property lines for the form, the panel and the edit inside it, and whether the edit's hint must
// show in the end.
struct THintCase {
    const char* FormLines;
    const char* PanelLines;
    const char* EditLines;
    bool Shown;
};

TEST(Appearance, ShowHintAndParentShowHintDecideWhetherTheHintShows) {
    // With no lines at all nothing shows, so the form's ShowHint starts as false. A control
    // follows its parent until it sets ShowHint itself, which is why a panel set to False also
    // silences the edit inside it. ParentShowHint = True written afterwards restores the link: in
    // the last row the edit's own False is dropped and the form's True applies. ParentShowHint =
    // False alone leaves the edit with its own False.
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
        // Each case has its own hint, so a tip left over from an earlier case cannot pass.
        const std::string hint = "Hint number " + std::to_string(++n);
        // Empty PanelLines or EditLines leave only extra blanks before the next word, so one
        // template serves all rows.
        std::string body = "  object Panel1: TPanel\n    Width = 200\n    Height = 100\n    " +
                           std::string(c.PanelLines) +
                           "    object ctl: TEdit\n      Width = 80\n      Height = 20\n"
                           "      Hint = '" +
                           hint + "'\n      " + c.EditLines + "    end\n  end\n";
        auto form = Load(body, c.FormLines);
        form->Show();
        auto& edit = form->Get<TEdit>("ctl");
        EXPECT_EQ(edit.ShowHint(), c.Shown);
        QWidget& widget = *edit.Widget();
        // The tip text is set on the widget in every row, even where it must not appear. Whether
        // it shows is decided when the tool tip event arrives.
        EXPECT_EQ(widget.toolTip().toStdString(), hint);
        // The event is sent by hand, which avoids waiting for the hover delay. It needs the same
        // point twice, once in widget and once in screen coordinates.
        QHelpEvent event(QEvent::ToolTip, QPoint(5, 5), widget.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&widget, &event);
        // Visibility alone is not enough, since a tip of an earlier row may still be on screen; it
        // has to carry this row's text.
        EXPECT_EQ(QToolTip::isVisible() && QToolTip::text().toStdString() == hint, c.Shown);
        QToolTip::hideText();
    }
}

TEST(Appearance, TheFormsShowHintReachesControlsAtRunTime) {
    auto form = Load(InPanel("TEdit", "Hint = 'typed'\n"));
    auto& edit = form->Get<TEdit>("ctl");
    EXPECT_FALSE(edit.ShowHint());
    // The change passes through two levels, from the form to the panel and from there to the edit,
    // as neither has a ShowHint line.
    form->SetShowHint(true);
    EXPECT_TRUE(edit.ShowHint());
    // Once the panel has its own value, the edit follows the panel although the form still says
    // True.
    form->Get<TPanel>("Panel1").SetShowHint(false);
    EXPECT_FALSE(edit.ShowHint());
}

// The colour of each pixel along a line through the bevel's middle: D for the shadow colour, L
// for the highlight colour, '.' where nothing was painted.
std::string Profile(const QImage& image, bool vertical) {
    // The image must have been filled with magenta before the bevel was drawn, as that colour is
    // what counts as untouched here.
    const QRgb shadow = PaletteColor(QPalette::Dark).rgb();
    const QRgb light = PaletteColor(QPalette::Light).rgb();
    const QRgb untouched = QColor(Qt::magenta).rgb();
    std::string profile;
    const int length = vertical ? image.height() : image.width();
    for (int i = 0; i < length; ++i) {
        // For the 12 by 10 bevels of the test this reads column 6 from top to bottom or row 5 from
        // left to right.
        const QRgb pixel =
            vertical ? image.pixel(image.width() / 2, i) : image.pixel(i, image.height() / 2);
        // Any other colour becomes '?', which no expected profile contains, so a wrong shade makes
        // the comparison fail visibly.
        profile += pixel == shadow ? 'D' : pixel == light ? 'L' : pixel == untouched ? '.' : '?';
    }
    return profile;
}

// A bevel's shape and style with the two profiles it must produce, in the letters of Profile.
struct TBevelCase {
    const char* Shape;
    const char* Style;
    const char* Vertical;    // from top to bottom, 10 pixels
    const char* Horizontal;  // from left to right, 12 pixels
};

TEST(Appearance, BevelsDrawOnTheirOwnEdges) {
    // Profile tests for the shadow colour first, so with equal colours every highlight pixel would
    // read as D and the rows could not tell lowered from raised.
    ASSERT_NE(PaletteColor(QPalette::Dark), PaletteColor(QPalette::Light));
    // Lowered puts the shadow above or to the left of the highlight, and raised swaps the two. A
    // box has one pixel on each side, while a frame has a pair: lowered across 12 pixels, columns
    // 0 and 10 are dark and columns 1 and 11 light. A top line leaves the horizontal profile
    // empty, since row 5 does not touch rows 0 and 1. The spacer draws nothing.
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
        QWidget& bevel = *form->Get<TBevel>("Bevel1").Widget();
        QImage image(bevel.size(), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        // The flags leave out the window background, which would otherwise cover the magenta and
        // hide which pixels the bevel itself painted.
        bevel.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        EXPECT_EQ(Profile(image, true), c.Vertical);
        EXPECT_EQ(Profile(image, false), c.Horizontal);
    }
}

// A cursor as written in a definition and the Qt shape the widget must take.
struct TCursorCase {
    const char* Text;
    Qt::CursorShape Expected;
};

TEST(Appearance, CursorsShowOverTheirControls) {
    // Cursors may also be given by number, so -21 equals crHandPoint, and names are read without
    // regard to case, as crcross shows.
    const TCursorCase cases[] = {
        {"crHandPoint", Qt::PointingHandCursor}, {"crIBeam", Qt::IBeamCursor},
        {"crHourGlass", Qt::WaitCursor},         {"crArrow", Qt::ArrowCursor},
        {"crSizeWE", Qt::SizeHorCursor},         {"crNo", Qt::ForbiddenCursor},
        {"-21", Qt::PointingHandCursor},         {"crcross", Qt::CrossCursor},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        auto form = Load(InPanel("TPanel", std::string("Cursor = ") + c.Text + "\n"));
        QWidget& widget = *form->Get<TPanel>("ctl").Widget();
        // A widget without a cursor of its own reports its parent's, so the attribute is checked
        // as well to prove that this one was set here.
        EXPECT_TRUE(widget.testAttribute(Qt::WA_SetCursor));
        EXPECT_EQ(widget.cursor().shape(), c.Expected);
    }

    auto form = Load(InPanel("TLMDSimpleLabel", "Cursor = crArrow\n"));
    auto& link = form->Get<TLMDSimpleLabel>("ctl");
    EXPECT_EQ(link.Widget()->cursor().shape(), Qt::ArrowCursor);
    // Back to the default: the link label's own pointing hand, not its parent's arrow.
    link.SetCursor(crDefault);
    EXPECT_EQ(link.Widget()->cursor().shape(), Qt::PointingHandCursor);
    auto& panel = form->Get<TPanel>("Panel1");
    panel.SetCursor(crIBeam);
    panel.SetCursor(crDefault);
    // For a panel the default means having no cursor at all: the widget's cursor is unset again,
    // and the one of the enclosing widget applies.
    EXPECT_FALSE(panel.Widget()->testAttribute(Qt::WA_SetCursor));
    EXPECT_THROW(Load("  object ctl: TLabel\n    Cursor = crNoSuchCursor\n  end\n"), EReadError);
}

TEST(Appearance, TheActiveControlHasTheFocusWhenTheFormIsShown) {
    const std::string body =
        "  object Panel1: TPanel\n    Width = 200\n    Height = 100\n"
        "    object edFirst: TEdit\n      Width = 50\n      Height = 20\n    end\n"
        "    object edSecond: TEdit\n      Top = 30\n      Width = 50\n      Height = 20\n"
        "    end\n  end\n";
    // The property line stands before the objects it refers to, and the edit is nested in a panel.
    // The name can therefore only be resolved once all the children exist, at any depth.
    auto form = Load(body, "  ActiveControl = edSecond\n");
    auto& second = form->Get<TEdit>("edSecond");
    EXPECT_EQ(form->ActiveControl(), &second);
    form->Show();
    // The second edit is named on purpose: the first one would come first in tab order and could
    // get the focus without ActiveControl having any effect.
    EXPECT_EQ(form->Widget()->focusWidget(), second.Widget());

    // A control freed before the window shows leaves no dangling reference.
    auto other = Load(body, "  ActiveControl = edFirst\n");
    other->FreeComponent(other->Get<TEdit>("edFirst"));
    EXPECT_EQ(other->ActiveControl(), nullptr);
    // Showing the form has to work with no active control left.
    other->Show();

    // A radio group passes the focus on to one of its buttons once the window is active.
    auto chooser = Load(
        "  object rdOption: TRadioGroup\n    Width = 150\n    Height = 90\n"
        "    Items.Strings = (\n      'One'\n      'Two')\n  end\n",
        "  ActiveControl = rdOption\n");
    chooser->Show();
    // The application's focusWidget is null until one of its windows is active, so the window is
    // activated and the pending events are handled before it is asked.
    chooser->Widget()->activateWindow();
    QApplication::processEvents();
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    // The focus must sit on a child of the group's widget, that is on a button, and not on the
    // group itself.
    EXPECT_EQ(focused->parentWidget(), chooser->Get<TRadioGroup>("rdOption").Widget());

    EXPECT_THROW(Load(body, "  ActiveControl = edMissing\n"), EReadError);
    // Here the name does exist, but it belongs to a save dialog, which cannot take the focus, so
    // it is refused like a missing one.
    EXPECT_THROW(Load(body + "  object dlg: TSaveDialog\n  end\n", "  ActiveControl = dlg\n"),
                 EReadError);
}

}  // namespace
