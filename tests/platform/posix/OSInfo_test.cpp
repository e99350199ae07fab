/*
 * Checks the host's system text, a name and the kernel release joined by a comma. The name is
 * PRETTY_NAME, else NAME with VERSION, else Linux.
 */
#include <gtest/gtest.h>

#include "HostTreeFixture.h"
#include "SystemInfo.h"

TEST(OSInfo, DistributionNameAndKernelRelease) {
    THostTreeFixture host;
    host.Write("etc/os-release",
               "NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\n"
               "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n")
        .Write("proc/sys/kernel/osrelease", "6.1.0-18-amd64\n");
    EXPECT_EQ(HostOSText(host.Roots()), "Debian GNU/Linux 12 (bookworm), kernel 6.1.0-18-amd64");
    EXPECT_FALSE(WindowsVersionRecord().has_value());
}

TEST(OSInfo, ReleaseFileOfTheVendorTreeAndNameWithVersion) {
    THostTreeFixture host;
    // The quotes round each value are removed, an escaped quote becomes a plain one, and the
    // trailing comment is dropped.
    host.Write("usr/lib/os-release",
               "NAME='Example OS'\nVERSION=\"3.1 \\\"Quiet\\\"\"  # comment\n")
        .Write("proc/sys/kernel/osrelease", "5.15.0\n");
    EXPECT_EQ(HostOSText(host.Roots()), "Example OS 3.1 \"Quiet\", kernel 5.15.0");
}

TEST(OSInfo, NoReleaseFileStillNamesLinux) {
    THostTreeFixture host;
    host.Write("proc/sys/kernel/osrelease", "6.6.1\n");
    EXPECT_EQ(HostOSText(host.Roots()), "Linux, kernel 6.6.1");
}
