/*
 * Tables of inputs and expected results for small text helpers: blank checks, clamped substrings,
 * strict hexadecimal parsing, splitting, replacing, doubling characters and joining paths. The
 * tests share no state and can run in any order. Two ways of counting occur side by side:
 * character positions start at 1, with 0 for nothing found, while indexes into a list of items
 * start at 0, with -1 for nothing found.
 */
#include "KvGenUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Codes from 0 up to the space count as blank, including the zero byte and 0x1F.
TEST(KvGenUtils, IsEmptyStrTreatsControlCharactersAsBlank) {
    const std::vector<std::string> blank = {"", " ", "\t", "\r\n", std::string(1, '\0'), " \x1f "};
    for (const auto& s : blank)
        EXPECT_TRUE(IsEmptyStr(s)) << "text of " << s.size() << " characters";
    // Bytes from 0x80 up are negative where char is signed, so a plain comparison with the space
    // would wrongly take them for blank.
    for (const std::string s : {" x ", "!", "\xa0", "\x80"}) EXPECT_FALSE(IsEmptyStr(s)) << s;
}

// Position 1 is the first character. Position 0, negative positions and those past the end give
// the zero character instead of an error.
TEST(KvGenUtils, CharAtGivesZeroOutsideTheText) {
    EXPECT_EQ(CharAt("ab", 0), '\0');
    EXPECT_EQ(CharAt("ab", -5), '\0');
    EXPECT_EQ(CharAt("ab", 3), '\0');
    EXPECT_EQ(CharAt("", 1), '\0');
    EXPECT_EQ(CharAt("ab", 1), 'a');
    EXPECT_EQ(CharAt("ab", 2), 'b');
}

// Negative counts act like 0, and counts beyond the length give the whole text.
TEST(KvGenUtils, LeftAndRightPartClampTheirCounts) {
    EXPECT_EQ(LeftPart("abc", -1), "");
    EXPECT_EQ(LeftPart("abc", 0), "");
    EXPECT_EQ(LeftPart("abc", 2), "ab");
    EXPECT_EQ(LeftPart("abc", 9), "abc");
    EXPECT_EQ(RightPart("abc", -1), "");
    EXPECT_EQ(RightPart("abc", 0), "");
    EXPECT_EQ(RightPart("abc", 2), "bc");
    EXPECT_EQ(RightPart("abc", 3), "abc");
    EXPECT_EQ(RightPart("abc", 5), "abc");
    EXPECT_EQ(RightPart("", 1), "");
}

TEST(KvGenUtils, HexToIntDefReadsOnlyPlainHexDigitsIn32Bits) {
    struct Case {
        std::string text;
        int32_t expected;
    };
    // The second argument, 7, comes back for anything that is not purely hexadecimal digits,
    // including signs, blanks and prefixes. The limit is on the value and not on the number of
    // digits: "000000001" is accepted with nine digits, while "100000000" needs 33 bits.
    // "FFFFFFFF" fills all 32 bits and reads as -1.
    const std::vector<Case> cases = {
        {"1a", 26},       {"1A", 26},
        {"0", 0},         {"7fffffff", 2147483647},
        {"FFFFFFFF", -1}, {"80000000", INT32_MIN},
        {"000000001", 1}, {"", 7},
        {"1g", 7},        {" 1", 7},
        {"1 ", 7},        {"-1", 7},
        {"+1", 7},        {"0x1", 7},
        {"$1", 7},        {"100000000", 7},
    };
    for (const auto& c : cases) EXPECT_EQ(HexToIntDef(c.text, 7), c.expected) << c.text;
}

