// The Qt back end's application: real text measuring in the substitutes of the designed fonts,
// frame metrics, screen and system colours, clipboard and screen cursor.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QWidget>
#include <QGuiApplication>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "AnsiCodePage.h"
#include "Cp1250.h"
#include "Graphics.h"
#include "RecordingEvents.h"

namespace {

// Name, height and style bits; the tests below pass 1 as the style to get bold.
const TFontLook kDialogFont{"MS Sans Serif", 11, 0};

}  // namespace

// The last argument of MeasureText is the width to wrap at, with 0 for no wrapping. The sizes are
// compared with one another and not with fixed numbers, because they depend on the fonts
// installed.
TEST(QtNativeApplicationTest, TextMeasuresByItsFontAndWrapsAtWordBoundaries) {
    INativeApplication& app = QtBackEnd();
    const TSize short_ = app.MeasureText(kDialogFont, "Small", 0);
    const TSize long_ = app.MeasureText(kDialogFont, "Small error, nothing serious", 0);
    EXPECT_GT(short_.Width, 0);
    EXPECT_GT(long_.Width, short_.Width);
    EXPECT_EQ(long_.Height, short_.Height);
    const TSize bold = app.MeasureText({"MS Sans Serif", 11, 1}, "Small error, nothing serious", 0);
    EXPECT_GT(bold.Width, long_.Width);
    EXPECT_GT(app.MeasureText({"MS Sans Serif", 16, 0}, "Small", 0).Height, short_.Height);

    // CR LF counts as one break, just as LF does. The 2 taken off allows for two lines standing
    // slightly closer than twice the height of one.
    for (const char* text : {"one\r\ntwo", "one\ntwo"})
        EXPECT_GE(app.MeasureText(kDialogFont, text, 0).Height, 2 * short_.Height - 2) << text;
    // The text is far wider than 60, so it has to break between words: no line may exceed the
    // limit, and the height must grow to at least two lines.
    const TSize wrapped = app.MeasureText(kDialogFont, "Small error, nothing serious", 60);
    EXPECT_LE(wrapped.Width, 60);
    EXPECT_GE(wrapped.Height, 2 * short_.Height - 2);

    // A check box needs room for its box beside the caption, so it must measure wider than the
    // caption alone.
    const TSize box = app.MeasureCheck(kDialogFont, "Repeatable");
    EXPECT_GT(box.Width, app.MeasureText(kDialogFont, "Repeatable", 0).Width);
    EXPECT_GE(box.Height, short_.Height);
    EXPECT_GT(app.MeasureCheck(kDialogFont, "Occurs on several computers").Width, box.Width);
}

// The substitute of the designed font is narrowed so that its letters are on average no wider
// than the designed font's, and not much narrower; its lines keep their height.
TEST(QtNativeApplicationTest, DesignedFontsTakeASubstituteOfTheirWidths) {
    INativeApplication& app = QtBackEnd();
    // The heights can be compared only where this family is installed; elsewhere this check is
    // left out and the widths below still apply.
    if (QFontDatabase::hasFamily("Liberation Sans")) {
        EXPECT_EQ(app.MeasureText(kDialogFont, "Wg", 0).Height,
                  app.MeasureText({"Liberation Sans", 11, 0}, "Wg", 0).Height);
    }
    const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (const char* name : {"MS Sans Serif", "Tahoma", "MS Shell Dlg"})
        for (int height : {11, 13, 16}) {
            // The designed average is 5.6 per letter at height 11 and grows in proportion. At 11
            // the measured average must lie between 4.76 and 5.7, at 16 between about 6.92 and
            // 8.25. The text has 52 letters, hence the division.
            const double designed = 5.6 * height / 11;
            const double average = app.MeasureText({name, height, 0}, letters, 0).Width / 52.0;
            EXPECT_LE(average, designed + 0.1) << name << " " << height;
            EXPECT_GE(average, designed * 0.85) << name << " " << height;
        }
}

TEST(QtNativeApplicationTest, LongestReportTypeFitsTheDesignedDropDownList) {
    TRecordedNative list(TNativeKind::DropDownList);
    list.Native->SetFont(kDialogFont);
    list.Native->SetBounds({0, 0, 204, 21});
    const std::string text = "Critical error - makes work impossible";
    list.Native->SetItems({text});
    list.Native->SetItemIndex(0);
    auto* box = list.As<QComboBox>();
    // Asks the style how much of a 204 x 21 box is left for the text once the frame and the arrow
    // are taken off. The size is set by hand to that of the list, and editable is false because
    // the list cannot be typed into.
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.rect = QRect(0, 0, 204, 21);
    option.editable = false;
    const QRect field =
        box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    // Measured in the widget's own font, which is the substitute that SetFont chose and not the
    // designed font.
    EXPECT_LE(QFontMetrics(box->font()).horizontalAdvance(QString::fromStdString(text)),
              field.width());
}

