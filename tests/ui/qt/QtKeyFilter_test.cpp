// Keys the core handles are offered to it before the focused widget sees them, through Qt's
// whole key path (shortcuts first, then the focused widget and its parents).

#include "QtKeyFilter.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include "RecordingEvents.h"

namespace {

// Modifiers count too, so Tab and Shift+Tab are different presses.
bool SameKey(const TKeyPress& a, const TKeyPress& b) {
    return a.Key == b.Key && a.Letter == b.Letter && a.Shift == b.Shift && a.Ctrl == b.Ctrl &&
           a.Alt == b.Alt;
}

// A shown, active window holding a memo, an edit and a button "&Next", the memo focused.
class QtKeyFilterTest : public ::testing::Test {
protected:
    // The children, a drop-down list among them, are put into the window before it is shown. The
    // window is then made active, since a widget gets the keyboard focus only inside the active
    // window, and the memo takes the focus last.
    QtKeyFilterTest() {
        for (TRecordedNative* child : {&memo, &edit, &button, &list}) {
            child->Native->SetParent(window.Native.get());
            child->Native->SetVisible(true);
        }
        memo.Native->SetBounds({10, 10, 200, 80});
        edit.Native->SetBounds({10, 100, 200, 21});
        button.Native->SetBounds({10, 130, 75, 25});
        button.Native->SetText("&Next");
        list.Native->SetBounds({100, 130, 100, 21});
        list.Native->SetItems({"one", "two"});
        window.Native->SetBounds({0, 0, 300, 200});
        window.Native->SetVisible(true);
        window.Widget()->activateWindow();
        QApplication::setActiveWindow(window.Widget());
        memo.Native->SetFocus();
    }
    // Closes the window while its children still exist; the members are destroyed only after this
    // body.
    ~QtKeyFilterTest() override { window.Native->Close(); }

    // Declared first and therefore destroyed last, after the children placed in it.
    TRecordedNative window{TNativeKind::Window};
    TRecordedNative memo{TNativeKind::Memo};
    TRecordedNative edit{TNativeKind::Edit};
    TRecordedNative button{TNativeKind::Button};
    TRecordedNative list{TNativeKind::DropDownList};
};

}  // namespace

TEST(QtKeyPressTest, QtKeysAsTheCoresKeys) {
    TestApp();  // key events belong to the application's keyboard
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        std::optional<TKeyPress> expected;
    };
    // The values after the key are letter, shift, ctrl and alt. Backtab becomes Tab with shift
    // even when Qt reports no shift modifier, and Return and the keypad's Enter are one key.
    // Letters are given in upper case whether or not shift is held: plain A yields 'A' with shift
    // false. F1 and Alt+1 have no counterpart in the core and yield no value.
    const Case cases[] = {
        {Qt::Key_Tab, Qt::NoModifier, TKeyPress{TKey::Tab}},
        {Qt::Key_Backtab, Qt::ShiftModifier, TKeyPress{TKey::Tab, 0, true}},
        {Qt::Key_Backtab, Qt::NoModifier, TKeyPress{TKey::Tab, 0, true}},
        {Qt::Key_Tab, Qt::ControlModifier, TKeyPress{TKey::Tab, 0, false, true}},
        {Qt::Key_Return, Qt::NoModifier, TKeyPress{TKey::Enter}},
        {Qt::Key_Enter, Qt::KeypadModifier, TKeyPress{TKey::Enter}},
        {Qt::Key_Escape, Qt::NoModifier, TKeyPress{TKey::Escape}},
        {Qt::Key_Space, Qt::NoModifier, TKeyPress{TKey::Space}},
        {Qt::Key_Left, Qt::NoModifier, TKeyPress{TKey::Left}},
        {Qt::Key_Right, Qt::NoModifier, TKeyPress{TKey::Right}},
        {Qt::Key_Up, Qt::NoModifier, TKeyPress{TKey::Up}},
        {Qt::Key_Down, Qt::ShiftModifier, TKeyPress{TKey::Down, 0, true}},
        {Qt::Key_N, Qt::AltModifier, TKeyPress{TKey::Letter, 'N', false, false, true}},
        {Qt::Key_A, Qt::NoModifier, TKeyPress{TKey::Letter, 'A'}},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier,
         TKeyPress{TKey::Letter, 'Z', true, true}},
        {Qt::Key_F1, Qt::NoModifier, std::nullopt},
        {Qt::Key_1, Qt::AltModifier, std::nullopt},
    };
    for (const Case& c : cases) {
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
        const std::optional<TKeyPress> press = KeyPressOf(event);
        // Ends the test on a mismatch, so that the expected value is never read when it is empty.
        ASSERT_EQ(press.has_value(), c.expected.has_value()) << c.key;
        if (press) {
            EXPECT_TRUE(SameKey(*press, *c.expected)) << c.key;
        }
    }
}

