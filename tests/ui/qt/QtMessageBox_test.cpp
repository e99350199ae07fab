/*
 * Runs real Qt message boxes and answers them as a user would, checking buttons, icon, title and
 * the answer returned. A modal box blocks its caller, so the answer is scheduled beforehand:
 * Respond queues a timer, the box's own event loop fires it, and it records what it sees before it
 * presses anything. One test drives the building and running of the box directly; the other goes
 * through the dialog functions, which depend on the message box function that the fixture
 * installs.
 */
#include "QtMessageBox.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <functional>

#include "KvDialogs.h"
#include "NativeMessageLoop.h"
#include "TestApp.h"

namespace {

enum TAction { aOk, aCancel, aYes, aNo, aEscape, aClose };

// What the scripted user saw in the box.
struct TSeen {
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons Buttons;
    QString Title;
};

// Answers the next modal box with Action once its event loop runs.
void Respond(TAction action, TSeen& seen) {
    // This only queues the answer, so Respond has to be called before the box is shown. seen is
    // captured by reference and must live until the box has returned; action is copied because the
    // parameter is gone by then.
    QTimer::singleShot(0, [action, &seen] {
        QMessageBox* box = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) box = b;
        // Leaves just the lambda, with a failure recorded and nothing pressed.
        ASSERT_NE(box, nullptr);
        // Read before any button is pressed, as pressing one ends the box.
        seen = {box->icon(), box->standardButtons(), box->windowTitle()};
        switch (action) {
            case aOk: box->button(QMessageBox::Ok)->click(); break;
            case aCancel: box->button(QMessageBox::Cancel)->click(); break;
            case aYes: box->button(QMessageBox::Yes)->click(); break;
            case aNo: box->button(QMessageBox::No)->click(); break;
            // Sent as a key event so that the box itself decides which button Escape stands for.
            case aEscape: {
                QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(box, &key);
                break;
            }
            case aClose: box->close(); break;
        }
    });
}

class QtMessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        InstallNativeMessageBox();
    }
    // Takes the installed function out again, so that it does not outlast the test.
    void TearDown() override { SetMessageBoxFunc(nullptr); }
};

}  // namespace

TEST_F(QtMessageBoxTest, ButtonSetsAndAnswers) {
    const auto okCancel = QMessageBox::Ok | QMessageBox::Cancel;
    const auto yesNo = QMessageBox::Yes | QMessageBox::No;
    struct Case {
        unsigned flags;
        TAction action;
        QMessageBox::StandardButtons buttons;
        int answer;
    };
    // Escape answers with the button that declines: Cancel beside OK, No beside Yes. Where OK is
    // the only button, Escape gives OK. Closing the window counts as Cancel.
    const Case cases[] = {
        {kMbOk, aOk, QMessageBox::Ok, kIdOk},
        {kMbOk, aEscape, QMessageBox::Ok, kIdOk},
        {kMbOkCancel, aOk, okCancel, kIdOk},
        {kMbOkCancel, aCancel, okCancel, kIdCancel},
        {kMbOkCancel, aEscape, okCancel, kIdCancel},
        {kMbOkCancel, aClose, okCancel, kIdCancel},
        {kMbYesNo, aYes, yesNo, kIdYes},
        {kMbYesNo, aNo, yesNo, kIdNo},
        {kMbYesNo, aEscape, yesNo, kIdNo},
    };
    for (const Case& c : cases) {
        TSeen seen;
        Respond(c.action, seen);
        const int answer = RunMessageBox(*BuildMessageBox("Text", "Box \x80", c.flags));
        EXPECT_EQ(answer, c.answer) << c.flags << " " << c.action;
        EXPECT_EQ(seen.Buttons, c.buttons) << c.flags;
        // Byte 80 is the euro sign in the Windows code page, so Qt must show U+20AC and not a
        // control character.
        EXPECT_EQ(seen.Title, QString::fromUtf16(u"Box \u20AC"));
    }
}

TEST_F(QtMessageBoxTest, MessageKindsPickTheIconsAndTheDialogsReadTheAnswers) {
    struct Case { TMsgKind kind; QMessageBox::Icon icon; };
    const Case cases[] = {{mkWarning, QMessageBox::Warning},
                          {mkError, QMessageBox::Critical},
                          {mkInformation, QMessageBox::Information},
                          {mkConfirmation, QMessageBox::Question}};
    for (const Case& c : cases) {
        TSeen seen;
        Respond(aOk, seen);
        ShowMsg("Done", "Caption", c.kind);
        EXPECT_EQ(seen.Icon, c.icon) << c.kind;
    }
    TSeen seen;
    Respond(aCancel, seen);
    EXPECT_FALSE(ConfirmOkCancel("Go on?", "Caption", mkConfirmation));
    // One Respond serves one box. A dialog call without its own would wait for a press that never
    // comes.
    Respond(aOk, seen);
    EXPECT_TRUE(ConfirmOkCancel("Go on?", "Caption", mkConfirmation));
    Respond(aYes, seen);
    EXPECT_TRUE(AskYesNo("Sure?", "Caption", mkWarning));
    Respond(aNo, seen);
    EXPECT_FALSE(AskYesNo("Sure?", "Caption", mkWarning));
}
