// The Win32 back end applies what the core asks of its native objects and reports what the user
// does, on real windows.

#include <gtest/gtest.h>

#include "Win32Recording.h"

#include <commctrl.h>

#include "AnsiCodePage.h"
#include "Cp1250.h"

namespace {

// The edit sits two levels deep, in a pane in a window, so its place has to be counted from the
// pane's client area and not from the window's.
TEST(Win32NativeWidgetTest, ControlsStandInTheirParentsWhereTheCoreSays) {
    TWindowWithControl shown(TNativeKind::Pane);
    TRecordedNative edit(TNativeKind::Edit);
    edit.Native->SetParent(shown.Control.Native.get());
    edit.Native->SetBounds({5, 6, 70, 21});
    EXPECT_EQ(GetParent(edit.Hwnd()), shown.Control.Hwnd());
    EXPECT_EQ(PlaceInParent(edit.Hwnd()), (TRect{5, 6, 70, 21}));
    EXPECT_EQ(PlaceInParent(shown.Control.Hwnd()), (TRect{10, 10, 120, 24}));
    // A window's bounds are its client area on the screen.
    RECT client{};
    // A client rectangle starts at 0, 0, so its right and bottom are the width and height. The
    // position on the screen has to come from ClientToScreen.
    GetClientRect(shown.Window.Hwnd(), &client);
    POINT origin{0, 0};
    ClientToScreen(shown.Window.Hwnd(), &origin);
    EXPECT_EQ((TRect{origin.x, origin.y, client.right, client.bottom}), (TRect{40, 40, 300, 200}));
    EXPECT_TRUE(edit.Native->IsShown());
    edit.Native->SetVisible(false);
    EXPECT_FALSE(edit.Native->IsShown());
}

TEST(Win32NativeWidgetTest, FrameMetricsAreTheFramesOfTheWindowsMade) {
    // The order is that of SetWindowStyle. FrameMetrics takes other arguments: whether the window
    // is sizable, which is the opposite of Fixed, then ToolWindow, then Frameless. It is not told
    // about Dialog, so that flag must not change the frame's size.
    struct TCase {
        bool Fixed, Dialog, Frameless, ToolWindow;
    };
    for (const TCase& style : {TCase{false, false, false, false}, TCase{true, false, false, false},
                               TCase{true, true, false, false}, TCase{true, true, false, true},
                               TCase{true, false, true, false}}) {
        SCOPED_TRACE(testing::Message() << style.Fixed << style.Dialog << style.Frameless
                                        << style.ToolWindow);
        TRecordedNative window(TNativeKind::Window);
        window.Native->SetWindowStyle(style.Fixed, style.Dialog, style.Frameless, style.ToolWindow);
        window.Native->SetBounds({100, 120, 250, 150});
        const TFrameMetrics frame =
            Win32App().FrameMetrics(!style.Fixed, style.ToolWindow, style.Frameless);
        RECT outer{};
        GetWindowRect(window.Hwnd(), &outer);
        // Bounds name the client area, and the frame goes around it. With a frame of 8 left, 31
        // top, 8 right and 8 bottom, a client area of 250 by 150 at 100, 120 gives an outer window
        // of 266 by 189 at 92, 89.
        EXPECT_EQ((TRect{outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top}),
                  (TRect{100 - frame.Left, 120 - frame.Top, 250 + frame.Left + frame.Right,
                         150 + frame.Top + frame.Bottom}));
        const auto styleBits = static_cast<DWORD>(GetWindowLongPtrW(window.Hwnd(), GWL_STYLE));
        EXPECT_EQ((styleBits & WS_THICKFRAME) != 0, !style.Fixed && !style.Frameless);
        // Any one of the three flags takes the minimize box away, while a window that is merely
        // fixed in size keeps it.
        EXPECT_EQ((styleBits & WS_MINIMIZEBOX) != 0,
                  !style.Dialog && !style.Frameless && !style.ToolWindow);
    }
}

TEST(Win32NativeWidgetTest, PolishTextsUnderCodePage1250ReachTheControlsAndComeBack) {
    const TAnsiCodePageOverride polish(1250);
    const std::string text = Cp1250("Zażółć gęślą jaźń");
    // The same words as escapes, so that the window's text is compared with known code points and
    // not with the result of another conversion.
    const std::wstring wide = L"Za\u017c\u00f3\u0142\u0107 g\u0119\u015bl\u0105 ja\u017a\u0144";
    for (TNativeKind kind : {TNativeKind::Window, TNativeKind::Edit, TNativeKind::Memo,
                             TNativeKind::Button, TNativeKind::CheckBox, TNativeKind::Label,
                             TNativeKind::ComboBox}) {
        SCOPED_TRACE(static_cast<int>(kind));
        TRecordedNative native(kind);
        native.Native->SetText(text);
        EXPECT_EQ(WideText(native.Hwnd()), wide);
        // The way back has to give the same code page 1250 bytes that went in.
        EXPECT_EQ(native.Native->Text(), text);
    }
    TRecordedNative list(TNativeKind::ComboBox);
    list.Native->SetItems({Cp1250("Mały błąd"), Cp1250("Poważny błąd")});
    wchar_t item[64] = {};
    // Index 1 is the second item. The message copies the text without being told the buffer's
    // size, so the buffer must be long enough: 12 characters and the terminator fit easily in 64.
    SendMessageW(list.Hwnd(), CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(item));
    EXPECT_STREQ(item, L"Powa\u017cny b\u0142\u0105d");
}

TEST(Win32NativeWidgetTest, MemoTakesAnyLineEndsAndGivesCrLf) {
    TRecordedNative memo(TNativeKind::Memo);
    // The text has the three kinds of line end: a lone LF, a CR LF pair and a lone CR. Each
    // becomes one CR LF, and the pair is not doubled.
    memo.Native->SetText("one\ntwo\r\nthree\rfour");
    EXPECT_EQ(WideText(memo.Hwnd()), L"one\r\ntwo\r\nthree\r\nfour");
    EXPECT_EQ(memo.Native->Text(), "one\r\ntwo\r\nthree\r\nfour");
    // The edit control's own change notification must not reach the core when the core set the
    // text.
    EXPECT_EQ(memo.Events->TextChanges, 0);
}

TEST(Win32NativeWidgetTest, EnabledCheckedDefaultAndItems) {
    TRecordedNative box(TNativeKind::CheckBox);
    box.Native->SetChecked(true);
    EXPECT_EQ(SendMessageW(box.Hwnd(), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_TRUE(box.Native->Checked());
    box.Native->SetEnabled(false);
    EXPECT_FALSE(IsWindowEnabled(box.Hwnd()));

    TRecordedNative button(TNativeKind::Button);
    button.Native->SetDefault(true);
    // The button's kind is a number in the low style bits, not a flag, so it is masked out and
    // compared as a whole.
    EXPECT_EQ(GetWindowLongPtrW(button.Hwnd(), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    button.Native->SetDefault(false);
    EXPECT_EQ(GetWindowLongPtrW(button.Hwnd(), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);

    TRecordedNative combo(TNativeKind::ComboBox);
    combo.Native->SetItems({"alpha", "beta", "gamma"});
    combo.Native->SetItemIndex(1);
    EXPECT_EQ(SendMessageW(combo.Hwnd(), CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(combo.Native->ItemIndex(), 1);
    EXPECT_EQ(combo.Native->Text(), "beta");
    // The low two bits hold the kind of combo box: 2 is the drop-down with free text, 3 the one
    // with the list alone.
    EXPECT_EQ(GetWindowLongPtrW(combo.Hwnd(), GWL_STYLE) & 3, CBS_DROPDOWN);
    // Read-only: the list without free text, made anew with its items and choice.
    combo.Native->SetReadOnly(true);
    EXPECT_EQ(GetWindowLongPtrW(combo.Hwnd(), GWL_STYLE) & 3, CBS_DROPDOWNLIST);
    EXPECT_EQ(SendMessageW(combo.Hwnd(), CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(combo.Native->ItemIndex(), 1);
    // With three items the valid indexes are 0 to 2. An index beyond them clears the choice and
    // does not leave the earlier 1 in place.
    combo.Native->SetItemIndex(5);
    EXPECT_EQ(combo.Native->ItemIndex(), -1);
    // Neither the choices set by the core nor the change to read-only may be reported as a choice
    // of the user.
    EXPECT_EQ(combo.Events->Chosen.size(), 0u);
}

TEST(Win32NativeWidgetTest, UserActionsAreReportedAndTheCoresOwnChangesAreNot) {
    TWindowWithControl edit(TNativeKind::Edit);
    edit.Control.Native->SetText("set by the core");
    EXPECT_EQ(edit.Control.Events->TextChanges, 0);
    // Sent, not posted: the window has handled the character when the call returns, so the count
    // can be checked without running the queue.
    SendMessageW(edit.Control.Hwnd(), WM_CHAR, L'x', 0);
    EXPECT_EQ(edit.Control.Events->TextChanges, 1);

    TWindowWithControl button(TNativeKind::Button);
    SendMessageW(button.Control.Hwnd(), BM_CLICK, 0, 0);
    EXPECT_EQ(button.Control.Events->Clicks, 1);

    // The core decides which radio button is checked; the one clicked is checked at once.
    TWindowWithControl radio(TNativeKind::RadioButton);
    SendMessageW(radio.Control.Hwnd(), BM_CLICK, 0, 0);
    EXPECT_EQ(radio.Control.Events->Clicks, 1);
    EXPECT_TRUE(radio.Control.Native->Checked());

    TWindowWithControl list(TNativeKind::ComboBox);
    list.Control.Native->SetItems({"a", "b"});
    // Nothing is chosen yet, so Down goes to the first item, and the core hears of index 0 exactly
    // once.
    SendMessageW(list.Control.Hwnd(), WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(list.Control.Events->Chosen, std::vector<int32_t>{0});

    TWindowWithControl label(TNativeKind::Label);
    // This is the message a static control sends its parent when clicked. The identifier is 0, so
    // the handle in lParam is what tells which label was meant.
    SendMessageW(GetParent(label.Control.Hwnd()), WM_COMMAND, MAKEWPARAM(0, STN_CLICKED),
                 reinterpret_cast<LPARAM>(label.Control.Hwnd()));
    EXPECT_EQ(label.Control.Events->Clicks, 1);
}

TEST(Win32NativeWidgetTest, WindowReportsTheUsersMovesAndAsksBeforeClosing) {
    TRecordedNative window(TNativeKind::Window);
    window.Native->SetBounds({50, 60, 200, 100});
    // Bounds set by the core are not reported back to it.
    EXPECT_TRUE(window.Events->Moves.empty());
    window.Native->SetVisible(true);
    RECT outer{};
    GetWindowRect(window.Hwnd(), &outer);
    // The outer size grows by 30 and 20 with the corner left in place. The report is in client
    // terms, so 200 by 100 at 50, 60 becomes 230 by 120 at the same point.
    SetWindowPos(window.Hwnd(), nullptr, outer.left, outer.top, outer.right - outer.left + 30,
                 outer.bottom - outer.top + 20, SWP_NOZORDER);
    ASSERT_FALSE(window.Events->Moves.empty());
    EXPECT_EQ(window.Events->Moves.back(), (TRect{50, 60, 230, 120}));

    window.Events->AllowClose = false;
    SendMessageW(window.Hwnd(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindowVisible(window.Hwnd()));
    window.Events->AllowClose = true;
    // An allowed close hides the window and does not destroy it, so the object behind it can be
    // shown again. The refused attempt and the allowed one both ask the core, which makes two
    // queries.
    SendMessageW(window.Hwnd(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindowVisible(window.Hwnd()));
    EXPECT_EQ(window.Events->CloseQueries, 2);
    EXPECT_TRUE(IsWindow(window.Hwnd()));
}

TEST(Win32NativeWidgetTest, SizeLimitsHoldForTheClientArea) {
    TRecordedNative window(TNativeKind::Window);
    window.Native->SetBounds({50, 60, 300, 200});
    window.Native->SetSizeLimits({250, 150}, {400, 0});
    // Zeroed first, so the sizes found afterwards are those the window filled in.
    MINMAXINFO info{};
    SendMessageW(window.Hwnd(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    // The system's limits are for the whole window, while SetSizeLimits speaks of the client area,
    // so the frame is added. With 8 pixels on the left and on the right, a minimum width of 250
    // becomes 266. The arguments describe a plain sizable window, as no style was set.
    const TFrameMetrics frame = Win32App().FrameMetrics(true, false, false);
    EXPECT_EQ(info.ptMinTrackSize.x, 250 + frame.Left + frame.Right);
    EXPECT_EQ(info.ptMinTrackSize.y, 150 + frame.Top + frame.Bottom);
    EXPECT_EQ(info.ptMaxTrackSize.x, 400 + frame.Left + frame.Right);
}

TEST(Win32NativeWidgetTest, PanesArePaintedByTheCore) {
    TWindowWithControl pane(TNativeKind::Pane);
    int painted = 0;
    pane.Control.Events->Painting = [&](INativePainter& painter) {
        ++painted;
        // The painter's colours have red in the low byte, as a COLORREF does, so 0x0000FF is the
        // red looked for at 5, 5 below.
        painter.FillRect({0, 0, 10, 10}, 0x0000FF);
    };
    pane.Control.Native->Repaint();
    // Repaint marks the pane as needing paint, and UpdateWindow has it painted at once, without
    // waiting for the queue.
    UpdateWindow(pane.Control.Hwnd());
    // The system may ask for further painting on its own, so the count has a lower bound and no
    // exact value.
    EXPECT_GE(painted, 1);
    const HDC dc = GetDC(pane.Control.Hwnd());
    EXPECT_EQ(GetPixel(dc, 5, 5), RGB(0xFF, 0, 0));
    ReleaseDC(pane.Control.Hwnd(), dc);
}

TEST(Win32NativeWidgetTest, ControlsDestroyedWithTheirParentAreReportedAndNotDestroyedTwice) {
    auto window = std::make_unique<TRecordedNative>(TNativeKind::Window);
    TRecordedNative edit(TNativeKind::Edit);
    edit.Native->SetParent(window->Native.get());
    // Kept aside, because the object's own handle is null once its parent has gone, and the old
    // handle is needed to ask whether the window still exists.
    const HWND editWindow = edit.Hwnd();
    window.reset();
    EXPECT_FALSE(IsWindow(editWindow));
    EXPECT_EQ(edit.Events->Destroyed, 1);
    EXPECT_EQ(edit.Hwnd(), nullptr);
    // Without a window the object keeps the text itself, and setting or reading it still works.
    edit.Native->SetText("no window any more");
    EXPECT_EQ(edit.Native->Text(), "no window any more");
}

}  // namespace

namespace {

TEST(Win32NativeWidgetTest, HintIsAToolTipOnlyWhenAllowed) {
    TWindowWithControl shown(TNativeKind::CheckBox);
    HWND tips = Win32App().ToolTips();
    ASSERT_NE(tips, nullptr);
    // The tool tip window belongs to the application and may already hold tools of other controls,
    // so the counts are compared with this one and not with zero.
    const LRESULT before = SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0);
    shown.Control.Native->SetHint("Select this option", true);
    EXPECT_EQ(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0), before + 1);
    shown.Control.Native->SetHint("Select this option", false);
    EXPECT_EQ(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0), before);
    shown.Control.Native->SetHint("Select this option", true);
    // The object goes while its hint is registered. It has to take its tool along, or the tool tip
    // window would keep an entry for a control that no longer exists.
    shown.Control.Native.reset();
    EXPECT_EQ(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0), before);
}

}  // namespace
