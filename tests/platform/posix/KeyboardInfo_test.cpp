/*
 * Checks how the keyboard layout and type are worked out from configuration files and from the X
 * server's rules property, and how layouts map to Windows identifiers. The tests that query a host
 * write its files into a fixture tree and pass the tree's roots to the query. They unset DISPLAY
 * first, so that a running X server cannot answer instead of those files. The remaining tests call
 * the parsing and mapping helpers directly with fixed values.
 */
#include <gtest/gtest.h>

#include "HostTreeFixture.h"
#include "SystemInfo.h"
#include "posix/KeyboardLayouts.h"
#include "posix/XDisplay.h"

namespace {

// The variant dvorak is listed twice, for us and for pl, so a lookup by variant name alone would
// find the English line first. The layout before the colon decides.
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
    // Of the list "pl,us" the first layout counts, and the empty variant adds no parentheses to
    // the file name.
    EXPECT_EQ(KeyboardLayoutName(host.Roots()), "00000415");
    const THostKeyboardLayout layout = HostKeyboardLayout(host.Roots());
    EXPECT_EQ(layout.Text, "Polish");
    EXPECT_EQ(layout.DosCode, "pl");
    EXPECT_EQ(layout.File, "xkb:pl");

    // A variant is described by its own line of the rules, the one of its layout.
    host.Write("etc/default/keyboard", "XKBLAYOUT=pl\nXKBVARIANT=dvorak\n");
    EXPECT_EQ(HostKeyboardLayout(host.Roots()).Text,
              "Polish (Dvorak, with Polish quotes on key 1)");
    EXPECT_EQ(HostKeyboardLayout(host.Roots()).File, "xkb:pl(dvorak)");
}

TEST(KeyboardInfo, ConsoleConfigurationAndNoConfigurationAtAll) {
    TScopedEnv noDisplay("DISPLAY", std::nullopt);
    THostTreeFixture host;
    // With no configuration the identifier is absent, while the description is an empty text.
    EXPECT_FALSE(KeyboardLayoutName(host.Roots()).has_value());
    EXPECT_EQ(HostKeyboardLayout(host.Roots()).Text, "");

    host.Write("etc/vconsole.conf", "KEYMAP=de\nXKBLAYOUT=de\n");
    EXPECT_EQ(KeyboardLayoutName(host.Roots()), "00000407");
    // Without the rules' descriptions the layout names itself.
    EXPECT_EQ(HostKeyboardLayout(host.Roots()).Text, "de");
}

TEST(KeyboardInfo, WindowsLayoutIdentifiers) {
    // The last four digits are the language identifier, and dvorak differs from plain us only in
    // the digits before them. A variant without an identifier of its own, such as euro, falls back
    // to its layout's. A null Id marks layouts that must give no value, whether a known language
    // (epo) or an unknown code (zz).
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
    for (const auto& c : cases) {
        const auto id = hostinfo::WindowsLayoutId({c.Layout, c.Variant});
        if (c.Id)
            EXPECT_EQ(id, c.Id) << c.Layout << "(" << c.Variant << ")";
        else
            EXPECT_FALSE(id.has_value()) << c.Layout;
    }
}

// The keyboard-type query answers from the XKB model: the generic PC models are the enhanced
// keyboard, a model without Windows codes or no model at all gives 0 for all three.
TEST(KeyboardInfo, KeyboardTypeFromTheXkbModel) {
    // The queries 0, 1 and 2 ask for the type, the subtype and the number of function keys. The
    // row pc105x makes sure that a model is matched whole and not by its beginning.
    const struct {
        const char* Configuration;  // nullptr: no keyboard configuration
        int Type, SubType, FunctionKeys;
    } cases[] = {
        {"XKBMODEL=\"pc105\"\nXKBLAYOUT=\"pl\"\n", 4, 0, 12},
        {"XKBMODEL=pc104\n", 4, 0, 12},
        {"XKBMODEL=pc101\n", 4, 0, 12},
        {"XKBMODEL=jp106\nXKBLAYOUT=jp\n", 7, 2, 12},
        {"XKBMODEL=macintosh\n", 0, 0, 0},
        {"XKBMODEL=pc105x\n", 0, 0, 0},
        {"XKBLAYOUT=us\n", 0, 0, 0},
        {nullptr, 0, 0, 0},
    };
    TScopedEnv noDisplay("DISPLAY", std::nullopt);
    for (const auto& c : cases) {
        // Each row gets a new tree, otherwise the row without a configuration would still find the
        // file of the row before it.
        THostTreeFixture host;
        if (c.Configuration) host.Write("etc/default/keyboard", c.Configuration);
        const char* row = c.Configuration ? c.Configuration : "(none)";
        EXPECT_EQ(KeyboardType(0, host.Roots()), c.Type) << row;
        EXPECT_EQ(KeyboardType(1, host.Roots()), c.SubType) << row;
        EXPECT_EQ(KeyboardType(2, host.Roots()), c.FunctionKeys) << row;
    }
}

// The X server's _XKB_RULES_NAMES: rules, model, layouts, variants, options.
TEST(KeyboardInfo, ModelAndLayoutOfTheRulesNames) {
    using namespace std::string_literals;
    // The s suffix keeps the NUL bytes inside the texts; a plain C string would end after the
    // first field. Variants pair with layouts by position, so in "pl,us" with ",dvorak" the first
    // layout has no variant and dvorak belongs to us. A missing variant field or final NUL is
    // accepted, as in the jp106 row, but a property that ends before the layout field is not
    // parsed.
    const struct {
        std::string Property;
        bool Parsed;
        const char *Model, *Layout, *Variant;
    } cases[] = {
        {"evdev\0pc105\0pl,us\0,dvorak\0grp:alt_shift_toggle\0"s, true, "pc105", "pl", ""},
        {"evdev\0pc104\0us\0dvorak\0\0"s, true, "pc104", "us", "dvorak"},
        {"base\0jp106\0jp"s, true, "jp106", "jp", ""},
        {"evdev\0\0de\0\0\0"s, true, "", "de", ""},
        {"evdev\0pc105\0"s, false, "", "", ""},
        {""s, false, "", "", ""},
    };
    for (const auto& c : cases) {
        const auto names = hostinfo::XkbRulesNames(c.Property);
        ASSERT_EQ(names.has_value(), c.Parsed) << c.Model << "/" << c.Layout;
        if (!names) continue;
        EXPECT_EQ(names->Model, c.Model);
        EXPECT_EQ(names->Layout.Layout, c.Layout);
        EXPECT_EQ(names->Layout.Variant, c.Variant);
    }
}

TEST(KeyboardInfo, RulesNamesPropertyFields) {
    const char raw[] = "evdev\0pc105\0pl,us\0,dvorak\0grp:alt_shift_toggle\0";
    // Taking one off the size drops only the NUL that the compiler adds. The one written at the
    // end stays, and it must close the fifth field without opening an empty sixth.
    const std::string value(raw, sizeof raw - 1);
    const auto fields = hostinfo::NulSeparatedFields(value);
    ASSERT_EQ(fields.size(), 5u);
    EXPECT_EQ(fields[2], "pl,us");
    EXPECT_EQ(fields[3], ",dvorak");
    EXPECT_EQ(fields[4], "grp:alt_shift_toggle");
}
