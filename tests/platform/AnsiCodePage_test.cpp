/*
 * Checks the conversions between single-byte Windows text and UTF-16, and the choice of the code
 * page behind them. The table tests pass a code page explicitly and go both ways, from bytes to
 * UTF-16 and back. The override test leaves it out, so the conversion uses the code page in force,
 * which an override changes for the length of its scope.
 */
#include "AnsiCodePage.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

constexpr unsigned kTabledCodePages[] = {1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258};

std::string EveryByte() {
    std::string all;
    // The counter is an int because an unsigned char would wrap to 0 before reaching 256.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    return all;
}

}  // namespace

// The language picks the page regardless of letter case, and the character set after the dot does
// not count: ru_RU.KOI8-R gives 1251. A modifier can matter, as sr_RS gives 1251 but sr_RS@latin
// 1250. Names without a listed language give 1252.
TEST(AnsiCodePage, TheLocaleChoosesTheCodePageAsWineDoes) {
    struct Case {
        const char* locale;
        unsigned codePage;
    } const cases[] = {
        {"pl_PL.UTF-8", 1250},
        {"cs_CZ", 1250},
        {"sk_SK.UTF-8", 1250},
        {"hu_HU", 1250},
        {"sl_SI", 1250},
        {"hr_HR.UTF-8", 1250},
        {"ro_RO", 1250},
        {"PL_pl", 1250},
        {"sr_RS@latin", 1250},
        {"ru_RU.KOI8-R", 1251},
        {"uk_UA.UTF-8", 1251},
        {"bg_BG", 1251},
        {"be_BY", 1251},
        {"sr_RS", 1251},
        {"mk_MK", 1251},
        {"el_GR.UTF-8", 1253},
        {"tr_TR", 1254},
        {"az_AZ", 1254},
        {"he_IL", 1255},
        {"iw_IL", 1255},
        {"ar_EG.UTF-8", 1256},
        {"fa_IR", 1256},
        {"ur_PK", 1256},
        {"et_EE", 1257},
        {"lv_LV", 1257},
        {"lt_LT.UTF-8", 1257},
        {"vi_VN", 1258},
        {"pl", 1250},
        {"en_US.UTF-8", 1252},
        {"de_DE@euro", 1252},
        // Languages whose codes begin like a listed one are not that language.
        {"ps_AF", 1252},
        {"uz_UZ", 1252},
        {"ast_ES", 1252},
        {"C", 1252},
        {"C.UTF-8", 1252},
        {"POSIX", 1252},
        {"", 1252},
    };
    for (const Case& c : cases) EXPECT_EQ(AnsiCodePageOfLocale(c.locale), c.codePage) << c.locale;
}

TEST(AnsiCodePage, OnlyTheNineSingleByteCodePagesHaveTablesOfOurs) {
    for (unsigned codePage : kTabledCodePages) EXPECT_TRUE(HasAnsiCodePageTable(codePage));
    // 1249 and 1259 lie just outside the tabled range, 932 is a double-byte page and 65001 is
    // UTF-8.
    for (unsigned codePage : {0u, 437u, 932u, 1249u, 1259u, 65001u})
        EXPECT_FALSE(HasAnsiCodePageTable(codePage)) << codePage;
}

TEST(AnsiCodePage, EveryByteOfEveryTableSurvivesTheRoundTripAsItsOwnCharacter) {
    const std::string all = EveryByte();
    for (unsigned codePage : kTabledCodePages) {
        const std::u16string wide = AnsiToUtf16(all, codePage);
        ASSERT_EQ(wide.size(), 256u) << codePage;
        // 256 different characters mean that no two bytes share one; otherwise the way back could
        // not restore them. The next check compares the lower half with that of 1252, so the pages
        // must agree on the first 128 bytes.
        EXPECT_EQ(std::set<char16_t>(wide.begin(), wide.end()).size(), 256u) << codePage;
        EXPECT_EQ(wide.substr(0, 128), AnsiToUtf16(all.substr(0, 128), 1252)) << codePage;
        EXPECT_EQ(Utf16ToAnsi(wide, codePage), all) << codePage;
    }
}

