// The standard controls are subclassed by hand: every message reaches the control's own
// procedure once, also where our handling paints before or after it.

#include <gtest/gtest.h>

#include "Win32Recording.h"

#include "Win32Subclass.h"

namespace {

int counted = 0;

LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETTEXTLENGTH) ++counted;
    return CallSubclassed(window, message, wParam, lParam);
}

TEST(Win32SubclassTest, SubclassingTwiceKeepsTheControlsOwnProcedureAtTheEnd) {
    const HWND label = CreateWindowExW(0, L"STATIC", L"Kept copy:", WS_POPUP, 0, 0, 80, 20,
                                       nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(label, nullptr);
    SubclassWindow(label, CountingProc);
    SubclassWindow(label, CountingProc);
    counted = 0;
    EXPECT_EQ(SendMessageW(label, WM_GETTEXTLENGTH, 0, 0), 10);
    EXPECT_EQ(counted, 1);
    DestroyWindow(label);
}

// A focused link draws its frame over the static control's own painting, which must still
// happen: a paint left undone comes back for ever and the message loop never empties.
TEST(Win32SubclassTest, FocusedLinkPaintsItselfAndLeavesNothingToPaint) {
    TWindowWithControl shown(TNativeKind::Label);
    INativeWidget& link = *shown.Control.Native;
    link.SetText("orbanel.example");
    link.SetAccessibleRole(TNativeRole::Link);
    link.SetFocusable(true);
    link.SetFocus();
    const HWND window = shown.Control.Hwnd();
    ASSERT_EQ(GetFocus(), window);
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE));
    // The text is there besides the frame: some pixel inside differs from the background.
    const HDC dc = GetDC(window);
    const COLORREF background = GetPixel(dc, 60, 20);
    bool drawn = false;
    for (int x = 2; x < 100 && !drawn; ++x)
        for (int y = 2; y < 18 && !drawn; ++y) drawn = GetPixel(dc, x, y) != background;
    ReleaseDC(window, dc);
    EXPECT_TRUE(drawn);
}

}  // namespace
