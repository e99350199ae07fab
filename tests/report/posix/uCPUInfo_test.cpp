/*
 * Checks the text for a processor type code and the sources of the CPU identifier. Each registry
 * test writes a Wine prefix of its own and passes its roots to GetCPUIdentifier, so what the
 * prefix holds decides the result: the stored string, an empty text, an exception, or the host's
 * description when the processor key is absent.
 */
#include "uCPUInfo.h"

#include <gtest/gtest.h>

#include "SystemInfo.h"
#include "WinePrefixFixture.h"

namespace {

constexpr const char* kProcessorKey = R"(Hardware\Description\System\CentralProcessor\0)";

}  // namespace

TEST(uCPUInfo, ProcessorTypeTexts) {
    // The lookup needs an exact match: 587, one above the Pentium's 586, comes back as its own
    // digits, as 0 does.
    const struct {
        uint32_t Code;
        const char* Text;
    } cases[] = {
        {386, "Intel 386"},
        {486, "Intel 486"},
        {586, "Intel Pentium"},
        {4000, "Mips R4000"},
        {21064, "Alpha 21064"},
        {8664, "8664"},
        {0, "0"},
        {587, "587"},
    };
    for (const auto& c : cases) EXPECT_EQ(ProcessorTypeText(c.Code), c.Text) << c.Code;
}

TEST(uCPUInfo, IdentifierFromTheRegistry) {
    TWinePrefixFixture prefix;
    prefix.AddMachineString(kProcessorKey, "Identifier", "x86 Family 6 Model 15 Stepping 11")
        .Write();
    EXPECT_EQ(GetCPUIdentifier(prefix.Roots()), "x86 Family 6 Model 15 Stepping 11");
}

TEST(uCPUInfo, KeyWithoutIdentifierGivesEmptyText) {
    TWinePrefixFixture prefix;
    prefix.AddMachineString(kProcessorKey, "VendorIdentifier", "GenuineIntel").Write();
    EXPECT_EQ(GetCPUIdentifier(prefix.Roots()), "");
}

TEST(uCPUInfo, IdentifierOfAnotherTypeRaisesTheRegistryError) {
    TWinePrefixFixture prefix;
    prefix.AddMachineDword(kProcessorKey, "Identifier", 6).Write();
    EXPECT_THROW(GetCPUIdentifier(prefix.Roots()), ERegistryException);
}

TEST(uCPUInfo, WithoutProcessorKeyTheSystemDescribesTheProcessor) {
    TWinePrefixFixture prefix;
    prefix.Write();
    EXPECT_EQ(GetCPUIdentifier(prefix.Roots()), HostProcessorIdentifier(prefix.Roots()));
}
