/*
 * Checks services that hold state for the whole program: the conversion between code page 1252
 * bytes and Qt strings, the screen cursor, the clipboard and the handle of the main window. Since
 * this state could leak from one test to another, the code page is overridden by an object local
 * to the test, and the handle is set to 0 before it is checked and again at the end.
 */
#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <string>

#include "AnsiCodePage.h"
#include "Application.h"
#include "QtText.h"
#include "Forms.h"
#include "MainWindow.h"
#include "Screen.h"
#include "TestApp.h"

TEST(Cp1252, EveryByteSurvivesTheRoundTripAndTheHighBytesDecodeToTheirCharacters) {
    TAnsiCodePageOverride western(1252);
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const QString text = ToQString(all);
    // One character per byte, the zero byte included; the table below indexes the text by byte
    // value and relies on this.
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(FromQString(text), all);

    struct Case { unsigned char byte; char16_t ch; };
    // 0x81 has no character in code page 1252 and becomes the control character of the same
    // number, which keeps the round trip complete.
    const Case cases[] = {{0x41, u'A'},      {0x80, u'\u20AC'}, {0x81, u'\u0081'},
                          {0x8A, u'\u0160'}, {0x96, u'\u2013'}, {0x9F, u'\u0178'},
                          {0xA0, u'\u00A0'}, {0xE9, u'\u00E9'}, {0xFF, u'\u00FF'}};
    for (const Case& c : cases) EXPECT_EQ(text[c.byte].unicode(), c.ch) << int(c.byte);
}

TEST(Cp1252, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    TAnsiCodePageOverride western(1252);
    // The expected text is split after \x80 because a following "b" would be read as another hex
    // digit.
    EXPECT_EQ(FromQString(QString::fromUtf16(u"a\u0105\u20ACb\u4E2D")), std::string("a?\x80") + "b?");
}

TEST(Screen, CursorAndClipboard) {
    TestApp();
    SetScreenCursor(crHourGlass);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Qt stacks override cursors, so setting the same cursor twice must not push a second one: a
    // single crDefault has to remove it.
    SetScreenCursor(crHourGlass);
    SetScreenCursor(crDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(ScreenCursor(), crDefault);

    ClipboardSetText("Price: 5 \x80\r\nline 2");
    EXPECT_EQ(ClipboardText(), "Price: 5 \x80\r\nline 2");
}

// The desktop's windows opened for the program belong to its main window once that is shown.
TEST(Screen, ShowingTheMainFormMakesItTheOwnerOfWhatTheDesktopOpens) {
    TestApp();
    TApplication app;
    TForm& main = app.CreateForm<TForm>();
    TForm& other = app.CreateForm<TForm>();
    // Cleared after both forms exist, so that a handle found later can only come from showing
    // them.
    SetMainWindowHandle(0);
    other.Show();
    EXPECT_EQ(MainWindowHandle(), 0u);
    main.Show();
    const TWindowHandle handle = main.Widget()->winId();
    EXPECT_NE(handle, 0u);
    EXPECT_EQ(MainWindowHandle(), handle);
    other.Show();
    EXPECT_EQ(MainWindowHandle(), handle);
    SetMainWindowHandle(0);
}
