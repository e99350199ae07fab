/*
 * Checks how processor details are read from a fake host tree instead of the machine running the
 * tests. Each test writes a processor table, and in places clock files, under a temporary root,
 * then passes that root's paths to the functions under test. The expected results cover the
 * identifier text, name, count, clock in MHz and type code. Identifier prefixes and some type
 * codes depend on the pointer width of the test build.
 */
#include <gtest/gtest.h>

#include "HostTreeFixture.h"
#include "SystemInfo.h"

namespace {

constexpr bool kSixtyFourBit = sizeof(void*) == 8;

// Builds one table entry. The closing blank line ends it, so results can be joined into a table of
// several processors. The clock is passed as text so that a case can give an exact fraction or
// leave it empty.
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
    // The entries differ in model, stepping and clock, so an identifier taken from the second
    // would read Model 142 Stepping 9 and fail.
    host.Write("proc/cpuinfo", Processor(0, "GenuineIntel", 6, 158, name, 10, "800.021") +
                                   Processor(1, "GenuineIntel", 6, 142, name, 9, "3900.000"));

    EXPECT_EQ(HostProcessorIdentifier(host.Roots()),
              std::string(kSixtyFourBit ? "Intel64" : "x86") + " Family 6 Model 158 Stepping 10");
    const TProcessorInfo info = ProcessorInfo(host.Roots());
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
    EXPECT_EQ(ProcessorInfo(host.Roots()).SpeedMHz, 3593u);
    EXPECT_EQ(HostProcessorIdentifier(host.Roots()),
              std::string(kSixtyFourBit ? "AMD64" : "x86") + " Family 23 Model 113 Stepping 0");

    // The driver file counts in kHz: 3600000 / 1000 = 3600, which replaces the 3593 taken from the
    // table.
    host.Write("sys/devices/system/cpu/cpu0/cpufreq/base_frequency", "3600000\n");
    EXPECT_EQ(ProcessorInfo(host.Roots()).SpeedMHz, 3600u);
}

// The speed stays the same from report to report: the table's "cpu MHz" follows the load
// wherever a frequency driver runs.
TEST(CpuInfo, SpeedIsTheRatedOrMaximumClock) {
    const char* intel = "Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz";
    const char* amd = "AMD Ryzen 7 5800X 8-Core Processor";
    // The rows fix the order of sources. A clock in the name beats the driver's maximum (1600 over
    // 3400), the base frequency beats the maximum (3800 over 4850), and the table's own clock
    // comes last. Values such as "0" or "garbage" are passed over, and with no source at all the
    // speed is 0.
    const struct {
        const char* Name;
        const char* TableMHz;
        const char* BaseKHz;  // nullptr: no such driver file
        const char* MaxKHz;
        uint32_t Expected;
    } cases[] = {
        {intel, "3400.112", "1600000", "3400000", 1600},
        {intel, "799.987", nullptr, "3400000", 1600},
        {"Pentium(R) III CPU family @ 1133MHz", "1133.000", nullptr, nullptr, 1133},
        // The clock after the first '@' that gives one, spaces allowed around the number.
        {"Xeon @1.6 GHz", "2400.000", nullptr, "3400000", 1600},
        {"Xeon @ 2.GHz @ 2.5GHz", "2400.000", nullptr, "3400000", 2500},
        {"Xeon @ 2 kHz", "2400.000", nullptr, "3400000", 3400},
        {amd, "2195.402", nullptr, "3800000", 3800},
        {amd, "4520.000", "3800000", "4850000", 3800},
        {amd, "3793.016", nullptr, nullptr, 3793},
        {amd, "3793.016", "0\n", "garbage\n", 3793},
        {"", "", nullptr, "1800000", 1800},
        {"", "", nullptr, nullptr, 0},
    };
    for (const auto& c : cases) {
        // A new tree for each case keeps one row's driver files from answering for the next.
        THostTreeFixture host;
        host.Write("proc/cpuinfo", Processor(0, "GenuineIntel", 6, 142, c.Name, 10, c.TableMHz));
        const std::string cpufreq = "sys/devices/system/cpu/cpu0/cpufreq/";
        if (c.BaseKHz) host.Write(cpufreq + "base_frequency", c.BaseKHz);
        if (c.MaxKHz) host.Write(cpufreq + "cpuinfo_max_freq", c.MaxKHz);
        EXPECT_EQ(ProcessorInfo(host.Roots()).SpeedMHz, c.Expected)
            << c.Name << " / " << c.TableMHz << " / " << (c.BaseKHz ? c.BaseKHz : "-") << " / "
            << (c.MaxKHz ? c.MaxKHz : "-");
    }
}

// Families 3 and 4 keep their own codes in either build; 5 and 15 follow the pointer width.
TEST(CpuInfo, OlderFamiliesGiveTheirTypeCodes) {
    const struct {
        int Family;
        uint32_t Type;
    } cases[] = {
        {3, 386}, {4, 486}, {5, kSixtyFourBit ? 8664u : 586u}, {15, kSixtyFourBit ? 8664u : 586u}};
    for (const auto& c : cases) {
        THostTreeFixture host;
        host.Write("proc/cpuinfo", Processor(0, "GenuineIntel", c.Family, 1, "x", 1, "100"));
        EXPECT_EQ(ProcessorInfo(host.Roots()).TypeCode, c.Type) << "family " << c.Family;
    }
}

TEST(CpuInfo, TableWithoutFamilyOrNoTableGivesNoIdentifier) {
    THostTreeFixture host;
    // Processors are still counted by their entries, here 2, though neither gives a family.
    host.Write("proc/cpuinfo",
               "processor\t: 0\nBogoMIPS\t: 50.00\nCPU implementer\t: 0x41\nCPU part\t: 0xd0c\n\n"
               "processor\t: 1\nBogoMIPS\t: 50.00\n\n");
    EXPECT_EQ(HostProcessorIdentifier(host.Roots()), "");
    EXPECT_EQ(ProcessorInfo(host.Roots()).TypeCode, 0u);
    EXPECT_EQ(ProcessorInfo(host.Roots()).Count, 2);

    std::filesystem::remove(host.Root() + "/proc/cpuinfo");
    EXPECT_EQ(HostProcessorIdentifier(host.Roots()), "");
}
