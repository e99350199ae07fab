// Text for a console that takes characters: UTF-8 and code-page bytes as their characters, in
// whatever pieces they are written, and the summary table aligned by characters on it.

#include "ConsoleText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>

#include "AnsiCodePage.h"
#include "CheckedOutput.h"
#include "NamedFolder.h"
#include "OrbReportCommands.h"
#include "ReportFolder.h"

namespace {

TEST(ConsoleText, EveryCharacterArrivesWhateverPiecesItIsWrittenIn) {
    const TAnsiCodePageOverride polish(1250);
    // UTF-8 of two, three and four bytes, then a code-page byte (0xB3, "ł") a message quotes.
    const std::string text = U8(u8"Wałbrzych: 報告 😀 ") + "b\xB3\xB9" + "d\n";
    const std::u16string expected = u"Wałbrzych: 報告 😀 błąd\n";
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        TConsoleText console;
        std::u16string shown = console.Take(std::string_view(text).substr(0, cut));
        shown += console.Take(std::string_view(text).substr(cut));
        shown += console.Rest();
        EXPECT_EQ(shown, expected) << "cut at " << cut;
    }
    // A sequence cut short at the very end is shown as code-page characters.
    TConsoleText console;
    std::u16string shown = console.Take("a\xC5");
    shown += console.Rest();
    EXPECT_EQ(shown, u"aĹ");
}

TEST(ConsoleText, TheSummaryTableReachesAConsoleAlignedByCharacters) {
    TNamedFolder folder;
    folder.Write(U8(u8"raport_zażółć.xml"), SystemMadeReport("11111"));
    folder.Write("plain.xml", SystemMadeReport("22222"));
    std::u16string shown;
    {
        TCheckedOutput buffer(std::tmpfile(), [&](std::u16string_view text) {
            shown += text;
            return true;
        });
        std::ostream out(&buffer);
        std::istringstream in;
        std::ostringstream err;
        EXPECT_EQ(RunOrbReport({"summary", folder.Path()}, in, out, err), 0) << err.str();
        out.flush();
        EXPECT_FALSE(buffer.Close());
    }
    // Every line of the table, as characters, has the RID column at the same place.
    std::vector<std::u16string> lines;
    for (std::size_t start = 0, end; (end = shown.find(u'\n', start)) != std::u16string::npos;
         start = end + 1)
        lines.push_back(shown.substr(start, end - start));
    ASSERT_EQ(lines.size(), 3u);
    const std::size_t column = lines[0].find(u"RID");
    ASSERT_NE(column, std::u16string::npos);
    for (std::size_t row = 1; row < lines.size(); ++row) {
        const bool polish = lines[row].find(u"zażółć") != std::u16string::npos;
        EXPECT_EQ(lines[row].substr(column, 5), polish ? u"11111" : u"22222") << row;
    }
}

}  // namespace
