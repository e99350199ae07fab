// The Qt back end's native objects apply what the core asks and report what the user does.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QToolTip>
#include <string>

#include "AnsiCodePage.h"
#include "Cp1250.h"
#include "Graphics.h"
#include "QtFonts.h"
#include "RecordingEvents.h"

namespace {

// Each character goes out as its own key press, with the character as the event's text and no real
// key code. sendEvent delivers before it returns, so the change counts can be checked straight
// after the call, and "ab" makes two separate edits.
void TypeInto(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &key);
    }
}

}  // namespace

// Bounds and visibility are given before there is a parent, so the native object has to remember
// both and apply them when SetParent comes. The window is shown by then, so the edit must appear
// without a further SetVisible.
TEST(QtNativeWidgetTest, ControlsTakeTheirBoundsInsideTheParentOnlyOnceParented) {
    TRecordedNative window(TNativeKind::Window);
    TRecordedNative edit(TNativeKind::Edit);
    edit.Native->SetBounds({10, 20, 100, 21});
    edit.Native->SetVisible(true);
    window.Native->SetBounds({100, 120, 300, 200});
    window.Native->SetVisible(true);
    EXPECT_FALSE(edit.Native->IsShown()) << "a control without parent is no window of its own";
    edit.Native->SetParent(window.Native.get());
    EXPECT_EQ(edit.Widget()->parentWidget(), window.Widget());
    EXPECT_EQ(edit.Widget()->geometry(), QRect(10, 20, 100, 21));
    EXPECT_TRUE(edit.Native->IsShown());
    // The numbers are left, top, width and height. A negative height becomes 0 while the other
    // three pass unchanged, so {5, 6, 50, -3} gives a geometry of 50 by 0 at (5, 6).
    edit.Native->SetBounds({5, 6, 50, -3});
    EXPECT_EQ(edit.Widget()->geometry(), QRect(5, 6, 50, 0));
    EXPECT_EQ(window.Widget()->geometry(), QRect(100, 120, 300, 200));
    edit.Native->SetVisible(false);
    EXPECT_FALSE(edit.Native->IsShown());
    window.Native->Close();
}

// Bounds set through the native object are not reported back, neither before the window shows nor
// while it is shown; otherwise the core would hear its own request as a move by the user.
TEST(QtNativeWidgetTest, WindowReportsTheUsersMovesButNotItsOwnBounds) {
    TRecordedNative window(TNativeKind::Window);
    window.Native->SetBounds({50, 60, 300, 200});
    window.Native->SetVisible(true);
    // Move and resize events may still be queued, so they are delivered before the recorder is
    // read. Without this, the check for no moves could pass only because nothing had arrived yet.
    QApplication::processEvents();
    window.Native->SetBounds({70, 80, 320, 220});
    QApplication::processEvents();
    EXPECT_TRUE(window.Events->Moves.empty());
    // Setting the geometry on the widget goes past the native object, which then has to take the
    // change as one from outside.
    window.Widget()->setGeometry(90, 100, 340, 240);  // as the window manager would
    QApplication::processEvents();
    // The test stops here if nothing came, because back() needs an element. Only the last report
    // is compared, since position and size may arrive as separate events with a mixed rectangle in
    // between.
    ASSERT_FALSE(window.Events->Moves.empty());
    EXPECT_EQ(window.Events->Moves.back(), (TRect{90, 100, 340, 240}));
    window.Native->Close();
}

