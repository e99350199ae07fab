// The process-wide services of the window layer reach the back end: the screen cursor, the
// clipboard, and the main window's handle for what the desktop opens.

#include <gtest/gtest.h>

#include <string>

#include "Application.h"
#include "FakeBackEnd.h"
#include "Forms.h"
#include "MainWindow.h"
#include "Screen.h"

TEST(Screen, CursorAndClipboard) {
    TFakeBackEndScope fake;
    SetScreenCursor(crHourGlass);
    EXPECT_EQ(fake->ScreenCursor, crHourGlass);
    EXPECT_EQ(ScreenCursor(), crHourGlass);
    // Only the hour glass or the default: any other cursor is the default.
    SetScreenCursor(crHandPoint);
    EXPECT_EQ(fake->ScreenCursor, crDefault);
    SetScreenCursor(crHourGlass);
    SetScreenCursor(crDefault);
    EXPECT_EQ(fake->ScreenCursor, crDefault);
    EXPECT_EQ(ScreenCursor(), crDefault);

    ClipboardSetText("Price: 5 \x80\r\nline 2");
    EXPECT_EQ(fake->Clipboard, "Price: 5 \x80\r\nline 2");
    fake->Clipboard = "from another program";
    EXPECT_EQ(ClipboardText(), "from another program");
}

// The desktop's windows opened for the program belong to its main window once that is shown.
TEST(Screen, ShowingTheMainFormMakesItTheOwnerOfWhatTheDesktopOpens) {
    TFakeBackEndScope fake;
    TApplication app;
    TForm& main = app.CreateForm<TForm>();
    TForm& other = app.CreateForm<TForm>();
    SetMainWindowHandle(0);
    other.Show();
    EXPECT_EQ(MainWindowHandle(), 0u);
    main.Show();
    const TWindowHandle handle = FakeOf(main).Handle();
    EXPECT_NE(handle, 0u);
    EXPECT_EQ(MainWindowHandle(), handle);
    other.Show();
    EXPECT_EQ(MainWindowHandle(), handle);
    SetMainWindowHandle(0);
}
