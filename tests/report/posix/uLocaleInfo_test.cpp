/*
 * Checks the texts that describe the keyboard's type and its layout. The type text is built from
 * three numeric codes, given directly or derived from the XKB model in the host's keyboard file.
 * The layout text is put together from registry values in a Wine prefix, or from the host's XKB
 * files when there are no layout keys.
 */
#include "uLocaleInfo.h"

#include <gtest/gtest.h>

#include "HostTreeFixture.h"
#include "WinePrefixFixture.h"

namespace {

constexpr const char* kLayoutKey = R"(System\CurrentControlSet\Control\Keyboard Layouts\00000415)";
constexpr const char* kDosCodesKey =
    R"(System\CurrentControlSet\Control\Keyboard Layout\DosKeybCodes)";

}  // namespace

TEST(uLocaleInfo, KeyboardTypeCodesAreClampedToTheTables) {
    // The type and function key codes are clamped to the ends of their tables: type 12 reads as
    // type 7, Japanese, function key code 12 reads as 7, OEM dependent, and -1 reads as 0,
    // unknown. The subtype is only printed, so -5 stays -5.
    const struct {
        int Type, SubType, FunctionKeys;
        const char* Expected;
    } cases[] = {
        {4, 0, 12, "0: IBM enhanced (101/102-key) keyboard with OEM dependent func. keys"},
        {12, 3, 4, "3: Japanese keyboard with 12 func. keys"},
        {-1, -5, -1, "-5: -unknown- with -unknown- func. keys"},
        {7, 0, 7, "0: Japanese keyboard with OEM dependent func. keys"},
        {0, 0, 0, "0: -unknown- with -unknown- func. keys"},
        {2, 1, 2, "1: Olivetti \"ICO\" (102-key) keyboard with 12 (or 18) func. keys"},
        {1, 0, 6, "0: IBM PC/XT or compatible (83-key) keyboard with 24 func. keys"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatKeyboardTypeText(c.Type, c.SubType, c.FunctionKeys), c.Expected)
            << c.Type << " " << c.SubType << " " << c.FunctionKeys;
    }
}

// The same texts as Windows gives for these keyboards: its query counts 12 function keys, a
// code beyond the table.
TEST(uLocaleInfo, KeyboardTypeTextOfTheXkbModel) {
    const struct {
        const char* Model;
        const char* Expected;
    } cases[] = {
        {"pc105", "0: IBM enhanced (101/102-key) keyboard with OEM dependent func. keys"},
        {"pc104", "0: IBM enhanced (101/102-key) keyboard with OEM dependent func. keys"},
        {"jp106", "2: Japanese keyboard with OEM dependent func. keys"},
        {"chromebook", "0: -unknown- with -unknown- func. keys"},
    };
    // Without a display the answer rests on the keyboard file written below, not on the X server
    // of the machine running the tests.
    TScopedEnv noDisplay("DISPLAY", std::nullopt);
    for (const auto& c : cases) {
        THostTreeFixture host;
        host.Write("etc/default/keyboard", std::string("XKBMODEL=") + c.Model + "\n");
        EXPECT_EQ(GetKeyboardTypeText(host.Roots()), c.Expected) << c.Model;
    }
}

TEST(uLocaleInfo, LayoutTextFromTheRegistry) {
    TWinePrefixFixture prefix;
    // The layout id picks the DOS code: the entry for 00000409 is there to show that "us" is not
    // taken for 00000415.
    prefix.AddMachineString(kLayoutKey, "Layout Text", "Polish (Programmers)")
        .AddMachineString(kLayoutKey, "Layout File", "KBDPL1.DLL")
        .AddMachineString(kDosCodesKey, "00000415", "pl")
        .AddMachineString(kDosCodesKey, "00000409", "us")
        .Write();
    EXPECT_EQ(KeyboardLayoutTextFor("00000415", prefix.Roots()),
              "Polish (Programmers) (pl) / library: KBDPL1.DLL");
    EXPECT_EQ(KeyboardLayoutTextFor(std::nullopt, prefix.Roots()), "-unknown-");
}

TEST(uLocaleInfo, MissingRegistryPartsStayEmpty) {
    TWinePrefixFixture prefix;
    // The fixed parts of the text stay when a value is missing: with no layout key and no code for
    // 00000407, only the brackets and the library label are left.
    prefix.AddMachineString(kDosCodesKey, "00000415", "pl").Write();
    EXPECT_EQ(KeyboardLayoutTextFor("00000415", prefix.Roots()), " (pl) / library: ");
    EXPECT_EQ(KeyboardLayoutTextFor("00000407", prefix.Roots()), " () / library: ");

    // Values added earlier stay in the prefix across a second Write, so "pl" is still found.
    prefix.AddMachineString(kLayoutKey, "Layout Text", "Polish (Programmers)").Write();
    EXPECT_EQ(KeyboardLayoutTextFor("00000415", prefix.Roots()),
              "Polish (Programmers) (pl) / library: ");
}

TEST(uLocaleInfo, LayoutValueOfAnotherTypeRaisesTheRegistryError) {
    TWinePrefixFixture prefix;
    // A number where a string is expected is an error, unlike a missing value, which is left
    // empty.
    prefix.AddMachineDword(kLayoutKey, "Layout File", 1).Write();
    EXPECT_THROW(KeyboardLayoutTextFor("00000415", prefix.Roots()), ERegistryException);
}

TEST(uLocaleInfo, WithoutLayoutKeysTheHostDescribesItsLayout) {
    TScopedEnv noDisplay("DISPLAY", std::nullopt);
    THostTreeFixture host;
    // The layout code is read without its quotes and looked up in the rules list, where pl gives
    // "Polish"; the empty variant adds nothing. The code itself goes into the library part as
    // xkb:pl.
    host.Write("etc/default/keyboard", "XKBLAYOUT=\"pl\"\nXKBVARIANT=\"\"\n")
        .Write("usr/share/X11/xkb/rules/base.lst", "! layout\n  pl              Polish\n");
    EXPECT_EQ(GetKeyboardLayoutText(host.Roots()), "Polish (pl) / library: xkb:pl");
}
