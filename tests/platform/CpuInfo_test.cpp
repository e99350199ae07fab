/*
 * Feeds made-up processor tables to the Linux fact readers through a temporary host tree and
 * checks the identifier, name, count, clock and type code derived from them. The fixture's
 * constructor redirects the roots, so it must exist before a query or the real machine would
 * answer. Some expected values depend on the word size of the test build.
 */
#include <gtest/gtest.h>

#include "HostTreeFixture.h"
#include "SystemInfo.h"

namespace {

constexpr bool kSixtyFourBit = sizeof(void*) == 8;

std::string Processor(int number, const std::string& vendor, int family, int model,
                      const std::string& name, int stepping, const std::string& mhz) {
    return "processor\t: " + std::to_string(number) + "\nvendor_id\t: " + vendor +
           "\ncpu family\t: " + std::to_string(family) + "\nmodel\t\t: " + std::to_string(model) +
           "\nmodel name\t: " + name + "\nstepping\t: " + std::to_string(stepping) +
           "\ncpu MHz\t\t: " + mhz + "\ncache size\t: 9216 KB\n\n";
}

}  // namespace

TEST(CpuInfo, IntelProcessorFromTheFirstEntryOfTheTable) {
    THostTreeFixture host;
    const std::string name = "Intel(R) Core(TM) i7-8750H CPU @ 2.20GHz";
    // The second entry differs in model, stepping and clock, so an identifier taken from it would
    // show.
    host.Write("proc/cpuinfo", Processor(0, "GenuineIntel", 6, 158, name, 10, "800.021") +
                                   Processor(1, "GenuineIntel", 6, 142, name, 9, "3900.000"));

    EXPECT_EQ(HostProcessorIdentifier(),
              std::string(kSixtyFourBit ? "Intel64" : "x86") + " Family 6 Model 158 Stepping 10");
    const TProcessorInfo info = ProcessorInfo();
    EXPECT_EQ(info.Name, name);
    EXPECT_EQ(info.Count, 2);
    // The rated clock of the name, not the momentary one of the table.
    EXPECT_EQ(info.SpeedMHz, 2200u);
    EXPECT_EQ(info.TypeCode, kSixtyFourBit ? 8664u : 586u);
}

TEST(CpuInfo, ClockWithoutRatingInTheName) {
    THostTreeFixture host;
    host.Write("proc/cpuinfo", Processor(0, "AuthenticAMD", 23, 113,
                                         "AMD Ryzen 5 3600 6-Core Processor", 0, "3593.246"));
    EXPECT_EQ(ProcessorInfo().SpeedMHz, 3593u);
    EXPECT_EQ(HostProcessorIdentifier(),
              std::string(kSixtyFourBit ? "AMD64" : "x86") + " Family 23 Model 113 Stepping 0");

    // A base frequency, given in kHz, takes precedence over the table's clock: 3600000 gives 3600
    // where 3593.246 gave 3593.
    host.Write("sys/devices/system/cpu/cpu0/cpufreq/base_frequency", "3600000\n");
    EXPECT_EQ(ProcessorInfo().SpeedMHz, 3600u);
}

TEST(CpuInfo, OlderFamiliesGiveTheirTypeCodes) {
    const struct {
        int Family;
        uint32_t Type;
    } cases[] = {
        {3, 386}, {4, 486}, {5, kSixtyFourBit ? 8664u : 586u}, {15, kSixtyFourBit ? 8664u : 586u}};
    // Families 3 and 4 have codes of their own, while 5 and 15 share the code of the build's word
    // size.
    for (const auto& c : cases) {
        THostTreeFixture host;
        host.Write("proc/cpuinfo", Processor(0, "GenuineIntel", c.Family, 1, "x", 1, "100"));
        EXPECT_EQ(ProcessorInfo().TypeCode, c.Type) << "family " << c.Family;
    }
}

TEST(CpuInfo, TableWithoutFamilyOrNoTableGivesNoIdentifier) {
    THostTreeFixture host;
    host.Write("proc/cpuinfo",
               "processor\t: 0\nBogoMIPS\t: 50.00\nCPU implementer\t: 0x41\nCPU part\t: 0xd0c\n\n"
               "processor\t: 1\nBogoMIPS\t: 50.00\n\n");
    // Without a vendor and family there is no identifier and the type code is 0, yet both
    // processor lines are still counted. Removing the table gives the same empty identifier, not
    // an error.
    EXPECT_EQ(HostProcessorIdentifier(), "");
    EXPECT_EQ(ProcessorInfo().TypeCode, 0u);
    EXPECT_EQ(ProcessorInfo().Count, 2);

    std::filesystem::remove(host.Root() + "/proc/cpuinfo");
    EXPECT_EQ(HostProcessorIdentifier(), "");
}
