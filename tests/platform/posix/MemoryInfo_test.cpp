/*
 * Checks the physical and virtual memory figures, in KB, that are read from the proc files of a
 * fixture tree. Each test writes just the table it needs, so the results do not depend on the
 * machine running them.
 */
#include <gtest/gtest.h>

#include "HostTreeFixture.h"
#include "SystemInfo.h"

TEST(MemoryInfo, PhysicalMemoryFromTheMemoryTable) {
    THostTreeFixture host;
    host.Write(
        "proc/meminfo",
        "MemTotal:       16318480 kB\nMemFree:         1023000 kB\n"
        "MemAvailable:    9123456 kB\nBuffers:          400000 kB\nCached:          5000000 kB\n");
    const TMemoryInfo info = MemoryInfo(host.Roots());
    EXPECT_EQ(info.PhysTotalKB, 16318480u);
    // The available figure is preferred to the smaller MemFree, which leaves out memory the kernel
    // can reclaim.
    EXPECT_EQ(info.PhysFreeKB, 9123456u);
}

TEST(MemoryInfo, OlderKernelsWithoutAvailableFigureCountCachesAsFree) {
    THostTreeFixture host;
    host.Write(
        "proc/meminfo",
        "MemTotal:  2000000 kB\nMemFree:  100000 kB\nBuffers:  20000 kB\nCached:  300000 kB\n"
        "SwapCached:  7 kB\n");
    // The sum is 100000 + 20000 + 300000. SwapCached must not be mistaken for Cached.
    EXPECT_EQ(MemoryInfo(host.Roots()).PhysFreeKB, 420000u);
}

TEST(MemoryInfo, AddressSpaceOfTheProcessFromItsMappings) {
    THostTreeFixture host;
    host.Write(
        "proc/self/maps",
        "55d0c0a00000-55d0c0a02000 r-xp 00000000 08:01 131 /usr/bin/cat\n"
        "7f1e2c000000-7f1e2c100000 rw-p 00000000 00:00 0 \n"
        "7ffd1c9e0000-7ffd1ca01000 rw-p 00000000 00:00 0                          [stack]\n"
        "ffffffffff600000-ffffffffff601000 --xp 00000000 00:00 0                  [vsyscall]\n");
    const TMemoryInfo info = MemoryInfo(host.Roots());
    // The 47-bit user space of x86-64; the kernel's page above it does not count.
    const uint64_t totalKB = (uint64_t{1} << 47) / 1024;
    // The sizes of the first three mappings, end minus start: 8 + 1024 + 132 = 1164 KB.
    const uint64_t usedKB = (0x2000 + 0x100000 + 0x21000) / 1024;
    EXPECT_EQ(info.VirtTotalKB, totalKB);
    EXPECT_EQ(info.VirtFreeKB, totalKB - usedKB);
}

// Without the mappings even the fixed 47-bit total is reported as 0.
TEST(MemoryInfo, MissingTablesGiveZeros) {
    THostTreeFixture host;
    const TMemoryInfo info = MemoryInfo(host.Roots());
    EXPECT_EQ(info.PhysTotalKB, 0u);
    EXPECT_EQ(info.PhysFreeKB, 0u);
    EXPECT_EQ(info.VirtTotalKB, 0u);
    EXPECT_EQ(info.VirtFreeKB, 0u);
}
