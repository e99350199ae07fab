/*
 * Checks how the Linux side names the keyboard layout, from configuration files and an X rules
 * list written into a temporary host tree. A layout such as pl is turned into a Windows identifier
 * and into a description looked up in the rules. Tests that read the configuration unset DISPLAY
 * first, so that a running X server has no say in the answer.
 */
#include <gtest/gtest.h>

#include "HostTreeFixture.h"
#include "SystemInfo.h"
#include "posix/KeyboardLayouts.h"
#include "posix/XDisplay.h"

namespace {

// dvorak is listed under both us and pl, so a lookup by variant name alone would describe one of
// them wrongly.
constexpr const char* kRulesList =
    "! model\n  pc105           Generic 105-key PC\n\n"
    "! layout\n  us              English (US)\n  pl              Polish\n\n"
    "! variant\n  dvorak          us: English (Dvorak)\n  dvp             pl: Polish (Dvorak)\n"
    "  dvorak          pl: Polish (Dvorak, with Polish quotes on key 1)\n";

}  // namespace

TEST(KeyboardInfo, LayoutFromTheSystemKeyboardConfiguration) {
    TScopedEnv noDisplay("DISPLAY", std::nullopt);
    THostTreeFixture host;
    host.Write("usr/share/X11/xkb/rules/base.lst", kRulesList)
        .Write("etc/default/keyboard",
               "# KEYBOARD CONFIGURATION FILE\nXKBMODEL=\"pc105\"\nXKBLAYOUT=\"pl,us\"\n"
               "XKBVARIANT=\"\"\nXKBOPTIONS=\"\"\n");
    // The first entry of the list pl,us decides the identifier, the description and the code.
    EXPECT_EQ(KeyboardLayoutName(), "00000415");
    const THostKeyboardLayout layout = HostKeyboardLayout();
    EXPECT_EQ(layout.Text, "Polish");
    EXPECT_EQ(layout.DosCode, "pl");
    EXPECT_EQ(layout.File, "xkb:pl");

    // A variant is described by its own line of the rules, the one of its layout.
    host.Write("etc/default/keyboard", "XKBLAYOUT=pl\nXKBVARIANT=dvorak\n");
    EXPECT_EQ(HostKeyboardLayout().Text, "Polish (Dvorak, with Polish quotes on key 1)");
    EXPECT_EQ(HostKeyboardLayout().File, "xkb:pl(dvorak)");
}

TEST(KeyboardInfo, ConsoleConfigurationAndNoConfigurationAtAll) {
    TScopedEnv noDisplay("DISPLAY", std::nullopt);
    THostTreeFixture host;
    // Without a configuration the identifier is absent, not an empty string, while the description
    // is empty.
    EXPECT_FALSE(KeyboardLayoutName().has_value());
    EXPECT_EQ(HostKeyboardLayout().Text, "");

    host.Write("etc/vconsole.conf", "KEYMAP=de\nXKBLAYOUT=de\n");
    EXPECT_EQ(KeyboardLayoutName(), "00000407");
    // Without the rules' descriptions the layout names itself.
    EXPECT_EQ(HostKeyboardLayout().Text, "de");
}

TEST(KeyboardInfo, WindowsLayoutIdentifiers) {
    const struct {
        const char* Layout;
        const char* Variant;
        const char* Id;
    } cases[] = {
        {"us", "", "00000409"},       {"gb", "", "00000809"},     {"pl", "", "00000415"},
        {"ch", "", "00000807"},       {"br", "", "00000416"},     {"jp", "", "00000411"},
        {"us", "dvorak", "00010409"}, {"us", "euro", "00000409"}, {"ara", "", "00000401"},
        {"latam", "", "0000080A"},    {"epo", "", nullptr},       {"zz", "", nullptr},
    };
    // A variant may have its own identifier (us with dvorak gives 00010409) or take its layout's
    // (us with euro gives 00000409). A null Id marks a layout that must yield no identifier.
    for (const auto& c : cases) {
        const auto id = hostinfo::WindowsLayoutId({c.Layout, c.Variant});
        if (c.Id)
            EXPECT_EQ(id, c.Id) << c.Layout << "(" << c.Variant << ")";
        else
            EXPECT_FALSE(id.has_value()) << c.Layout;
    }
}

TEST(KeyboardInfo, KeyboardTypeIsNotKnownOnLinux) {
    for (int which : {0, 1, 2}) EXPECT_EQ(KeyboardType(which), 0);
}

TEST(KeyboardInfo, RulesNamesPropertyFields) {
    const char raw[] = "evdev\0pc105\0pl,us\0,dvorak\0grp:alt_shift_toggle\0";
    // The length is passed because the text contains NUL bytes and would otherwise stop after
    // evdev. Subtracting 1 drops the literal's own terminator but keeps the written one, which
    // ends the fifth field and must not start a sixth.
    const std::string value(raw, sizeof raw - 1);
    const auto fields = hostinfo::NulSeparatedFields(value);
    ASSERT_EQ(fields.size(), 5u);
    EXPECT_EQ(fields[2], "pl,us");
    // The first layout has no variant, so the leading comma must survive to keep dvorak paired
    // with us.
    EXPECT_EQ(fields[3], ",dvorak");
    EXPECT_EQ(fields[4], "grp:alt_shift_toggle");
}