TEST(AnsiCodePage, BytesDecodeToTheLettersOfTheirCodePage) {
    struct Case {
        unsigned codePage;
        unsigned char byte;
        char16_t ch;
    } const cases[] = {
        {1250, 0xA3, u'\u0141'},
        {1250, 0xB9, u'\u0105'},
        {1250, 0xEA, u'\u0119'},
        {1251, 0xC0, u'\u0410'},
        {1251, 0xFF, u'\u044F'},
        {1252, 0x80, u'\u20AC'},
        {1252, 0xE9, u'\u00E9'},
        {1253, 0xC1, u'\u0391'},
        {1254, 0xD0, u'\u011E'},
        {1255, 0xE0, u'\u05D0'},
        {1256, 0xC7, u'\u0627'},
        {1257, 0xC0, u'\u0104'},
        {1258, 0xF0, u'\u0111'},
        // Bytes a code page leaves undefined stand for the code point of the same value.
        {1252, 0x81, u'\u0081'},
        {1250, 0x98, u'\u0098'},
        {1253, 0xAA, u'\u00AA'},
        {1255, 0xFF, u'\u00FF'},
    };
    for (const Case& c : cases) {
        const std::string byte(1, static_cast<char>(c.byte));
        EXPECT_EQ(AnsiToUtf16(byte, c.codePage), std::u16string(1, c.ch))
            << c.codePage << " " << int(c.byte);
        EXPECT_EQ(Utf16ToAnsi(std::u16string(1, c.ch), c.codePage), byte)
            << c.codePage << " " << int(c.byte);
    }
}

// Marks are counted by character and not by UTF-16 unit: U+1F600 is a surrogate pair but gives
// one, and an unpaired surrogate gives one of its own. U+0080 has no byte in 1252 because 0x80 is
// already the euro sign there.
TEST(AnsiCodePage, CharactersTheCodePageLacksBecomeQuestionMarks) {
    struct Case {
        unsigned codePage;
        std::u16string text;
        std::string expected;
    } const cases[] = {
        {1252, u"\u017B\u00F3\u0142w", "?\xF3?w"},  // Polish letters outside 1252
        {1250, u"\u017B\u00F3\u0142w", "\xAF\xF3\xB3w"},
        {1250, u"\u0416\u00E9", "?\xE9"},  // Cyrillic and a French letter
        {1251, u"\u0416\u00E9", "\xC6?"},
        {1252, u"\u0080", "?"},           // the C1 control that 1252 shows as euro
        {1257, u"x\U0001F600y", "x?y"},   // one character, one question mark
        {1253, u"\xD800z\xDC00", "?z?"},  // lone surrogates
        {1256, u"plain ASCII", "plain ASCII"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf16ToAnsi(c.text, c.codePage), c.expected) << c.codePage;
}

TEST(AnsiCodePage, TheOverrideDecidesTheConversionsWithoutACodePageAndNests) {
    const unsigned system = AnsiCodePage();
    // Without an override the two functions must agree. The value is kept to check the return to
    // it at the end.
    EXPECT_EQ(system, SystemAnsiCodePage());
    {
        TAnsiCodePageOverride polish(1250);
        EXPECT_EQ(AnsiCodePage(), 1250u);
        EXPECT_EQ(AnsiToUtf16("\xAF\xF3\xB3w"), u"\u017B\u00F3\u0142w");
        EXPECT_EQ(Utf16ToAnsi(u"\u017B\u00F3\u0142w"), "\xAF\xF3\xB3w");
        {
            TAnsiCodePageOverride russian(1251);
            EXPECT_EQ(AnsiToUtf16("\xC0"), u"\u0410");
        }
        // The inner scope must put back 1250, the page it found, and not the system's.
        EXPECT_EQ(AnsiCodePage(), 1250u);
    }
    EXPECT_EQ(AnsiCodePage(), system);
}