TEST(QtNativeWidgetTest, WindowStylesAndSizeLimits) {
    TRecordedNative window(TNativeKind::Window);
    window.Native->SetBounds({0, 0, 300, 200});
    // A maximum of {0, 0} means no limit, which Qt expresses as QWIDGETSIZE_MAX in both
    // directions.
    window.Native->SetSizeLimits({200, 100}, {0, 0});
    EXPECT_EQ(window.Widget()->minimumSize(), QSize(200, 100));
    EXPECT_EQ(window.Widget()->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));

    window.Native->SetWindowStyle(true, true, false, false);
    const Qt::WindowFlags dialog = window.Widget()->windowFlags();
    // Window types share bits in Qt: those of Qt::Dialog are also contained in Qt::Tool. The type
    // is therefore masked out and compared as a whole, while a hint is a single bit that can be
    // tested alone.
    EXPECT_EQ(dialog & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_FALSE(dialog & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(dialog & Qt::WindowMaximizeButtonHint);
    // In this style the window cannot be resized: minimum and maximum both become the current
    // size, 300 by 200, in place of the limits given above.
    EXPECT_EQ(window.Widget()->minimumSize(), QSize(300, 200));
    EXPECT_EQ(window.Widget()->maximumSize(), QSize(300, 200));
    // The core may still resize such a window. The pinned limits have to move along, or Qt would
    // hold the new 320 by 210 down to the old maximum of 300 by 200.
    window.Native->SetBounds({0, 0, 320, 210});
    EXPECT_EQ(window.Widget()->size(), QSize(320, 210));
    EXPECT_EQ(window.Widget()->maximumSize(), QSize(320, 210));

    window.Native->SetWindowStyle(true, false, false, false);
    EXPECT_TRUE(window.Widget()->windowFlags() & Qt::WindowMinimizeButtonHint);
    window.Native->SetWindowStyle(false, false, true, false);
    EXPECT_TRUE(window.Widget()->windowFlags() & Qt::FramelessWindowHint);
    // The minimum of 200 by 100 was given before the fixed size replaced it on the widget. It
    // returns here without a new SetSizeLimits, so the native object must keep the core's limits
    // apart from the widget's.
    EXPECT_EQ(window.Widget()->minimumSize(), QSize(200, 100));
    window.Native->SetWindowStyle(false, false, false, true);
    EXPECT_EQ(window.Widget()->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
}

// Each kind takes code page bytes, shows them as Unicode and gives the same bytes back. Both ends
// are checked, because two conversions that are wrong in the same way would still return the
// original bytes.
TEST(QtNativeWidgetTest, PolishTextsUnderCodePage1250ReachTheWidgetsAndComeBack) {
    TAnsiCodePageOverride polish(1250);
    const std::string text = Cp1250("Proszę wybrać opcję, źdźbło");
    const QString shown = QString::fromUtf8("Proszę wybrać opcję, źdźbło");
    for (TNativeKind kind : {TNativeKind::Window, TNativeKind::Edit, TNativeKind::Label,
                             TNativeKind::Button, TNativeKind::CheckBox, TNativeKind::RadioButton,
                             TNativeKind::ComboBox}) {
        TRecordedNative native(kind);
        native.Native->SetText(text);
        EXPECT_EQ(native.Native->Text(), text) << static_cast<int>(kind);
        QString seen;
        // QAbstractButton covers the push button, the check box and the radio button in one cast.
        // The window matches none of the casts, so its title is what remains for the last branch.
        if (auto* label = native.As<QLabel>()) seen = label->text();
        else if (auto* button = native.As<QAbstractButton>()) seen = button->text();
        else if (auto* edit = native.As<QLineEdit>()) seen = edit->text();
        else if (auto* box = native.As<QComboBox>()) seen = box->currentText();
        else seen = native.Widget()->windowTitle();
        EXPECT_EQ(seen, shown) << static_cast<int>(kind);
        EXPECT_EQ(native.Events->TextChanges, 0) << "the back end's own text is no user edit";
    }
    TRecordedNative edit(TNativeKind::Edit);
    // Name and description reach the widget by another call than SetText, so their conversion is
    // checked separately.
    edit.Native->SetAccessibleText(Cp1250("Tytuł zgłoszenia"), Cp1250("Krótki opis błędu"));
    EXPECT_EQ(edit.Widget()->accessibleName(), QString::fromUtf8("Tytuł zgłoszenia"));
    EXPECT_EQ(edit.Widget()->accessibleDescription(), QString::fromUtf8("Krótki opis błędu"));

    TRecordedNative list(TNativeKind::DropDownList);
    list.Native->SetItems({Cp1250("Błąd"), Cp1250("Życzenie")});
    // A drop-down list has no text of its own: Text gives the chosen item, converted back to the
    // code page.
    list.Native->SetItemIndex(1);
    EXPECT_EQ(list.As<QComboBox>()->currentText(), QString::fromUtf8("Życzenie"));
    EXPECT_EQ(list.Native->Text(), Cp1250("Życzenie"));
    EXPECT_EQ(list.Native->ItemIndex(), 1);
    // With two items the valid indexes are 0 and 1. An index of 5 clears the choice, giving -1,
    // and neither keeps the old 1 nor stops at the last item.
    list.Native->SetItemIndex(5);
    EXPECT_EQ(list.Native->ItemIndex(), -1);
}

// Qt separates the lines with a bare LF, while the core gets CR LF. Both inputs must end up the
// same, with the empty third line kept and no CR doubled where the input already had one.
TEST(QtNativeWidgetTest, MemoTakesCrLfOrLfAndGivesCrLf) {
    TRecordedNative memo(TNativeKind::Memo);
    for (const char* text : {"one\r\ntwo\r\n\r\nfour", "one\ntwo\n\nfour"}) {
        memo.Native->SetText(text);
        EXPECT_EQ(memo.As<QPlainTextEdit>()->toPlainText(), QString("one\ntwo\n\nfour"));
        EXPECT_EQ(memo.Native->Text(), "one\r\ntwo\r\n\r\nfour");
    }
    // The count covers both passes of the loop, so neither SetText was taken for a user edit.
    EXPECT_EQ(memo.Events->TextChanges, 0);
    memo.Native->SetWordWrap(false);
    EXPECT_EQ(memo.As<QPlainTextEdit>()->lineWrapMode(), QPlainTextEdit::NoWrap);
    memo.Native->SetReadOnly(true);
    EXPECT_TRUE(memo.As<QPlainTextEdit>()->isReadOnly());
}

// A memo in a window not shown yet gives back the text it was given at once and shows it once
// shown, without reporting it as the user's change; one that stays hidden has it from the moment
// its window shows, for screen readers.
TEST(QtNativeWidgetTest, AMemoKeepsItsTextUntilItOrItsWindowShows) {
    TRecordedNative window(TNativeKind::Window);
    TRecordedNative memo(TNativeKind::Memo);
    TRecordedNative hidden(TNativeKind::Memo);
    // The second text replaces the first while the window is still hidden, so the latest one has
    // to win. Line ends are already turned into CR LF in the answer, although only the native
    // object is asked here and not yet the widget.
    for (TRecordedNative* each : {&memo, &hidden}) {
        each->Native->SetParent(window.Native.get());
        each->Native->SetText("one\r\ntwo");
        EXPECT_EQ(each->Native->Text(), "one\r\ntwo");
        each->Native->SetText("one\ntwo\nthree");
        EXPECT_EQ(each->Native->Text(), "one\r\ntwo\r\nthree");
    }
    // This memo stays hidden by its own flag when the window shows, whereas the other one shows
    // together with the window. Both must hold their text afterwards.
    hidden.Native->SetVisible(false);
    window.Native->SetBounds({0, 0, 300, 200});
    memo.Native->SetBounds({10, 10, 200, 100});
    window.Native->SetVisible(true);
    for (TRecordedNative* each : {&memo, &hidden}) {
        EXPECT_EQ(each->As<QPlainTextEdit>()->toPlainText(), QString("one\ntwo\nthree"));
        EXPECT_EQ(each->Native->Text(), "one\r\ntwo\r\nthree");
        EXPECT_EQ(each->Events->TextChanges, 0);
    }
    // Once the memo has been shown, new text reaches the widget at once.
    memo.Native->SetText("shown");
    EXPECT_EQ(memo.As<QPlainTextEdit>()->toPlainText(), QString("shown"));
    // Hiding the memo, giving it the text it already has and showing it again must neither lose
    // the text nor count as a change.
    memo.Native->SetVisible(false);
    memo.Native->SetText("shown");
    memo.Native->SetVisible(true);
    EXPECT_EQ(memo.As<QPlainTextEdit>()->toPlainText(), QString("shown"));
    EXPECT_EQ(memo.Events->TextChanges, 0);
    window.Native->Close();
}

// Text controls lay their empty text out as they are made: they are made in the font last given
// to a control, not the desktop's, and the application's font is the desktop's again afterwards.
TEST(QtNativeWidgetTest, TextControlsAreMadeInTheFontLastGivenAndLeaveTheApplicationsFont) {
    const TFontLook given{"MS Sans Serif", 13, 1};
    TRecordedNative label(TNativeKind::Label);
    // The desktop's font is read before any font is given, so the later comparisons show that
    // making the text controls changed it at most for a while.
    const QFont desktop = QApplication::font();
    // The font is given to a label, yet the memo and the edit made next start in it: the font last
    // given is remembered across controls, not for each one.
    label.Native->SetFont(given);
    TRecordedNative memo(TNativeKind::Memo);
    TRecordedNative edit(TNativeKind::Edit);
    EXPECT_EQ(QApplication::font(), desktop);
    // A default-constructed QFont takes the application's font, so this would also notice a
    // temporary font left in place.
    EXPECT_EQ(QFont(), desktop);
    EXPECT_EQ(memo.Widget()->font(), QtFontOf(given));
    // The document of a text edit has a default font of its own, and its layout goes by that, so
    // it has to match as well as the widget's font.
    EXPECT_EQ(memo.As<QPlainTextEdit>()->document()->defaultFont(), QtFontOf(given));
    EXPECT_EQ(edit.Widget()->font(), QtFontOf(given));
    TRecordedNative later(TNativeKind::Label);
    EXPECT_EQ(later.Widget()->font(), desktop) << "other controls start in the desktop's font";
}

TEST(QtNativeWidgetTest, UserEditsAreReportedAsTextChanges) {
    TRecordedNative edit(TNativeKind::Edit);
    TypeInto(edit.Widget(), "ab");
    EXPECT_EQ(edit.Events->TextChanges, 2);
    EXPECT_EQ(edit.Native->Text(), "ab");
    // The text is "ab" at this point. With a limit of 3 the "c" still fits and the "d" is refused,
    // which leaves "abc".
    edit.Native->SetMaxLength(3);
    TypeInto(edit.Widget(), "cd");
    EXPECT_EQ(edit.Native->Text(), "abc");

    TRecordedNative memo(TNativeKind::Memo);
    TypeInto(memo.Widget(), "x");
    EXPECT_EQ(memo.Events->TextChanges, 1);

    // Read-only, a combo box is a list without free text; editable again, it reports edits.
    TRecordedNative combo(TNativeKind::ComboBox);
    combo.Native->SetItems({"one", "two"});
    combo.Native->SetItemIndex(1);
    combo.Native->SetReadOnly(true);
    EXPECT_FALSE(combo.As<QComboBox>()->isEditable());
    EXPECT_EQ(combo.Native->ItemIndex(), 1);
    combo.Native->SetReadOnly(false);
    // The line edit is used below, so the test must stop if switching back did not create one. The
    // text "two" has to survive both switches.
    ASSERT_NE(combo.As<QComboBox>()->lineEdit(), nullptr);
    EXPECT_EQ(combo.Native->Text(), "two");
    // Typed text belongs to the combo box's line edit, so the key goes there. A count of exactly 1
    // also shows that filling the list, choosing an item and both switches reported nothing.
    TypeInto(combo.As<QComboBox>()->lineEdit(), "t");
    EXPECT_EQ(combo.Events->TextChanges, 1);
}

// An editable list that the core never made read-only has its line edit by the time it shows, and
// one given free text has it at once.
TEST(QtNativeWidgetTest, AnEditableListIsEditableWhenShownOrGivenText) {
    TRecordedNative window(TNativeKind::Window);
    TRecordedNative shown(TNativeKind::ComboBox);
    shown.Native->SetItems({"one", "two"});
    shown.Native->SetItemIndex(1);
    shown.Native->SetParent(window.Native.get());
    window.Native->SetBounds({0, 0, 200, 100});
    window.Native->SetVisible(true);
    ASSERT_TRUE(shown.As<QComboBox>()->isEditable());
    ASSERT_NE(shown.As<QComboBox>()->lineEdit(), nullptr);
    // The line edit must start with the item chosen before it existed. The single change counted
    // below is the typed "x", so filling the new line edit was not reported.
    EXPECT_EQ(shown.As<QComboBox>()->lineEdit()->text(), QString("two"));
    EXPECT_EQ(shown.Native->Text(), "two");
    TypeInto(shown.As<QComboBox>()->lineEdit(), "x");
    EXPECT_EQ(shown.Events->TextChanges, 1);

    // This box never gets a parent and is never shown. "free" is not among its items, so only an
    // editable box can hold it.
    TRecordedNative hidden(TNativeKind::ComboBox);
    hidden.Native->SetItems({"one"});
    hidden.Native->SetText("free");
    EXPECT_TRUE(hidden.As<QComboBox>()->isEditable());
    EXPECT_EQ(hidden.Native->Text(), "free");
    window.Native->Close();
}

TEST(QtNativeWidgetTest, ClicksAndChoicesAreReported) {
    TRecordedNative button(TNativeKind::Button);
    // Qt turns autoDefault on for push buttons inside a dialog, and Enter would then press
    // whichever has the focus. Here it is off, and the default button is the one named through
    // SetDefault.
    EXPECT_FALSE(button.As<QPushButton>()->autoDefault());
    button.As<QPushButton>()->click();
    EXPECT_EQ(button.Events->Clicks, 1);
    button.Native->SetDefault(true);
    EXPECT_TRUE(button.As<QPushButton>()->isDefault());

    TRecordedNative check(TNativeKind::CheckBox);
    check.As<QCheckBox>()->click();
    EXPECT_EQ(check.Events->Clicks, 1);
    EXPECT_TRUE(check.Native->Checked());
    check.Native->SetChecked(false);
    EXPECT_FALSE(check.Native->Checked());
    EXPECT_EQ(check.Events->Clicks, 1) << "the back end's own check is no click";

    // Radio buttons are not exclusive among themselves: the core decides which one is chosen;
    // a clicked one is chosen, also when it was already.
    TRecordedNative pane(TNativeKind::Pane);
    TRecordedNative first(TNativeKind::RadioButton);
    TRecordedNative second(TNativeKind::RadioButton);
    // Qt unchecks the other radio buttons of the same parent when these are auto-exclusive, so
    // both need one parent for the checks below to mean anything.
    first.Native->SetParent(pane.Native.get());
    second.Native->SetParent(pane.Native.get());
    first.Native->SetChecked(true);
    second.As<QRadioButton>()->click();
    EXPECT_TRUE(first.Native->Checked());
    EXPECT_TRUE(second.Native->Checked());
    // Clicking a button that is already chosen leaves it chosen and still reports the click, which
    // makes two in all.
    second.As<QRadioButton>()->click();
    EXPECT_TRUE(second.Native->Checked());
    EXPECT_EQ(second.Events->Clicks, 2);

    TRecordedNative label(TNativeKind::Label);
    label.Native->SetBounds({0, 0, 50, 15});
    // A label has no click() of its own as the buttons do, so mouse events are sent instead.
    ClickWithMouse(label.Widget());
    EXPECT_EQ(label.Events->Clicks, 1);

    TRecordedNative list(TNativeKind::DropDownList);
    EXPECT_FALSE(list.As<QComboBox>()->isEditable());
    list.Native->SetItems({"one", "two", "three"});
    list.Native->SetItemIndex(0);
    EXPECT_TRUE(list.Events->Chosen.empty());
    // The Down key moves the closed list from item 0 to item 1 as a user would. Chosen then holds
    // just the new index, because the core's own SetItemIndex(0) added nothing.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(list.Widget(), &down);
    EXPECT_EQ(list.Events->Chosen, std::vector<int32_t>{1});
}

// The count of queries goes 1 for the refused close, 2 for the allowed one, and stays at 2 when
// the core calls Close, which hides the window without asking.
TEST(QtNativeWidgetTest, CloseAsksTheCoreUnlessTheCoreCloses) {
    TRecordedNative window(TNativeKind::Window);
    window.Native->SetBounds({0, 0, 200, 100});
    window.Native->SetVisible(true);
    window.Events->AllowClose = false;
    window.Widget()->close();  // as the close button does
    EXPECT_EQ(window.Events->CloseQueries, 1);
    EXPECT_TRUE(window.Native->IsShown());
    window.Events->AllowClose = true;
    window.Widget()->close();
    EXPECT_FALSE(window.Native->IsShown());
    window.Native->SetVisible(true);
    window.Native->Close();
    EXPECT_EQ(window.Events->CloseQueries, 2);
    EXPECT_FALSE(window.Native->IsShown());
}

TEST(QtNativeWidgetTest, ColoursCursorAndFocus) {
    TRecordedNative label(TNativeKind::Label);
    // The first colour is the background, the second the text. A label normally leaves its
    // background to the parent, so the fill has to be switched on for the yellow to be seen.
    label.Native->SetColors(clYellow, clBlue);
    const QPalette palette = label.Widget()->palette();
    EXPECT_EQ(palette.color(QPalette::Window), QColor(255, 255, 0));
    EXPECT_EQ(palette.color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_TRUE(label.Widget()->autoFillBackground());
    // clDefault leaves the colour given before in place, so the background stays yellow.
    label.Native->SetColors(clDefault, clDefault);
    EXPECT_EQ(label.Widget()->palette().color(QPalette::Window), QColor(255, 255, 0));

    TRecordedNative edit(TNativeKind::Edit);
    // An edit paints its background with the palette's Base role, not with Window as the label
    // does.
    edit.Native->SetColors(clLime, clDefault);
    EXPECT_EQ(edit.Widget()->palette().color(QPalette::Base), QColor(0, 255, 0));
    // An edit has a cursor shape of its own, so it is noted first: crDefault must bring that one
    // back and not the plain arrow.
    const Qt::CursorShape own = edit.Widget()->cursor().shape();
    edit.Native->SetCursor(crHandPoint);
    EXPECT_EQ(edit.Widget()->cursor().shape(), Qt::PointingHandCursor);
    edit.Native->SetCursor(crDefault);
    EXPECT_EQ(edit.Widget()->cursor().shape(), own);

    struct Case {
        TNativeKind kind;
        Qt::FocusPolicy focusable, unfocusable;
    };
    // A control that is not focusable leaves the Tab order but still takes the focus by a click.
    // Labels and panes take none in either case.
    const Case cases[] = {{TNativeKind::Edit, Qt::StrongFocus, Qt::ClickFocus},
                          {TNativeKind::Button, Qt::StrongFocus, Qt::ClickFocus},
                          {TNativeKind::Label, Qt::NoFocus, Qt::NoFocus},
                          {TNativeKind::Pane, Qt::NoFocus, Qt::NoFocus}};
    for (const Case& c : cases) {
        TRecordedNative native(c.kind);
        native.Native->SetFocusable(false);
        EXPECT_EQ(native.Widget()->focusPolicy(), c.unfocusable) << static_cast<int>(c.kind);
        native.Native->SetFocusable(true);
        EXPECT_EQ(native.Widget()->focusPolicy(), c.focusable) << static_cast<int>(c.kind);
    }
}

TEST(QtNativeWidgetTest, HintShowsOnlyWhenAllowed) {
    TRecordedNative window(TNativeKind::Window);
    TRecordedNative button(TNativeKind::Button);
    button.Native->SetParent(window.Native.get());
    button.Native->SetBounds({10, 10, 80, 25});
    window.Native->SetBounds({0, 0, 200, 100});
    window.Native->SetVisible(true);
    const auto askForToolTip = [&] {
        // The request is sent directly, so the test need not wait for the hover delay. The event
        // needs the same point twice, in the widget's coordinates and in the screen's.
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), button.Widget()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(button.Widget(), &help);
    };
    // The text is stored on the widget even when it may not show; the flag only decides whether a
    // request brings up the tooltip.
    button.Native->SetHint("Saves the report", false);
    EXPECT_EQ(button.Widget()->toolTip(), QString("Saves the report"));
    askForToolTip();
    EXPECT_FALSE(QToolTip::isVisible());
    button.Native->SetHint("Saves the report", true);
    askForToolTip();
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QString("Saves the report"));
    QToolTip::hideText();
    window.Native->Close();
}

TEST(QtNativeWidgetTest, PanesArePaintedByTheCore) {
    TRecordedNative pane(TNativeKind::Pane);
    pane.Native->SetBounds({0, 0, 60, 30});
    // The red square is filled over the button face, so the order of the calls shows: (5, 5) is
    // red, while (50, 25) lies outside the square and keeps the face, which follows the
    // application's palette.
    pane.Events->Painting = [](INativePainter& painter) {
        painter.FillRect({0, 0, 60, 30}, clBtnFace);
        painter.FillRect({0, 0, 10, 10}, clRed);
        painter.DrawText(20, 5, "Wg", TFontLook{}, clBlue, clNone);
    };
    // grab() renders the widget into a pixmap, so the core's painting runs without a window on the
    // screen.
    const QImage image = pane.Widget()->grab().toImage();
    EXPECT_EQ(image.pixelColor(5, 5), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(50, 25), QApplication::palette().color(QPalette::Button));
    bool blue = false;
    for (int x = 20; x < 40; ++x)
        for (int y = 5; y < 20; ++y) blue = blue || image.pixelColor(x, y).blue() > 200;
    EXPECT_TRUE(blue) << "the text is drawn in its colour";
}

TEST(QtNativeWidgetTest, WidgetsDeletedByQtAreReportedAndNotDeletedTwice) {
    TRecordedNative window(TNativeKind::Window);
    TRecordedNative edit(TNativeKind::Edit);
    edit.Native->SetParent(window.Native.get());
    // Deleting the window's widget also deletes the edit's, which is its child. Both native
    // objects outlive their widgets and each reports the loss once.
    delete window.Widget();
    EXPECT_EQ(window.Events->Destroyed, 1);
    EXPECT_EQ(edit.Events->Destroyed, 1);
    EXPECT_EQ(edit.Widget(), nullptr);
    // Without a widget the calls still work but have no effect: the text is dropped, so Text is
    // empty and the handle is 0.
    edit.Native->SetText("after");
    EXPECT_EQ(edit.Native->Text(), "");
    EXPECT_EQ(edit.Native->Handle(), 0u);

    TRecordedNative parent(TNativeKind::Window);
    TRecordedNative child(TNativeKind::Button);
    child.Native->SetParent(parent.Native.get());
    // Here the native object deletes its own widget, and the button's widget goes with it. Only
    // the button hears of it, since nobody had asked for its deletion.
    parent.Native.reset();
    EXPECT_EQ(parent.Events->Destroyed, 0) << "its own deletion is not reported";
    EXPECT_EQ(child.Events->Destroyed, 1);
}

TEST(QtNativeWidgetTest, HandleOfAWindow) {
    TRecordedNative window(TNativeKind::Window);
    // The window has not been shown, yet asking for its handle must already give a real one.
    EXPECT_NE(window.Native->Handle(), 0u);
    EXPECT_EQ(QtWidgetOf(nullptr), nullptr);
}
