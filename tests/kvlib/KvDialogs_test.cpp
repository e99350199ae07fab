/*
 * Tests the dialog helpers without showing a window, by swapping the message box function they
 * call. A ScriptedBox records the text, caption and flags of each call and answers with a fixed
 * button, so a test can check both what was asked for and how the answer became a boolean. The
 * function is shared by the whole program, so whoever replaces it has to put the former one back.
 */
#include "KvDialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Shown {
    std::string text, caption;
    unsigned flags;
};

// Installs a message box that records each call and answers with a fixed button.
class ScriptedBox {
public:
    explicit ScriptedBox(int answer) {
        // The lambda captures this, so the box must stay at one address while it is installed. The
        // destructor body uninstalls it before the shown list is destroyed.
        previous_ = SetMessageBoxFunc(
            [this, answer](const std::string& text, const std::string& caption, unsigned flags) {
                shown.push_back({text, caption, flags});
                return answer;
            });
    }
    ~ScriptedBox() { SetMessageBoxFunc(std::move(previous_)); }

    std::vector<Shown> shown;

private:
    TMessageBoxFunc previous_;
};

}  // namespace

TEST(KvDialogs, FlagsAreTheKindIconPlusTheButtonSet) {
    struct Case {
        int kind;
        unsigned icon;
    };
    // Kinds outside 0 to 3 add no icon. Kind 1 gives 16, 17 and 20 for the three dialogs, while
    // kind 99 gives 0, 1 and 4.
    const Case kinds[] = {{0, 48}, {1, 16}, {2, 64}, {3, 32}, {4, 0}, {-1, 0}, {99, 0}};
    for (const auto& c : kinds) {
        ScriptedBox box(kIdOk);
        const auto kind = static_cast<TMsgKind>(c.kind);
        ShowMsg("text", "caption", kind);
        ConfirmOkCancel("text", "caption", kind);
        AskYesNo("text", "caption", kind);
        ASSERT_EQ(box.shown.size(), 3u);
        EXPECT_EQ(box.shown[0].flags, c.icon + 0) << c.kind;
        EXPECT_EQ(box.shown[1].flags, c.icon + 1) << c.kind;
        EXPECT_EQ(box.shown[2].flags, c.icon + 4) << c.kind;
    }
}

TEST(KvDialogs, TextComesFirstThenCaption) {
    ScriptedBox box(kIdOk);
    ShowMsg("Program version is a required part of environment", "Error", mkError);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, "Program version is a required part of environment");
    EXPECT_EQ(box.shown[0].caption, "Error");
}

TEST(KvDialogs, OnlyOkConfirmsAndOnlyYesAgrees) {
    struct Case {
        int answer;
        bool confirmed, agreed;
    };
    // Each helper accepts exactly one button: Yes does not confirm, and OK does not agree.
    const Case cases[] = {
        {kIdOk, true, false},  {kIdCancel, false, false}, {kIdYes, false, true},
        {kIdNo, false, false}, {0, false, false},
    };
    for (const auto& c : cases) {
        ScriptedBox box(c.answer);
        EXPECT_EQ(ConfirmOkCancel("t", "c", mkConfirmation), c.confirmed) << c.answer;
        EXPECT_EQ(AskYesNo("t", "c", mkConfirmation), c.agreed) << c.answer;
        // A kind without an icon must not change how the answer is read.
        EXPECT_EQ(ConfirmOkCancel("t", "c", static_cast<TMsgKind>(7)), c.confirmed) << c.answer;
    }
}

TEST(KvDialogs, DefaultBoxAnswersCancel) {
    // Passing nullptr selects the default box, which writes caption and text to the error stream
    // and counts as a refusal for both kinds of question.
    const TMessageBoxFunc previous = SetMessageBoxFunc(nullptr);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ConfirmOkCancel("Proceed?", "Confirm", mkConfirmation));
    EXPECT_FALSE(AskYesNo("Preview?", "Question", mkConfirmation));
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("Confirm: Proceed?"), std::string::npos) << printed;
    SetMessageBoxFunc(previous);
}
