/*
 * Pins down the messages, class names, option flags and copying of the exception classes, and the
 * helpers RaiseIntError and RaiseLastOSError that throw them. Options form a bit set in which flag
 * n is bit n. The helpers must not return, so the tests catch the exception and count reaching the
 * statement after the call as a failure.
 */
#include "KvErrors.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "ShellOpen.h"

TEST(KvErrors, RaiseIntErrorJoinsCodeAndText) {
    try {
        RaiseIntError("EXMAN01", "Stop failed");
        FAIL() << "RaiseIntError returned";
    } catch (const EKvIntError& e) {
        EXPECT_EQ(e.Message(), "EXMAN01: Stop failed");
        EXPECT_EQ(e.ClassName(), "EKvIntError");
        // 14 is 2 + 4 + 8, that is flags 1, 2 and 3.
        EXPECT_EQ(e.Options(), 14);
        EXPECT_EQ(e.Details().Count(), 0);
    }
}

TEST(KvErrors, RaiseIntErrorWithoutTextUsesTheInternalErrorMessage) {
    try {
        RaiseIntError("EXMAN01", "");
        FAIL() << "RaiseIntError returned";
    } catch (const EKvError& e) {
        // With no text given, the code moves behind a fixed phrase instead of standing in front of
        // a colon.
        EXPECT_EQ(e.Message(), "Internal error: EXMAN01");
        EXPECT_STREQ(e.what(), "Internal error: EXMAN01");
    }
}

TEST(KvErrors, EveryClassReportsItsOwnName) {
    // Held through the base class, so the name has to come from the object thrown and not from the
    // type of the pointer.
    std::unique_ptr<Exception> errors[] = {
        std::make_unique<EKvError>("m", kKvDefaultErrorOptions),
        std::make_unique<EKvIntError>("m", kKvDefaultErrorOptions),
        std::make_unique<EKvUserError>("m", "info"),
        std::make_unique<EOrbMAPIError>("m"),
    };
    const char* names[] = {"EKvError", "EKvIntError", "EKvUserError", "EOrbMAPIError"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(errors[i]->ClassName(), names[i]);
}

TEST(KvErrors, UserErrorCarriesFlagsOneToThreeAndItsUserInfo) {
    for (const std::string info : {"", "check the mail settings"}) {
        const EKvUserError error("message", info);
        EXPECT_EQ(error.UserInfo(), info);
        EXPECT_EQ(error.Options(), 14);
        // 14 is binary 1110: flags 1 to 3 are set, while 0 and 4 to 7 are clear.
        for (int flag = 0; flag < 8; ++flag)
            EXPECT_EQ(error.HasOption(flag), flag >= 1 && flag <= 3) << flag;
    }
    const EOrbMAPIError mapi("MAPI failed");
    EXPECT_EQ(mapi.UserInfo(), "");
    EXPECT_EQ(mapi.Options(), 14);
    EXPECT_EQ(mapi.Message(), "MAPI failed");
}

TEST(KvErrors, CopiesOwnTheirOwnDetails) {
    EKvError original("m", kKvDefaultErrorOptions);
    original.Details().Add("first");
    EKvError copy = original;
    // If the copy shared its list with the original, both counts would be 2 after this.
    copy.Details().Add("second");
    EXPECT_EQ(original.Details().Count(), 1);
    EXPECT_EQ(copy.Details().Count(), 2);
    EXPECT_EQ(copy.Details()[0], "first");

    // Assignment replaces the list: the original goes from 1 entry to the copy's 2, not to 3.
    original = copy;
    EXPECT_EQ(original.Details().Count(), 2);
}

TEST(KvErrors, MapiErrorIsCaughtAsUserError) {
    try {
        throw EOrbMAPIError("MAPI failed");
    } catch (const EKvUserError& e) {
        EXPECT_EQ(e.ClassName(), "EOrbMAPIError");
    }
}

namespace {

// The message of the EOSError that Raise raises.
std::string OSErrorMessage(const std::function<void()>& raise) {
    // Calls the function and gives back the message, so each expectation below fits in one
    // comparison. An exception of another type passes through and fails the test.
    try {
        raise();
    } catch (const EOSError& e) {
        EXPECT_EQ(e.ClassName(), "EOSError");
        return e.Message();
    }
    // FAIL contains a plain return and cannot be used in a function with a result; ADD_FAILURE
    // records the failure and goes on.
    ADD_FAILURE() << "nothing raised";
    return {};
}

}  // namespace

TEST(KvErrors, OSErrorCarriesTheCodeAndTheSystemsTextOrSaysTheCallFailed) {
    // Code 2 is "not found" on both systems (ENOENT, ERROR_FILE_NOT_FOUND).
    ASSERT_FALSE(SystemErrorText(2).empty());
    EXPECT_EQ(OSErrorMessage([] { RaiseLastOSError(2); }),
              "System Error.  Code: 2.\r\n" + SystemErrorText(2));
    // Code 0 means there is no system error to describe, so neither a code nor a system text
    // appears.
    EXPECT_EQ(OSErrorMessage([] { RaiseLastOSError(0); }), "A call to an OS function failed");

    struct Case {
        TShellOpenResult outcome;
        std::string message;
    };
    // The text with percent signs must come through unchanged, which shows that the system's text
    // is inserted as data and never read as a format.
    const Case cases[] = {
        {{false, 5, "Access is denied."}, "System Error.  Code: 5.\r\nAccess is denied."},
        {{false, 1234, "100% %d %s"}, "System Error.  Code: 1234.\r\n100% %d %s"},
        {{false, 0, ""}, "A call to an OS function failed"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OSErrorMessage([&c] { RaiseLastOSError(c.outcome); }), c.message)
            << c.outcome.ErrorCode;
    }
}
