// Text from the command line and from --body-file entering the report's code page through the
// one conversion, the same on both systems.

#include "CommandLineText.h"

#include <gtest/gtest.h>

#include "AnsiCodePage.h"
#include "NamedFolder.h"
#include "ReportFolder.h"

namespace {

TEST(CommandLineText, Utf8ReachesTheCodePageThroughTheOneConversion) {
    const TAnsiCodePageOverride polish(1250);
    struct Case {
        std::string given;
        std::string expected;
        std::u32string unkept;
    };
    // The first string is given, the second is the expected bytes, the third the characters lost
    // on the way. The expected literals are split around "d" because a hexadecimal escape would
    // otherwise take that letter as one more digit.
    const Case cases[] = {
        {"plain ASCII", "plain ASCII", U""},
        {U8(u8"Zażółć gęślą"), "Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9", U""},
        {U8(u8"Łódź 日本"), "\xA3\xF3" "d" "\x9F" " ??", U"\u65E5\u672C"},
        // An emoji is one character, one "?".
        {U8(u8"a😀b"), "a?b", U"\U0001F600"},
        // Bytes that start no UTF-8 sequence are code-page text already, kept as they are.
        {"\xB3\xF3\x64\xBC", "\xB3\xF3\x64\xBC", U""},
        {U8(u8"ł") + "\xB9", "\xB3\xB9", U""},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so the characters compared below come from this conversion
        // alone.
        const TUnkeptCharacters unkept;
        EXPECT_EQ(CodePageTextOf(c.given), c.expected) << c.given;
        EXPECT_EQ(unkept.Characters(), c.unkept) << c.given;
    }
}

TEST(CommandLineText, NoteCountsEveryCharacterAndNamesEachOnce) {
    EXPECT_EQ(UnkeptCharactersNote(U"", 1250), "");
    // U+65E5 stands twice in the text: it counts twice towards the 3 but is listed once, at its
    // first place.
    EXPECT_EQ(UnkeptCharactersNote(U"\u65E5\u672C\u65E5", 1250),
              "3 character(s) of the subject and description are not in code page 1250 and "
              "became \"?\": U+65E5, U+672C");
}

TEST(CommandLineText, CollectStoresPolishSubjectAndBodyAsCodePageReferences) {
    const TAnsiCodePageOverride polish(1250);
    TNamedFolder folder;
    const std::string body = folder.Write("body.txt", U8(u8"Wałbrzych\nnie działa 日\n"));
    const CliResult result =
        RunCommand({"collect", "--domains", "none", "--rid", "ABCDE", "--flags", "none",
                    "--subject", U8(u8"Zażółć"), "--body-file", body});
    EXPECT_EQ(result.code, 0) << result.err;
    // The references carry the code-page byte, not the Unicode number: "ż" is written as BF, its
    // place in 1250, and not as 17C.
    EXPECT_NE(result.out.find("<Subject>Za&#xBF;&#xF3;&#xB3;&#xE6;</Subject>"), std::string::npos)
        << result.out;
    // The file's bare "\n" line ends come out as "\r\n", and the character without a place in 1250
    // as "?".
    EXPECT_NE(result.out.find("<Body>Wa&#xB3;brzych\r\nnie dzia&#xB3;a ?\r\n</Body>"),
              std::string::npos)
        << result.out;
    // Lost characters are only noted on the error stream; the command still ends with 0, as
    // checked above.
    EXPECT_EQ(result.err,
              "orbreport: collect: 1 character(s) of the subject and description are not in "
              "code page 1250 and became \"?\": U+65E5\n");
}

}  // namespace
