#include "KvErrors.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

TEST(KvErrors, RaiseIntErrorJoinsCodeAndText) {
    try {
        RaiseIntError("EXMAN01", "Stop failed");
        FAIL() << "RaiseIntError returned";
    } catch (const EKvIntError& e) {
        EXPECT_EQ(e.Message(), "EXMAN01: Stop failed");
        EXPECT_EQ(e.ClassName(), "EKvIntError");
        EXPECT_EQ(e.Options(), 14);
        EXPECT_EQ(e.Details().Count(), 0);
    }
}

TEST(KvErrors, RaiseIntErrorWithoutTextUsesTheInternalErrorMessage) {
    try {
        RaiseIntError("EXMAN01", "");
        FAIL() << "RaiseIntError returned";
    } catch (const EKvError& e) {
        EXPECT_EQ(e.Message(), "Internal error: EXMAN01");
        EXPECT_STREQ(e.what(), "Internal error: EXMAN01");
    }
}

TEST(KvErrors, EveryClassReportsItsOwnName) {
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
    copy.Details().Add("second");
    EXPECT_EQ(original.Details().Count(), 1);
    EXPECT_EQ(copy.Details().Count(), 2);
    EXPECT_EQ(copy.Details()[0], "first");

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
