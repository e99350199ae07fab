/*
 * Checks the html command, which turns one report into a page, and the text helpers for HTML, CSV
 * and UTF-8. A report stuffed with markup goes through the whole command, and the page is then
 * searched both for elements that don't belong and for the escaped forms that do. The helper tests
 * below pin the same escaping down to single bytes.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "AnsiCodePage.h"
#include "ReportFolder.h"
#include "TextForms.h"

namespace {

// The elements the page is made of; any other would have come from a report's text.
const std::set<std::string> kPageElements = {"!DOCTYPE", "html", "head", "meta",  "title", "style",
                                             "body",     "h1",   "h2",   "table", "tr",    "th",
                                             "td",       "p",    "pre",  "span",  "a"};

// Accepts a page only if it is printable ASCII plus line feeds and tabs, uses no element outside
// kPageElements, has no links and carries the content policy. The loop variable is unsigned so
// that bytes above 127 don't turn negative in the comparison.
void ExpectOnlyPageMarkup(const std::string& html) {
    for (unsigned char c : html)
        EXPECT_TRUE(c == '\n' || c == '\t' || (c >= 32 && c < 127)) << "byte " << int(c);
    // Matches opening and closing tags and captures the name; the "!" lets the DOCTYPE through to
    // the set. Escaped text starts with "&lt;" and so is never taken for a tag.
    static const std::regex tag("</?([!A-Za-z][A-Za-z0-9]*)");
    for (std::sregex_iterator it(html.begin(), html.end(), tag), end; it != end; ++it)
        EXPECT_TRUE(kPageElements.count((*it)[1].str())) << "element " << (*it)[0].str();
    EXPECT_EQ(html.find("href=\""), std::string::npos);
    EXPECT_NE(html.find("Content-Security-Policy\" content=\"default-src 'none'"),
              std::string::npos);
}

std::string HostileReport() {
    // Puts markup in every free text: title, description, domain name, key and value. It adds
    // bytes above 127, a control character, an item without "=" and a domain without items.
    return ReportDocument(
        "0BAD0", "<script>alert(1)</script> \"q\" 'a' & \xE9",
        "<img src=x onerror=alert(1)>\r\nline 2 & more\r\n", fdtCriticalError,
        BugFlag(bfMultimachine),
        {{"<b>Dom</b>", {"Key<i>=<a href=\"http://x\">v</a> \xFF", "NoEquals<br>", "Ctl=\x01"}},
         {"Empty", {}}});
}

TEST(HtmlPage, HostileTextsComeOutEscapedAndNothingElse) {
    TAnsiCodePageOverride codePage(1252);
    TempFolder folder;
    const std::string file = folder.Write("hostile.xml", HostileReport());
    const CliResult r = RunCommand({"html", file});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string& html = r.out;
    ExpectOnlyPageMarkup(html);
    // In code page 1252 the bytes E9 and FF are the characters of the same numbers, hence &#xE9;
    // and &#xFF;. The control character has no valid form in HTML and becomes &#xFFFD;. An item
    // without "=" is all key with an empty value.
    const char* const escaped[] = {
        "<h1>&lt;script&gt;alert(1)&lt;/script&gt; &quot;q&quot; &#39;a&#39; &amp; &#xE9;</h1>",
        "<title>Report 0BAD0: &lt;script&gt;",
        "<pre>&lt;img src=x onerror=alert(1)&gt;\nline 2 &amp; more\n</pre>",
        "<h2>&lt;b&gt;Dom&lt;/b&gt;</h2>",
        "<td>Key&lt;i&gt;</td><td>&lt;a href=&quot;http://x&quot;&gt;v&lt;/a&gt; &#xFF;</td>",
        "<td>NoEquals&lt;br&gt;</td><td></td>",
        "<td>Ctl</td><td>&#xFFFD;</td>",
        "<tr><th>Type</th><td>fdtCriticalError</td></tr>",
        "<tr><th>Flags</th><td>bfMultimachine</td></tr>",
        "<h2>Empty</h2>\n<p class=\"empty\">No items.</p>",
    };
    for (const char* part : escaped) EXPECT_NE(html.find(part), std::string::npos) << part;
    // Domains in document order, after the description.
    EXPECT_LT(html.find("<h2>Description"), html.find("<h2>&lt;b&gt;Dom"));
    EXPECT_LT(html.find("<h2>&lt;b&gt;Dom"), html.find("<h2>Empty"));
}

TEST(HtmlPage, OutputFileAndErrors) {
    TempFolder folder;
    const std::string good = folder.Write("good.xml", SystemMadeReport());
    const std::string bad = folder.Write("bad.xml", "<FeedbackReport><RID>1</RID");
    const CliResult printed = RunCommand({"html", good});
    ASSERT_EQ(printed.code, 0);
    EXPECT_NE(printed.out.find("<h1>Print preview freezes</h1>"), std::string::npos);

    // Code 1 means that the report itself can't be loaded, 2 that the arguments or a file are at
    // fault. An empty errPart is found in any text, so the first row checks the code alone.
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string errPart;
    } cases[] = {
        {{"html", good, "-o", folder / "out.html"}, 0, ""},
        {{"html", bad}, 1, "Unfinished end tag"},
        {{"html", folder / "missing.xml"}, 2, "cannot read the file ("},
        {{"html"}, 2, "no FILE"},
        {{"html", good, bad}, 2, "one FILE"},
        {{"html", good, "-o"}, 2, "needs a file name"},
        {{"html", good, "-o", folder / "no/such/folder.html"}, 2, "cannot write the file"},
        {{"html", "--bogus", good}, 2, "unknown option"},
    };
    for (const auto& c : cases) {
        const CliResult r = RunCommand(c.args);
        SCOPED_TRACE(c.args.size() > 1 ? c.args[1] : "");
        EXPECT_EQ(r.code, c.code);
        EXPECT_NE(r.err.find(c.errPart), std::string::npos) << r.err;
        // A failed run must print nothing, so a caller never gets half a page.
        if (c.code != 0) {
            EXPECT_EQ(r.out, "");
        }
    }
    // The first row above wrote this file, so the check has to follow the loop. With -o the page
    // must be the same as the printed one.
    EXPECT_EQ(ReadWholeFile(folder / "out.html"), printed.out);
}

TEST(TextForms, HtmlEscapesEveryCharacterThatIsNotPlainAscii) {
    struct Case {
        std::string utf8;
        std::string html;
    } cases[] = {
        {"a&b<c>d\"e'f", "a&amp;b&lt;c&gt;d&quot;e&#39;f"},
        {"one\r\ntwo\rthree\nfour\tfive", "one\ntwo\nthree\nfour\tfive"},
        {"\x01\x7F\xC2\x85", "&#xFFFD;&#xFFFD;&#xFFFD;"},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "&#xE9;&#x20AC;&#x1F600;"},
        // Bytes that are no UTF-8: a lone lead, a cut sequence, an overlong form, a surrogate.
        {"\xC3", "&#xFFFD;"},
        {"\xE2\x82", "&#xFFFD;&#xFFFD;"},
        {"\xC0\xAF", "&#xFFFD;&#xFFFD;"},
        {"\xED\xA0\x80x", "&#xFFFD;&#xFFFD;&#xFFFD;x"},
    };
    for (const auto& c : cases) EXPECT_EQ(HtmlOfUtf8(c.utf8), c.html) << c.utf8;
}

TEST(TextForms, CsvQuotesOnlyWhatNeedsIt) {
    struct Case {
        std::string text;
        std::string field;
    } cases[] = {
        {"", ""},
        {"plain text", "plain text"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {"lf\nonly", "\"lf\nonly\""},
        {" lead", "\" lead\""},
        {"trail ", "\"trail \""},
    };
    for (const auto& c : cases) EXPECT_EQ(CsvField(c.text), c.field) << c.text;
}

TEST(TextForms, TruncationCountsCharactersNotBytes) {
    // Four characters fit the limit of 4 although they take 8 bytes. With five, three are kept and
    // "~" takes the fourth place, so the mark counts towards the limit.
    EXPECT_EQ(Utf8Truncated("\u00E9\u00E9\u00E9\u00E9", 4), "\u00E9\u00E9\u00E9\u00E9");
    EXPECT_EQ(Utf8Truncated("\u00E9\u00E9\u00E9\u00E9\u00E9", 4), "\u00E9\u00E9\u00E9~");
    // The characters take 1, 2, 3 and 4 bytes, ten in all, but count as four.
    EXPECT_EQ(Utf8Length("a\u00E9\u20AC\U0001F600"), 4u);
}

}  // namespace