TEST(QtNativeApplicationTest, FrameMetricsAreTheClassicOnes) {
    INativeApplication& app = QtBackEnd();
    struct Case {
        bool sizable, tool, frameless;
        TFrameMetrics expected;
    };
    // The expected values are left, top, right and bottom. A sizable border is 4 wide and a fixed
    // one 3, and the top adds the caption: 4 + 19 = 23 and 3 + 19 = 22, or for tool windows 3 + 15
    // = 18 and 4 + 15 = 19. Frameless wins over sizable and gives zeros.
    const Case cases[] = {{true, false, false, {4, 23, 4, 4}},
                          {false, false, false, {3, 22, 3, 3}},
                          {false, true, false, {3, 18, 3, 3}},
                          {true, true, false, {4, 19, 4, 4}},
                          {true, false, true, {0, 0, 0, 0}}};
    for (const Case& c : cases) {
        const TFrameMetrics frame = app.FrameMetrics(c.sizable, c.tool, c.frameless);
        EXPECT_EQ(frame.Left, c.expected.Left);
        EXPECT_EQ(frame.Top, c.expected.Top);
        EXPECT_EQ(frame.Right, c.expected.Right);
        EXPECT_EQ(frame.Bottom, c.expected.Bottom);
    }
}

TEST(QtNativeApplicationTest, ScreenAndSystemColours) {
    INativeApplication& app = QtBackEnd();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(app.ScreenRect(), (TRect{screen.x(), screen.y(), screen.width(), screen.height()}));
    EXPECT_GT(app.WorkArea().Width, 0);
    // The desktop may span several screens, so it is at least as wide as the primary one.
    EXPECT_GE(app.DesktopRect().Width, app.ScreenRect().Width);

    const QColor face = QApplication::palette().color(QPalette::Active, QPalette::Button);
    // Colours are packed with red in the lowest byte, then green, then blue: red 1, green 2 and
    // blue 3 would give 0x030201.
    EXPECT_EQ(app.SystemColor(SystemColorIndex(clBtnFace)),
              face.red() | face.green() << 8 | face.blue() << 16);
    // clWindow is the background of text fields, which Qt calls Base; the palette's own Window
    // role is a different colour.
    const QColor window = QApplication::palette().color(QPalette::Active, QPalette::Base);
    EXPECT_EQ(app.SystemColor(SystemColorIndex(clWindow)),
              window.red() | window.green() << 8 | window.blue() << 16);
}

TEST(QtNativeApplicationTest, ClipboardTextCrossesThroughTheCodePage) {
    // The core's text is bytes in a code page while Qt's clipboard holds Unicode. Code page 1250
    // is set for this test because ł and ę are missing from 1252 and would not survive the way
    // there and back.
    TAnsiCodePageOverride polish(1250);
    INativeApplication& app = QtBackEnd();
    app.SetClipboardText(Cp1250("Zgłoszenie błędu"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("Zgłoszenie błędu"));
    EXPECT_EQ(app.ClipboardText(), Cp1250("Zgłoszenie błędu"));
}

TEST(QtNativeApplicationTest, HourGlassOverTheWholeProgram) {
    INativeApplication& app = QtBackEnd();
    app.SetScreenCursor(crHourGlass);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Qt keeps override cursors on a stack, where two settings need two restores. Asking for the
    // hourglass twice must not pile up: a single crDefault has to bring the normal cursor back.
    app.SetScreenCursor(crHourGlass);
    app.SetScreenCursor(crDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

namespace {

// Counts the events of one kind a widget receives.
class TEventCounter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) ++Keys;
        if (event->type() == QEvent::User) ++Others;
        // Only counts; the base class filters nothing out, so the widget still receives the event.
        return QObject::eventFilter(watched, event);
    }
    int Keys = 0;
    int Others = 0;
};

}  // namespace

TEST(QtNativeApplicationTest, InputMadeWhileBusyIsDroppedAndOtherEventsStillArrive) {
    INativeApplication& app = QtBackEnd();
    QWidget target;
    TEventCounter counter;
    target.installEventFilter(&counter);
    // Posted events wait in Qt's queue, which also owns and deletes them. Both are thus still
    // pending when DiscardPendingInput runs, and it has to drop the key before it reaches the
    // filter while delivering the other event.
    QCoreApplication::postEvent(&target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier));
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    app.DiscardPendingInput();
    EXPECT_EQ(counter.Keys, 0);
    EXPECT_EQ(counter.Others, 1);
    // Afterwards keys arrive again.
    QCoreApplication::postEvent(&target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier));
    app.ProcessEvents();
    EXPECT_EQ(counter.Keys, 1);
}
