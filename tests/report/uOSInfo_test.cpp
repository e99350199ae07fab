#include "uOSInfo.h"

#include <gtest/gtest.h>

TEST(uOSInfo, WindowsNamesAndVersions) {
    const struct {
        TOSVersionRecord Record;
        const char* Expected;
    } cases[] = {
        {{2, 5, 1, 2600, "Service Pack 2"}, "Windows XP (Build 2600: Service Pack 2)"},
        {{2, 4, 0, 1381, "Service Pack 6"}, "Windows NT4 (Build 1381: Service Pack 6)"},
        {{2, 6, 1, 7601, "Service Pack 1"},
         "Windows Server - unknown version 6.1 (Build 7601: Service Pack 1)"},
        {{1, 4, 0, 950, ""}, "Windows 95 (Build 950)"},
        {{1, 4, 10, 2222, " A "}, "Windows 98 SE (Build 2222:  A )"},
        {{0, 1, 30, 0, ""}, "Win32s 1.30"},
        {{3, 2, 0, 0, ""}, "Windows 2.0"},
        // Windows 95 family: the service letter picks the edition, blanks around it or not.
        {{1, 4, 0, 1111, " B "}, "Windows 95 OSR2 (Build 1111:  B )"},
        {{1, 4, 0, 1111, "C"}, "Windows 95 (Build 1111: C)"},
        {{1, 4, 10, 1998, ""}, "Windows 98 (Build 1998)"},
        {{1, 4, 90, 3000, ""}, "Windows ME (Build 3000)"},
        {{1, 4, 91, 5, ""}, "Windows Workstation - unknown version 4.91 (Build 5)"},
        // The high word of a Windows 95 family build repeats the version.
        {{1, 4, 0, 0x040003B6, ""}, "Windows 95 (Build 950)"},
        // NT family: only the service text decides about the build's addition.
        {{2, 3, 51, 1057, ""}, "Windows NT3 (Build 1057)"},
        {{2, 5, 0, 2195, "Service Pack 4"}, "Windows 2000 (Build 2195: Service Pack 4)"},
        {{2, 5, 2, 3790, "\t "}, "Windows Server 2003 (Build 3790)"},
        {{2, 5, 7, 1, ""}, "Windows Server - unknown version 5.7 (Build 1)"},
        {{2, 10, 0, 19045, ""}, "Windows Server - unknown version 10.0 (Build 19045)"},
        // Other platforms: version numbers only, whatever the service text.
        {{7, 3, 11, 9, "x"}, "Windows 3.11"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatOSVersionText(c.Record), c.Expected)
            << c.Record.PlatformId << " " << c.Record.Major << "." << c.Record.Minor;
    }
}

TEST(uOSInfo, HostTextWhereThereIsNoWindowsRecord) {
    if (WindowsVersionRecord()) GTEST_SKIP() << "a Windows system";
    EXPECT_EQ(GetOSVersionText(), HostOSText());
    EXPECT_FALSE(GetOSVersionText().empty());
}