TEST_F(QtKeyFilterTest, ConsumedTabNeverReachesTheMemoNorQtsFocusChain) {
    ASSERT_EQ(QApplication::focusWidget(), memo.Widget());
    // Returning true tells the filter that the core has handled the key, so it must go no further.
    memo.Events->Consume = [](const TKeyPress& key) { return key.Key == TKey::Tab; };
    // Left to Qt, Tab would insert a tab character into the memo and Shift+Tab could move the
    // focus. The empty text and the unchanged focus rule out both.
    QTest::keyClick(memo.Widget(), Qt::Key_Tab);
    QTest::keyClick(memo.Widget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(memo.Native->Text(), "");
    EXPECT_EQ(QApplication::focusWidget(), memo.Widget());
    ASSERT_EQ(memo.Events->Keys.size(), 2u);
    // Both presses are recorded as Tab and differ only in shift.
    EXPECT_FALSE(memo.Events->Keys[0].Shift);
    EXPECT_TRUE(memo.Events->Keys[1].Shift);
    EXPECT_TRUE(window.Events->Keys.empty()) << "only the nearest native object is asked";
}

TEST_F(QtKeyFilterTest, UnconsumedKeysReachTheWidgetAndAreOfferedOnce) {
    // No Consume is set here, so the recorder lets keys pass. Tab, a and b are offered one by one,
    // which makes 3, and all of them then end up in the text.
    QTest::keyClick(memo.Widget(), Qt::Key_Tab);
    QTest::keyClicks(memo.Widget(), "ab");
    EXPECT_EQ(memo.Native->Text(), "\tab");
    EXPECT_EQ(memo.Events->Keys.size(), 3u);

    edit.Native->SetFocus();
    ASSERT_EQ(QApplication::focusWidget(), edit.Widget());
    // The edit leaves Escape to its parents: the key is still offered once.
    QTest::keyClick(edit.Widget(), Qt::Key_Escape);
    EXPECT_EQ(edit.Events->Keys.size(), 1u);
    // An ignored key event travels from the edit up to the window, where the filter meets it a
    // second time. It must recognise it there and not ask the window's object as well.
    EXPECT_TRUE(window.Events->Keys.empty());
    QTest::keyClick(edit.Widget(), Qt::Key_F2);
    EXPECT_EQ(edit.Events->Keys.size(), 1u) << "keys the core does not handle are not offered";
}

TEST_F(QtKeyFilterTest, AltLettersGoToTheCoreBeforeQtsMnemonics) {
    memo.Events->Consume = [](const TKeyPress& key) { return key.Alt; };
    QTest::keyClick(memo.Widget(), Qt::Key_N, Qt::AltModifier);
    ASSERT_EQ(memo.Events->Keys.size(), 1u);
    EXPECT_EQ(memo.Events->Keys[0].Letter, 'N');
    EXPECT_EQ(button.Events->Clicks, 0) << "the button's own mnemonic never acts";
    // With nobody consuming it, Alt+N still must not fall through to the shortcut that Qt makes
    // from the button's "&Next".
    memo.Events->Consume = nullptr;
    QTest::keyClick(memo.Widget(), Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(button.Events->Clicks, 0);
}

TEST_F(QtKeyFilterTest, KeysInAnOpenListsPopUpStayWithThePopUp) {
    list.Native->SetFocus();
    // Consumes everything, so a key that was offered to the core by mistake would not get through
    // to the pop-up and the choice below would not happen.
    list.Events->Consume = [](const TKeyPress&) { return true; };
    auto* box = list.As<QComboBox>();
    box->showPopup();
    // Opening the pop-up moves the focus to a widget inside it. The asserts make sure that the
    // keys go there and not to the box itself.
    QWidget* popup = QApplication::focusWidget();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup, box);
    // Down moves to "two" and Return picks it, hence the index 1.
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    EXPECT_TRUE(list.Events->Keys.empty());
    EXPECT_EQ(list.Events->Chosen, std::vector<int32_t>{1}) << "the pop-up chose the item";
}
