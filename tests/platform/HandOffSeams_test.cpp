// The shell open and the mail hand-off go through replaceable seams, owned by the main window.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MailHandOff.h"
#include "MainWindow.h"
#include "ShellOpen.h"

namespace {

// Sets the main window's handle for a scope, then goes back to none.
class TMainWindowScope {
public:
    // An earlier handle is not remembered, so a nested scope would leave the outer one with 0.
    explicit TMainWindowScope(TWindowHandle handle) { SetMainWindowHandle(handle); }
    ~TMainWindowScope() { SetMainWindowHandle(0); }
};

struct TOpenCall {
    std::string Target;
    TWindowHandle Owner;
    // Lets the tests compare whole lists of calls, order included, in one expectation.
    bool operator==(const TOpenCall&) const = default;
};

}  // namespace

TEST(ShellOpenSeam, ReplacementGetsTargetAndOwnerAndItsOutcomeComesBackWhole) {
    TMainWindowScope mainWindow(0x5A);
    std::vector<TOpenCall> calls;
    // The callback holds calls by reference, so the list is declared first and outlives the
    // override. The failing result fills all three fields, to show that none is lost or replaced
    // on the way back.
    TShellOpenerOverride use([&calls](const std::string& target, TWindowHandle owner) {
        calls.push_back({target, owner});
        return TShellOpenResult{false, 2, "not found here"};
    });
    const TShellOpenResult outcome = ShellOpenTarget("D:\\Server\\setup.exe");
    EXPECT_FALSE(outcome.Started);
    EXPECT_EQ(outcome.ErrorCode, 2);
    EXPECT_EQ(outcome.ErrorText, "not found here");
    // The explicit owner 7 is passed on as it is; the call above, which names no owner, received
    // the main window's 0x5A.
    ShellOpenTarget("mailto:a@x", 7);
    EXPECT_EQ(calls, (std::vector<TOpenCall>{{"D:\\Server\\setup.exe", 0x5A}, {"mailto:a@x", 7}}));
}

TEST(ShellOpenSeam, OverridesNestAndRestoreTheOneBefore) {
    std::vector<std::string> used;
    auto opener = [&used](const char* name) {
        // name is copied because the parameter is gone once opener returns; used is held by
        // reference so that both openers write to one list.
        return [&used, name](const std::string&, TWindowHandle) {
            used.push_back(name);
            return TShellOpenResult{true, 0, {}};
        };
    };
    {
        TShellOpenerOverride outer(opener("outer"));
        {
            TShellOpenerOverride inner(opener("inner"));
            ShellOpenTarget("x");
        }
        // The inner override has ended, so this call must reach the outer opener again.
        ShellOpenTarget("x");
    }
    EXPECT_EQ(used, (std::vector<std::string>{"inner", "outer"}));
}

TEST(MailHandOffSeam, ReplacementGetsTheMessageTheDialogFlagAndTheMainWindow) {
    TMainWindowScope mainWindow(0x77);
    TMailHandOffMessage seen;
    std::vector<std::pair<bool, TWindowHandle>> calls;
    {
        TMailHandOffOverride use(
            [&](const TMailHandOffMessage& message, bool showDialog, TWindowHandle parent) {
                seen = message;
                calls.emplace_back(showDialog, parent);
                // The answer follows the flag, so the two different outcomes below also prove that
                // the flag arrived.
                return showDialog ? TMailHandOffResult::HandedOver : TMailHandOffResult::CallFailed;
            });
        TMailHandOffMessage message;
        message.Recipients = {{TMailRecipientClass::Cc, "c@x"}};
        message.Subject = "s";
        EXPECT_EQ(HandMailToMailProgram(message, true), TMailHandOffResult::HandedOver);
        EXPECT_EQ(HandMailToMailProgram(message, false), TMailHandOffResult::CallFailed);
        {
            TMailHandOffOverride inner([](const TMailHandOffMessage&, bool, TWindowHandle) {
                return TMailHandOffResult::LibraryMissing;
            });
            EXPECT_EQ(HandMailToMailProgram(message, true), TMailHandOffResult::LibraryMissing);
        }
        EXPECT_EQ(HandMailToMailProgram(message, true), TMailHandOffResult::HandedOver);
    }
    ASSERT_EQ(seen.Recipients.size(), 1u);
    EXPECT_EQ(seen.Recipients[0].Class, TMailRecipientClass::Cc);
    EXPECT_EQ(seen.Recipients[0].Name, "c@x");
    EXPECT_EQ(seen.Subject, "s");
    // Four messages are handed over but three are recorded: the inner override answered the third
    // itself, without passing it to the outer one.
    EXPECT_EQ(calls, (std::vector<std::pair<bool, TWindowHandle>>{
                         {true, 0x77}, {false, 0x77}, {true, 0x77}}));
}