TEST(KvGenUtils, SplitAtFirstCutsAtTheFirstSeparator) {
    struct Case {
        std::string s, sep, head, rest;
    };
    // The separator itself is dropped, and later ones stay in the rest. If it is missing or empty,
    // the whole text becomes the head and the rest is empty.
    const std::vector<Case> cases = {
        {"a:b:c", ":", "a", "b:c"}, {"abc", ":", "abc", ""},        {":abc", ":", "", "abc"},
        {"abc:", ":", "abc", ""},   {"a=>b=>c", "=>", "a", "b=>c"}, {"abc", "", "abc", ""},
        {"", ":", "", ""},
    };
    for (const auto& c : cases) {
        std::string s = c.s;
        // The old content shows that head is overwritten even when the result is empty.
        std::string head = "old";
        SplitAtFirst(s, c.sep, head);
        EXPECT_EQ(head, c.head) << c.s;
        EXPECT_EQ(s, c.rest) << c.s;
    }
}

TEST(KvGenUtils, IndexOfContainedSearchesTheItemsInsideTheText) {
    // The search looks for the items inside the text, not the other way round. An empty item never
    // matches.
    EXPECT_EQ(IndexOfContained("fbserver.exe running", {"guard", "fbserver"}), 1);
    EXPECT_EQ(IndexOfContained("x", {"", "y"}), -1);
    EXPECT_EQ(IndexOfContained("abc", {"abcd"}), -1);
    // The order of the list decides, not the place in the text: "c" is item 0 and wins although
    // "a" occurs earlier.
    EXPECT_EQ(IndexOfContained("abc", {"c", "a"}), 0);
    EXPECT_EQ(IndexOfContained("ABC", {"b"}), -1);
    EXPECT_EQ(IndexOfContained("abc", {}), -1);
    EXPECT_TRUE(ContainsAnyOf("fbguard", {"x", "guard"}));
    EXPECT_FALSE(ContainsAnyOf("", {""}));
}

TEST(KvGenUtils, ReplaceCharsNeverRescansTheReplacement) {
    const TCharSet amp = MakeCharSet("&");
    EXPECT_EQ(ReplaceChars("&File", amp, ""), "File");
    EXPECT_EQ(ReplaceChars("&&a&", amp, ""), "a");
    // If the inserted text were searched again, its own '&' characters would be replaced over and
    // over.
    EXPECT_EQ(ReplaceChars("a&b", amp, "&&"), "a&&b");
    EXPECT_EQ(ReplaceChars("a-b_c", MakeCharSet("-_"), " "), "a b c");
    // Codes above 127 must work as members of the set, also where char is signed.
    EXPECT_EQ(ReplaceChars("\xe9t\xe9", MakeCharSet("\xe9"), "e"), "ete");
}

TEST(KvGenUtils, ReplaceParamIsCaseSensitiveAndDoesNotRescan) {
    EXPECT_EQ(ReplaceParam("to: %BugsAddress%", "BugsAddress", "x"), "to: x");
    // Adjacent placeholders each use their own pair of percent signs, so "%A%%A%" becomes "11".
    EXPECT_EQ(ReplaceParam("%A% and %A%%A%", "A", "1"), "1 and 11");
    EXPECT_EQ(ReplaceParam("%bugsaddress%", "BugsAddress", "x"), "%bugsaddress%");
    EXPECT_EQ(ReplaceParam("%A%", "A", "%A%"), "%A%");
    // A percent sign without a matching placeholder stays as it is.
    EXPECT_EQ(ReplaceParam("100% %A", "A", "x"), "100% %A");
}

// The collapsing rule written out step by step: delete at i when a pair starts there.
static std::string UndoubleByDeletion(std::string s, char ch) {
    // After a deletion i still moves on, past the character that was kept, so each pair leaves
    // one: "####" becomes "###" at i = 0 and "##" at i = 1. Writing i + 1 < size() avoids the
    // wrap-around of size() - 1 on empty text.
    for (std::size_t i = 0; i + 1 < s.size(); ++i)
        if (s[i] == ch && s[i + 1] == ch) s.erase(i, 1);
    return s;
}

