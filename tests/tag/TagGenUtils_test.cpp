/*
 * Checks small string helpers against tables of inputs and results, with empty strings and
 * out-of-range arguments among them. Indexes count from 1, and a search result of 0 means not
 * found. Positions and counts out of range give defaults or clamped results, while HexToInt throws
 * on text that it cannot convert.
 */
#include "TagGenUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RtlErrors.h"

using namespace std::string_literals;

namespace {

TEST(TagGenUtils, ExtractTokenSplitsAtFirstSeparator) {
    struct Case {
        std::string input, sep, token, rest;
    };
    const std::vector<Case> cases = {
        {"a,b,c", ",", "a", "b,c"},
        {",x", ",", "", "x"},
        {"x,", ",", "x", ""},
        {"abc", ",", "abc", ""},
        {"", ",", "", ""},
        {"a::b::c", "::", "a", "b::c"},
        {"a:b", "::", "a:b", ""},
        {"a,b", "", "a,b", ""},
    };
    for (const Case& c : cases) {
        std::string s = c.input;
        std::string token = "old";
        // The string is cut in place: token and separator leave it and the rest stays. If the
        // separator is empty or not found, the whole string becomes the token and nothing is left.
        taglib::ExtractToken(s, c.sep, token);
        EXPECT_EQ(token, c.token) << c.input;
        EXPECT_EQ(s, c.rest) << c.input;
    }
}

TEST(TagGenUtils, CharAtAndFirstCharGiveDefaultsOutsideTheString) {
    const std::string s = "abc";
    EXPECT_EQ(taglib::CharAt(s, 1), 'a');
    EXPECT_EQ(taglib::CharAt(s, 3), 'c');
    EXPECT_EQ(taglib::CharAt(s, 0), '\0');
    EXPECT_EQ(taglib::CharAt(s, -5), '\0');
    EXPECT_EQ(taglib::CharAt(s, 4), '\0');
    EXPECT_EQ(taglib::FirstChar(s, '?'), 'a');
    EXPECT_EQ(taglib::FirstChar("", '?'), '?');
    EXPECT_TRUE(taglib::IsDigit('0'));
    EXPECT_TRUE(taglib::IsDigit('9'));
    EXPECT_FALSE(taglib::IsDigit('a'));
    // A byte above 127 is negative where char is signed, and must still not pass as a digit.
    EXPECT_FALSE(taglib::IsDigit('\xB9'));
}

TEST(TagGenUtils, IsBlankTreatsCodesUpToSpaceAsBlank) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", true},
        {" \t\r\n", true},
        {"\0\x01 \x1F"s, true},
        {" a ", false},
        {"\x21", false},
        {"\xA0", false},  // bytes above 127 are characters, not blanks
        {" \xE9 ", false},
    };
    for (const auto& [text, blank] : cases) {
        // Both overloads must agree. The pointer form is given the size, so a NUL counts as a
        // blank and not as the end.
        EXPECT_EQ(taglib::IsBlank(text), blank) << text;
        EXPECT_EQ(taglib::IsBlank(text.data(), text.size()), blank) << text;
    }
}

TEST(TagGenUtils, PosFromFindsFirstOccurrenceAtOrAfterFrom) {
    struct Case {
        std::string sub, s;
        int64_t from, expected;
    };
    const std::vector<Case> cases = {
        {"b", "abcabc", 1, 2},  {"b", "abcabc", 2, 2},  {"b", "abcabc", 3, 5}, {"b", "abcabc", 6, 0},
        {"b", "abcabc", 0, 2},  {"b", "abcabc", -3, 2}, {"b", "abcabc", 99, 0}, {"", "abc", 1, 0},
        {"bc", "abcabc", 3, 5}, {"abcd", "abc", 1, 0},  {"c", "abc", 3, 3},
    };
    // A start below 1 searches from the first character. In "abcabc", "b" stands at 2 and 5, so a
    // start at 3 gives 5 and a start at 6 gives 0.
    for (const Case& c : cases)
        EXPECT_EQ(taglib::PosFrom(c.sub, c.s, c.from), c.expected) << c.sub << " in " << c.s << " from " << c.from;
}

