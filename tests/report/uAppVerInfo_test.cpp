#include "uAppVerInfo.h"

#include <gtest/gtest.h>

#include "OrbVersion.h"

// The build gives this test program a version block made from the project's version, as it
// does for the programs.
TEST(uAppVerInfo, GivesTheProgramsOwnVersion) {
    EXPECT_EQ(GetAppVersion(), kProjectVersion);
}