TEST(KvGenUtils, DoubleAndUndoubleCharAreInverse) {
    EXPECT_EQ(DoubleChar("a#b", '#'), "a##b");
    EXPECT_EQ(DoubleChar("abc", '#'), "abc");
    EXPECT_EQ(UndoubleChar("##", '#'), "#");
    EXPECT_EQ(UndoubleChar("###", '#'), "##");
    EXPECT_EQ(UndoubleChar("####", '#'), "##");

    // Every text up to six characters over a two-letter alphabet.
    for (int length = 0; length <= 6; ++length) {
        // Bit i of the number picks the character at place i, '#' for 1 and 'a' for 0. Lengths 0
        // to 6 together give 127 texts.
        for (int bits = 0; bits < (1 << length); ++bits) {
            std::string s;
            for (int i = 0; i < length; ++i) s += (bits >> i) & 1 ? '#' : 'a';
            EXPECT_EQ(UndoubleChar(DoubleChar(s, '#'), '#'), s) << s;
            EXPECT_EQ(UndoubleChar(s, '#'), UndoubleByDeletion(s, '#')) << s;
        }
    }
}

TEST(KvGenUtils, FindSingleCharSkipsDoubledPairs) {
    struct Case {
        std::string s;
        int start;
        int expected;
    };
    // Pairs are formed from the start position on. In "###" a search from 1 skips the pair at 1
    // and 2 and finds 3, whereas a search from 2 sees only the pair at 2 and 3 and gives 0. A
    // start of 0 acts like 1, and one past the end finds nothing.
    const std::vector<Case> cases = {
        {"a##b#c", 1, 5}, {"####", 1, 0}, {"x#", 1, 2},   {"#", 1, 1},  {"", 1, 0},
        {"###", 1, 3},    {"###", 2, 0},  {"a#b#", 3, 4}, {"a#", 5, 0}, {"#a", 0, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindSingleChar(c.s, '#', c.start), c.expected) << c.s << " from " << c.start;
}

TEST(KvGenUtils, JoinPathTrimsDirAndAddsOneSeparator) {
    struct Case {
        std::string dir, name;
        char sep;
        std::string expected;
    };
    // A zero character as separator selects the backslash. Only the folder is trimmed: the name
    // keeps its blanks and a leading backslash, which can leave two in a row. With '/' as
    // separator a trailing backslash is an ordinary character, so a slash is still added. An empty
    // folder or an empty name adds no separator.
    const std::vector<Case> cases = {
        {"  C:\\dir  ", "file", '\0', "C:\\dir\\file"},
        {"C:\\dir\\", "file", '\0', "C:\\dir\\file"},
        {"", "file", '\0', "file"},
        {"   ", "file", '\0', "file"},
        {"C:\\dir", "", '\0', "C:\\dir"},
        {" C:\\dir ", "", '\0', "C:\\dir"},
        {"C:\\x\\", "\\y", '\0', "C:\\x\\\\y"},
        {"/opt/orb", " a b", '/', "/opt/orb/ a b"},
        {"/opt/orb/", "a", '/', "/opt/orb/a"},
        {"/opt/orb\\", "a", '/', "/opt/orb\\/a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JoinPath(c.dir, c.name, c.sep), c.expected) << c.dir << " + " << c.name;
}

TEST(KvGenUtils, MinMaxAndChooseValue) {
    EXPECT_EQ(MinOf(2, 5), 2);
    EXPECT_EQ(MinOf(5, 2), 2);
    EXPECT_EQ(MaxOf(2, 5), 5);
    EXPECT_EQ(MaxOf(5, 2), 5);
    EXPECT_EQ(MaxOf(-3, -3), -3);
    EXPECT_EQ(ChooseValue(true, 1, 0), 1);
    EXPECT_EQ(ChooseValue(false, 1, 0), 0);
    // The explicit type makes EXPECT_EQ compare texts and not the addresses of literals.
    EXPECT_EQ(ChooseValue<std::string>(false, "a", "b"), "b");
}