TEST(TagGenUtils, SubstringHelpersClampTheirCounts) {
    EXPECT_EQ(taglib::CopyAfter("abcde", 2), "cde");
    EXPECT_EQ(taglib::CopyAfter("abcde", 0), "abcde");
    EXPECT_EQ(taglib::CopyAfter("abcde", -1), "abcde");
    EXPECT_EQ(taglib::CopyAfter("abcde", 5), "");
    EXPECT_EQ(taglib::CopyAfter("abcde", 9), "");
    EXPECT_EQ(taglib::LeftStr("abcde", 2), "ab");
    EXPECT_EQ(taglib::LeftStr("abcde", 9), "abcde");
    EXPECT_EQ(taglib::LeftStr("abcde", -1), "");
    EXPECT_EQ(taglib::RightStr("abcde", 2), "de");
    EXPECT_EQ(taglib::RightStr("abcde", 9), "abcde");
    EXPECT_EQ(taglib::RightStr("abcde", 0), "");
    EXPECT_EQ(taglib::MinInt(-3, 2), -3);
}

TEST(TagGenUtils, HexToIntReadsUpToThirtyTwoBits) {
    const std::vector<std::pair<std::string, int32_t>> cases = {
        {"0", 0}, {"9", 9}, {"ff", 255}, {"FF", 255}, {"e9", 233}, {"0041", 65},
        {"7FFFFFFF", 2147483647}, {"FFFFFFFF", -1}, {"00000000FF", 255},
    };
    // Eight digits fill all 32 bits, so FFFFFFFF comes back as -1. The limit is on the value: ten
    // digits pass if the leading ones are zeros.
    for (const auto& [text, value] : cases) EXPECT_EQ(taglib::HexToInt(text), value) << text;
}

TEST(TagGenUtils, HexToIntRejectsEverythingButHexDigits) {
    // Signs, prefixes and blanks are refused, and so is a trailing NUL. 100000000 would need a
    // 33rd bit.
    const std::vector<std::string> texts = {"", "g", "1 ", " 1", "-1", "+1", "$10", "0x10", "100000000", "1\0"s};
    for (const std::string& text : texts)
        EXPECT_THROW(taglib::HexToInt(text), EConvertError) << text;
}

TEST(TagGenUtils, LineBreakLengthCountsPairsOfDifferentBreakCharacters) {
    struct Case {
        std::string s;
        int64_t i;
        int expected;
    };
    const std::vector<Case> cases = {
        {"a\r\nb", 1, 0}, {"a\r\nb", 2, 2}, {"a\r\nb", 3, 1}, {"a\n\rb", 2, 2}, {"a\r\rb", 2, 1},
        {"a\n\nb", 2, 1}, {"a\r", 2, 1},     {"a\n", 2, 1},   {"a", 5, 0},      {"\r\n", 0, 0},
    };
    // At the LF of a CR LF pair the answer is 1, because what stands before the index does not
    // matter.
    for (const Case& c : cases) EXPECT_EQ(taglib::LineBreakLength(c.s, c.i), c.expected) << c.i;
}

TEST(TagGenUtils, SplitLinesBreaksAtEveryLineEndForm) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
        {"a\n\rb", {"a", "", "b"}},
        {"\r\n\r\n", {"", ""}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = {"stale"};
        // Old content of the vector is dropped. Only CR LF is a pair here, so LF CR leaves an
        // empty line in between, although LineBreakLength counts it as one break. A break at the
        // very end adds no further line.
        taglib::SplitLines(c.text, lines);
        EXPECT_EQ(lines, c.lines);
    }
}

}  // namespace
