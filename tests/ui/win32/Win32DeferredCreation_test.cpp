// A control's window is made once the control is set up: what the core set before shows in the
// window, a list's choice is the one the window would have had, the windows stand in the
// z-order they would have had when made at once, and a window waiting in a parent that goes
// goes with it.

#include <gtest/gtest.h>

#include "Win32Recording.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Lists the direct children from the top of the z-order down, so comparing two such lists compares
// the stacking as well as the members.
std::vector<HWND> ChildrenOf(HWND parent) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

// The memo, the check box and the label get their settings first, and their handles are asked for
// afterwards. Each setting is then looked for in the real window, by its style bits, text, place
// or state.
TEST(Win32DeferredCreationTest, WhatTheCoreSetBeforeTheWindowWasMadeShows) {
    TRecordedNative window(TNativeKind::Window);
    window.Native->SetBounds({40, 40, 300, 200});
    TRecordedNative memo(TNativeKind::Memo), box(TNativeKind::CheckBox), label(TNativeKind::Label);
    for (TRecordedNative* control : {&memo, &box, &label})
        control->Native->SetParent(window.Native.get());
    memo.Native->SetWordWrap(false);
    memo.Native->SetScrollBars(true, true);
    memo.Native->SetReadOnly(true);
    memo.Native->SetText("one\ntwo");
    memo.Native->SetBounds({5, 5, 120, 60});
    box.Native->SetText("Repeatable");
    box.Native->SetChecked(true);
    box.Native->SetEnabled(false);
    box.Native->SetBounds({5, 70, 120, 20});
    label.Native->SetText("Hidden");
    label.Native->SetVisible(false);
    // Reading back while the window waits already gives the form the window would give: the lone
    // line feed has become CR LF.
    EXPECT_EQ(memo.Native->Text(), "one\r\ntwo");
    EXPECT_TRUE(box.Native->Checked());
    window.Native->SetVisible(true);

    const auto memoStyle = static_cast<DWORD>(GetWindowLongPtrW(memo.Hwnd(), GWL_STYLE));
    // The four bits are compared as a group, so one missing style fails the check. ES_AUTOHSCROLL
    // is how a multi-line edit control is told not to wrap its lines.
    EXPECT_EQ(memoStyle & (WS_HSCROLL | WS_VSCROLL | ES_AUTOHSCROLL | ES_READONLY),
              static_cast<DWORD>(WS_HSCROLL | WS_VSCROLL | ES_AUTOHSCROLL | ES_READONLY));
    EXPECT_EQ(WideText(memo.Hwnd()), L"one\r\ntwo");
    EXPECT_EQ(PlaceInParent(memo.Hwnd()), (TRect{5, 5, 120, 60}));
    EXPECT_EQ(WideText(box.Hwnd()), L"Repeatable");
    EXPECT_EQ(SendMessageW(box.Hwnd(), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_FALSE(IsWindowEnabled(box.Hwnd()));
    EXPECT_EQ(PlaceInParent(box.Hwnd()), (TRect{5, 70, 120, 20}));
    // The box was not told to be visible, and it shows as soon as its parent does. The label was
    // hidden while it waited and stays hidden, though its window has its text.
    EXPECT_TRUE(box.Native->IsShown());
    EXPECT_FALSE(label.Native->IsShown());
    EXPECT_EQ(WideText(label.Hwnd()), L"Hidden");
    // Making a window late must not be reported to the core as the loss of one.
    for (TRecordedNative* control : {&memo, &box, &label})
        EXPECT_EQ(control->Events->Destroyed, 0);
}

// The same steps on a combo box whose window waits and on one whose window is made at once give
// the same choice and text.
TEST(Win32DeferredCreationTest, ComboBoxChoiceWhileWaitingIsTheChoiceOfItsWindow) {
    using TSteps = std::function<void(INativeWidget&)>;
    // One sequence of steps, run on both combo boxes. List makes the box read-only, so that it
    // takes no free text. MadeByText tells whether the steps themselves bring the waiting window
    // into being.
    struct TCase {
        const char* Name;
        bool List;
        TSteps Steps;
        // A text given to a combo box is looked up in its window, which is made for it.
        bool MadeByText = false;
    };
    const std::vector<std::string> three{"alpha", "beta", "gamma"};
    // No expected index or text is written down here. The combo box with a real window sets the
    // standard, so for an index such as 7 with three items the two boxes just have to agree.
    const TCase cases[] = {
        {"chosen", false, [&](INativeWidget& c) { c.SetItems(three); c.SetItemIndex(2); }},
        {"chosen list", true, [&](INativeWidget& c) { c.SetItems(three); c.SetItemIndex(1); }},
        {"none chosen", false, [&](INativeWidget& c) { c.SetItems(three); c.SetItemIndex(-1); }},
        {"choice taken back", false,
         [&](INativeWidget& c) { c.SetItems(three); c.SetItemIndex(1); c.SetItemIndex(-1); }},
        {"out of range", true, [&](INativeWidget& c) { c.SetItems(three); c.SetItemIndex(7); }},
        {"items shrink", false,
         [&](INativeWidget& c) { c.SetItems(three); c.SetItemIndex(2); c.SetItems({"one"}); }},
        {"items stay", true,
         [&](INativeWidget& c) { c.SetItems(three); c.SetItemIndex(1); c.SetItems(three); }},
        {"own text kept", false,
         [&](INativeWidget& c) { c.SetText("typed"); c.SetItems(three); }, true},
        {"own text by choice", false,
         [&](INativeWidget& c) { c.SetText("typed"); c.SetItems(three); c.SetItemIndex(0); }, true},
        {"text chooses", true, [&](INativeWidget& c) { c.SetItems(three); c.SetText("Gamma"); },
         true},
    };
    TRecordedNative window(TNativeKind::Window);
    for (const TCase& step : cases) {
        SCOPED_TRACE(step.Name);
        TRecordedNative made(TNativeKind::ComboBox), waiting(TNativeKind::ComboBox);
        made.Native->SetReadOnly(step.List);
        made.Native->SetParent(window.Native.get());
        // Asking for the handle brings the window into being, so the steps below act on a real
        // combo box.
        ASSERT_NE(made.Hwnd(), nullptr);
        step.Steps(*made.Native);
        waiting.Native->SetReadOnly(step.List);
        waiting.Native->SetParent(window.Native.get());
        // Counted once the first box has its window, so a difference later on comes from the
        // waiting box.
        const size_t windows = ChildrenOf(window.Hwnd()).size();
        step.Steps(*waiting.Native);
        EXPECT_EQ(waiting.Native->ItemIndex(), made.Native->ItemIndex());
        // The choice has been read just above, and that too must not have made the window. The
        // count grows by one where a text was given and stays the same otherwise.
        EXPECT_EQ(ChildrenOf(window.Hwnd()).size(), windows + (step.MadeByText ? 1 : 0));
        ASSERT_NE(waiting.Hwnd(), nullptr);
        // The same comparison again, now that the handle has been asked for: the remembered choice
        // has to survive the making of the window.
        EXPECT_EQ(waiting.Native->ItemIndex(), made.Native->ItemIndex());
        EXPECT_EQ(waiting.Native->Text(), made.Native->Text());
        EXPECT_EQ(WideText(waiting.Hwnd()), WideText(made.Hwnd()));
    }
}

// Two panes get the same three kinds of control through the same moves. In one the windows are
// made at once, in the other they wait, and the two stacking orders are compared at the end.
TEST(Win32DeferredCreationTest, WindowsStandInTheOrderOfWindowsMadeAtOnce) {
    TWindowWithControl waitingIn(TNativeKind::Pane), madeIn(TNativeKind::Pane);
    const TNativeKind kinds[] = {TNativeKind::Label, TNativeKind::Edit, TNativeKind::Button};
    std::vector<std::unique_ptr<TRecordedNative>> waiting, made;
    for (TNativeKind kind : kinds) {
        made.push_back(std::make_unique<TRecordedNative>(kind));
        made.back()->Native->SetParent(madeIn.Control.Native.get());
        // Asked for inside the loop, so each window exists before the next control gets its
        // parent.
        ASSERT_NE(made.back()->Hwnd(), nullptr);
    }
    // One moved to another parent and back takes its turn anew, as a window moved does.
    made[0]->Native->SetParent(madeIn.Window.Native.get());
    made[0]->Native->SetParent(madeIn.Control.Native.get());
    for (TNativeKind kind : kinds) {
        waiting.push_back(std::make_unique<TRecordedNative>(kind));
        waiting.back()->Native->SetParent(waitingIn.Control.Native.get());
    }
    waiting[0]->Native->SetParent(waitingIn.Window.Native.get());
    waiting[0]->Native->SetParent(waitingIn.Control.Native.get());
    // None of the three has a window in the pane yet, so their order has to come from what was
    // remembered of the SetParent calls.
    EXPECT_TRUE(ChildrenOf(waitingIn.Control.Hwnd()).empty());
    Win32App().ProcessEvents();
    // Handles differ between the panes, so the order is carried over by index. If the first pane
    // lists made[1], made[2], made[0], the expected list is waiting[1], waiting[2], waiting[0].
    std::vector<HWND> expected;
    for (HWND child : ChildrenOf(madeIn.Control.Hwnd()))
        for (size_t i = 0; i < made.size(); ++i)
            if (made[i]->Hwnd() == child) expected.push_back(waiting[i]->Hwnd());
    EXPECT_EQ(ChildrenOf(waitingIn.Control.Hwnd()), expected);
}

TEST(Win32DeferredCreationTest, WindowWaitingInAParentThatGoesGoesWithIt) {
    auto window = std::make_unique<TRecordedNative>(TNativeKind::Window);
    auto pane = std::make_unique<TRecordedNative>(TNativeKind::Pane);
    // The edit outlives both parents, so its state can still be read after they are gone. Its
    // handle is not asked for before that.
    TRecordedNative edit(TNativeKind::Edit);
    pane->Native->SetParent(window->Native.get());
    edit.Native->SetParent(pane->Native.get());
    edit.Native->SetText("kept by the object");
    // The outer window goes first, while the pane object between it and the edit still lives.
    // Losing both parents must reach the edit as one report, not two.
    window.reset();
    pane.reset();
    EXPECT_EQ(edit.Events->Destroyed, 1);
    EXPECT_EQ(edit.Hwnd(), nullptr);
    EXPECT_EQ(edit.Native->Text(), "kept by the object");
}

}  // namespace
