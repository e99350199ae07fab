#include "WineText.h"

#include <gtest/gtest.h>

#include "AnsiCodePage.h"

using namespace WineText;

namespace {

// The Western code page, whatever the locale of the machine running the tests.
class WineTextIn1252 : public ::testing::Test {
    TAnsiCodePageOverride westernEuropean_{1252};
};

}  // namespace

TEST_F(WineTextIn1252, AnsiFromUtf16KeepsLatin1AndMapsTheHighRange) {
    EXPECT_EQ(AnsiFromUtf16(u"abc"), "abc");
    EXPECT_EQ(AnsiFromUtf16(u"\u00e9\u00ff\u00a0"), "\xE9\xFF\xA0");
    EXPECT_EQ(AnsiFromUtf16(u"\u20ac\u201e\u0160\u2122\u0178"), "\x80\x84\x8A\x99\x9F");
    // The five bytes 1252 leaves undefined stand for the code points of the same number.
    EXPECT_EQ(AnsiFromUtf16(u"\u0081\u008d\u008f\u0090\u009d"), "\x81\x8D\x8F\x90\x9D");
}

TEST_F(WineTextIn1252, AnsiFromUtf16GivesAQuestionMarkForWhatTheCodePageLacks) {
    EXPECT_EQ(AnsiFromUtf16(u"a\u4e2db"), "a?b");
    EXPECT_EQ(AnsiFromUtf16(u"\u0080"), "?");          // a C1 control that 1252 shows as euro
    EXPECT_EQ(AnsiFromUtf16(u"x\U0001F600y"), "x?y");  // one character, one question mark
    EXPECT_EQ(AnsiFromUtf16(u"\xD800z"), "?z");        // a lone surrogate
}

TEST_F(WineTextIn1252, Utf16FromAnsiIsTheInverseForEveryByte) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(AnsiFromUtf16(Utf16FromAnsi(all)), all);
    EXPECT_EQ(Utf16FromAnsi("\x80"), u"\u20ac");
}

TEST_F(WineTextIn1252, Utf8FromAnsi) {
    EXPECT_EQ(Utf8FromAnsi("M\xFCller \x80"), "M\xC3\xBCller \xE2\x82\xAC");
}

TEST(WineText, Utf16FromUtf8DecodesAndToleratesBrokenBytes) {
    EXPECT_EQ(Utf16FromUtf8("M\xC3\xBCller"), u"M\u00fcller");
    EXPECT_EQ(Utf16FromUtf8("\xF0\x9F\x98\x80"), u"\U0001F600");
    EXPECT_EQ(Utf16FromUtf8("a\xFC"
                            "b"),
              u"a\u00fcb");                                 // Latin-1 byte: its own value
    EXPECT_EQ(Utf16FromUtf8("\xC3"), u"\u00c3");            // cut short
    EXPECT_EQ(Utf16FromUtf8("\xC0\x80"), u"\u00c0\u0080");  // overlong form
}

TEST(WineText, UpCaseComparesLikeTheRegistry) {
    EXPECT_TRUE(SameTextNoCase(u"Software\\Kestrava", u"SOFTWARE\\kestrava"));
    EXPECT_TRUE(SameTextNoCase(u"M\u00fcller", u"M\u00dcLLER"));
    EXPECT_TRUE(SameTextNoCase(u"\u0142\u00f3d\u017a", u"\u0141\u00d3D\u0179"));  // Polish
    EXPECT_TRUE(SameTextNoCase(u"\u043c\u043e\u0441\u043a\u0432\u0430",
                               u"\u041c\u041e\u0421\u041a\u0412\u0410"));
    EXPECT_FALSE(SameTextNoCase(u"abc", u"abd"));
    EXPECT_FALSE(SameTextNoCase(u"abc", u"ab"));
    EXPECT_EQ(UpCase(u'\u00f7'), u'\u00f7');  // division sign has no case
    EXPECT_EQ(UpCase(u'\u00ff'), u'\u0178');
    EXPECT_EQ(UpCaseText(u"a\u0105"), u"A\u0104");
}

// The same texts in the code pages of other locales: the bytes are those of the code page in use.
TEST(WineText, EveryConversionFollowsTheCodePageInUse) {
    struct Case {
        unsigned codePage;
        std::u16string utf16;
        std::string utf8;
        std::string ansi;
    } const cases[] = {
        // "Łódź" in Central European, Cyrillic and Western code pages.
        {1250, u"\u0141\u00f3d\u017a", "\xC5\x81\xC3\xB3\x64\xC5\xBA", "\xA3\xF3\x64\x9F"},
        {1251, u"\u0141\u00f3d\u017a", "\xC5\x81\xC3\xB3\x64\xC5\xBA", "??d?"},
        {1252, u"\u0141\u00f3d\u017a", "\xC5\x81\xC3\xB3\x64\xC5\xBA", "?\xF3\x64?"},
        // "Москва" in Cyrillic and Central European.
        {1251, u"\u041c\u043e\u0441\u043a\u0432\u0430",
         "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0", "\xCC\xEE\xF1\xEA\xE2\xE0"},
        {1250, u"\u041c\u043e\u0441\u043a\u0432\u0430",
         "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0", "??????"},
        // A character beyond the basic plane is one question mark.
        {1250, u"a\U0001F600", "a\xF0\x9F\x98\x80", "a?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codePage);
        TAnsiCodePageOverride codePage(c.codePage);
        EXPECT_EQ(AnsiFromUtf16(c.utf16), c.ansi);
        EXPECT_EQ(AnsiFromUtf8(c.utf8), c.ansi);
        if (c.ansi.find('?') == std::string::npos) {
            EXPECT_EQ(Utf16FromAnsi(c.ansi), c.utf16);
            EXPECT_EQ(Utf8FromAnsi(c.ansi), c.utf8);
        }
    }
}

TEST(WineText, TheSameByteIsADifferentLetterInEachCodePage) {
    struct Case {
        unsigned codePage;
        std::string utf8;
    } const cases[] = {{1250, "\xC5\x81"}, {1251, "\xD0\x88"}, {1252, "\xC2\xA3"}};
    for (const Case& c : cases) {
        TAnsiCodePageOverride codePage(c.codePage);
        EXPECT_EQ(Utf8FromAnsi("\xA3"), c.utf8) << c.codePage;
    }
}
