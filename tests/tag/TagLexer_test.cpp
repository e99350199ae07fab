/*
 * Checks a tag lexer over in-memory text: the tokens it cuts, the errors it reports, and how
 * tokens and characters are pushed back and read again. Many tests go through LexerFixture, which
 * joins a stream to a lexer and either records errors or lets them be raised, while CurrentToken
 * copies the lexer's node into a value that compares whole. A stream has to be set before tokens
 * are asked for, as a lexer without one answers as if at the end of input. The closing test drives
 * two lexers in step over random text, one on the string stream and one through the general stream
 * interface, and expects no difference.
 */
#include "TagLexer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "TagErrors.h"

using namespace std::string_literals;

namespace {

// A copy of a node that owns its strings, so it stays valid while the lexer moves on. The length
// counts the text between the delimiters and the total length includes them: "</x>" gives 1 and 4.
struct Token {
    TTagTokenKind kind = ttNone;
    std::string name;
    std::string text;
    int32_t length = 0;
    int32_t totalLength = 0;
    bool operator==(const Token&) const = default;
};

// Lets a failed comparison print the token's fields in a readable form.
std::ostream& operator<<(std::ostream& os, const Token& t) {
    return os << "{" << t.kind << " '" << t.name << "' '" << t.text << "' " << t.length << " " << t.totalLength << "}";
}

// Valid and PushedBack are left out, so tests that depend on them have to check the node itself.
Token CurrentToken(TTagLexer& lexer) {
    const TTagLexNode& node = lexer.Node();
    return {node.Kind, std::string(node.Name), std::string(node.Text), node.Length, node.TotalLength};
}

// What the lexer holds about an error at the moment its handler runs, copied because a later error
// replaces it.
struct LexError {
    int32_t code;
    std::string message;
    std::string context;
    bool operator==(const LexError&) const = default;
};

std::ostream& operator<<(std::ostream& os, const LexError& e) {
    return os << "{" << e.code << " " << e.message << " " << e.context << "}";
}

// A lexer over a string that records lexical errors instead of raising them.
class LexerFixture {
public:
    // With handleErrors false no handler is set, and a lexical error is raised as ETagError. The
    // handler captures this fixture, so a copied fixture would go on recording into the original.
    explicit LexerFixture(const std::string& text, bool handleErrors = true) {
        stream.SetText(text);
        lexer.SetStream(&stream);
        if (handleErrors)
            lexer.OnError = [this](TTagLexer& sender) {
                errors.push_back({sender.ErrorCode(), sender.ErrorMessage(), sender.ErrorContext()});
            };
    }

    // Valid tokens up to the end of the input.
    std::vector<Token> ValidTokens() {
        std::vector<Token> tokens;
        // NextToken also answers false after some handled errors, so the loop goes on while the
        // stream still has characters. The guard stops a lexer that makes no progress from hanging
        // the test.
        for (int guard = 0; guard < 10000 && (lexer.NextToken() || stream.RemainingCount() > 0); ++guard)
            if (lexer.Node().Valid) tokens.push_back(CurrentToken(lexer));
        return tokens;
    }

    // Declared before the lexer, and so destroyed after it, because the lexer is given a pointer
    // to it.
    TTagStrStream stream{0};
    TTagLexer lexer;
    std::vector<LexError> errors;
};

// Reads just one token and leaves the rest of the text alone. With no handler set, an unexpected
// lexical error surfaces as an exception.
Token FirstToken(const std::string& text) {
    LexerFixture f(text, false);
    EXPECT_TRUE(f.lexer.NextToken()) << text;
    EXPECT_TRUE(f.lexer.Node().Valid) << text;
    return CurrentToken(f.lexer);
}

// Reads an in-memory text through the general stream interface, one call per character.
class OneByOneStream : public TTagStream {
public:
    // The string stream is wrapped rather than inherited from, so the lexer sees only a TTagStream
    // and cannot use what TTagStrStream offers beyond that interface.
    explicit OneByOneStream(const std::string& text) { inner_.SetText(text); }
    char ReadChar() override { return inner_.ReadChar(); }
    int32_t ReadStr(std::string& s, int32_t count) override { return inner_.ReadStr(s, count); }
    // Writes are dropped, as this stream only serves as a source. Characters pushed back are kept
    // on the stack of the lexer's reader.
    void WriteChar(char) override {}
    void WriteStr(const std::string&, int32_t) override {}
    void GetPositionText(std::string& s) override { inner_.GetPositionText(s); }

private:
    TTagStrStream inner_{0};
};

// ---- Tokens ----

TEST(TagLexer, SplitsTextAndTagsIntoTokens) {
    LexerFixture f("ab<x>cd</x>");
    EXPECT_EQ(f.ValidTokens(), (std::vector<Token>{
                                   {ttText, "", "ab", 2, 2},
                                   {ttStartTag, "x", "x", 1, 3},
                                   {ttText, "", "cd", 2, 2},
                                   {ttEndTag, "x", "x", 1, 4},
                               }));
    EXPECT_TRUE(f.errors.empty());
}

TEST(TagLexer, ReadsEveryKindOfToken) {
    const std::string decl = "xml version=\"1.0\" encoding=\"US-ASCII\"";
    const std::vector<std::pair<std::string, Token>> cases = {
        {"<x>", {ttStartTag, "x", "x", 1, 3}},
        {"<x a=\"1\" b='2'>", {ttStartTag, "x", "x a=\"1\" b='2'", 13, 15}},
        {"<a:b-c.d_9>", {ttStartTag, "a:b-c.d_9", "a:b-c.d_9", 9, 11}},
        {"<_x>", {ttStartTag, "_x", "_x", 2, 4}},
        {"<:x>", {ttStartTag, ":x", ":x", 2, 4}},
        {"<x a='>'>", {ttStartTag, "x", "x a='", 5, 7}},
        {"<x a=\xE9>", {ttStartTag, "x", "x a=\xE9", 5, 7}},
        {"<x/>", {ttEmptyTag, "x", "x", 1, 4}},
        {"<x />", {ttEmptyTag, "x", "x ", 2, 5}},
        {"<x a=\"/\"/>", {ttEmptyTag, "x", "x a=\"/\"", 7, 10}},
        {"</x>", {ttEndTag, "x", "x", 1, 4}},
        {"</x >", {ttEndTag, "x", "x ", 2, 5}},
        {"<?" + decl + "?>", {ttProcessingInstruction, "xml", decl, 37, 41}},
        {"<?x a?b>c?>", {ttProcessingInstruction, "x", "x a?b>c", 7, 11}},
        {"<?x?" "?>", {ttProcessingInstruction, "x", "x?", 2, 6}},
        {"<!DOCTYPE r>", {ttSystemTag, "DOCTYPE", "DOCTYPE r", 9, 12}},
        {"<!1x>", {ttSystemTag, "1x", "1x", 2, 5}},
        {"<!-- note -->", {ttComment, "", " note ", 6, 13}},
        {"<!---->", {ttComment, "", "", 0, 7}},
        {"<!-- a-b -c- -->", {ttComment, "", " a-b -c- ", 9, 16}},
        {"<!--<x>-->", {ttComment, "", "<x>", 3, 10}},
        {"a\xE9\r\n\t b>c", {ttText, "", "a\xE9\r\n\t b>c", 9, 9}},
        {"&amp;&#xE9;", {ttText, "", "&amp;&#xE9;", 11, 11}},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(FirstToken(input), expected) << input;
}

TEST(TagLexer, CommentTokenForgetsThePreviousName) {
    // The start tag comes first to leave a name in the node, which the nameless comment then has
    // to clear.
    LexerFixture f("<a><!--c-->");
    f.lexer.NextToken();
    f.lexer.NextToken();
    EXPECT_EQ(f.lexer.Node().Kind, ttComment);
    EXPECT_EQ(f.lexer.Node().Name, "");
}

TEST(TagLexer, TextRunsUpToTheNextTagInOnePiece) {
    // Long enough that a run would show up as several tokens if it were cut at some buffer size.
    // The tag's length is 5 for "x y='", 300000 for the value and 1 for the closing quote, which
    // makes 300006.
    const std::string big(300000, 'q');
    LexerFixture f(big + "<x y='" + big + "'>" + big);
    const std::vector<Token> tokens = f.ValidTokens();
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[0].text, big);
    EXPECT_EQ(tokens[1].kind, ttStartTag);
    EXPECT_EQ(tokens[1].length, 300006);
    EXPECT_EQ(tokens[2].text, big);
}

TEST(TagLexer, NulEndsTheRunInWhichItIsRead) {
    // A NUL is consumed like a character but ends the text or tag being read.
    struct Case {
        // The inputs carry the s suffix because a plain literal turned into a string would stop at
        // its first NUL.
        std::string input;
        std::vector<Token> tokens;
        std::vector<int32_t> errorCodes;
    };
    // The NUL is not counted in any length: "ab\0cd" gives two texts of 2. Inside a tag, comment
    // or instruction it leaves the token unfinished, and what follows is read as text, so "<x
    // a\0>b" reports 15 and goes on with ">b". Right after the tag's name it does no harm.
    const std::vector<Case> cases = {
        {"ab\0cd"s, {{ttText, "", "ab", 2, 2}, {ttText, "", "cd", 2, 2}}, {}},
        {"\0<x>"s, {{ttStartTag, "x", "x", 1, 3}}, {}},
        {"<x\0>"s, {{ttStartTag, "x", "x", 1, 3}}, {}},  // read right after the name
        {"<x a\0>b"s, {{ttText, "", ">b", 2, 2}}, {15}},
        {"<!-- a\0 -->x"s, {{ttText, "", " -->x", 5, 5}}, {12}},
        {"<?p \0?>"s, {{ttText, "", "?>", 2, 2}}, {11}},
    };
    for (const Case& c : cases) {
        LexerFixture f(c.input);
        // Invalid tokens are left out here, so an unfinished tag shows only through its error
        // code.
        EXPECT_EQ(f.ValidTokens(), c.tokens);
        std::vector<int32_t> codes;
        for (const LexError& e : f.errors) codes.push_back(e.code);
        EXPECT_EQ(codes, c.errorCodes);
    }
}

TEST(TagLexer, EndOfInputGivesFalseEveryTime) {
    LexerFixture f("<a>");
    EXPECT_TRUE(f.lexer.NextToken());
    // Asked repeatedly, since the end must be a stable state that also clears the last token's
    // kind.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(f.lexer.NextToken());
        EXPECT_EQ(f.lexer.TokenKind(), ttNone);
        EXPECT_EQ(f.lexer.Node().Kind, ttNone);
    }
    LexerFixture empty("");
    EXPECT_FALSE(empty.lexer.NextToken());
    // Without a stream the lexer behaves as at the end of input and raises nothing.
    TTagLexer detached;
    EXPECT_FALSE(detached.NextToken());
    EXPECT_EQ(detached.PeekKind(), ttNone);
}

// ---- Errors ----

TEST(TagLexer, ReportsLexicalErrorsWithTheirCodes) {
    struct Case {
        std::string input;
        int32_t code;
        std::string message;
    };
    // Code 1 goes with two different messages, so the message is compared as well. In "<!--->" the
    // dashes of the opening cannot serve for the closing too, and a double dash inside a comment
    // is an error unless ">" follows it. An instruction needs "?>", so a lone ">" leaves it
    // unfinished. The name must follow the opening directly, which is why "<? x?>" and "</>" fail.
    const std::vector<Case> cases = {
        {"<1x>", 1, "Unknown tag type"},
        {"< x>", 1, "Unknown tag type"},
        {"<", 1, "Unknown tag type"},
        {"<![CDATA[x]]>", 1, "General lexical error"},
        {"</>", 1, "General lexical error"},
        {"<? x?>", 1, "General lexical error"},
        {"<?x ?", 11, "Unfinished PE tag"},
        {"<?x >", 11, "Unfinished PE tag"},
        {"<!-- a -- b -->", 12, "Unfinished comment tag"},
        {"<!-- a", 12, "Unfinished comment tag"},
        {"<!-- a -", 12, "Unfinished comment tag"},
        {"<!-- a --", 12, "Unfinished comment tag"},
        {"<!--->", 12, "Unfinished comment tag"},
        {"<!DOCTYPE", 13, "Unfinished system tag"},
        {"</x", 14, "Unfinished end tag"},
        {"<x", 15, "Unfinished start tag"},
        {"<x a=\"1\"", 15, "Unfinished start tag"},
        {"<x/", 15, "Unfinished start tag"},
    };
    for (const Case& c : cases) {
        LexerFixture f(c.input, false);
        try {
            f.lexer.NextToken();
            ADD_FAILURE() << "no error for " << c.input;
        } catch (const ETagError& e) {
            EXPECT_EQ(e.Code(), c.code) << c.input;
            // The exception puts a prefix before the message, while the lexer keeps the bare
            // message.
            EXPECT_EQ(e.Message(), "Lexical error: " + c.message) << c.input;
            EXPECT_EQ(f.lexer.ErrorCode(), c.code) << c.input;
            EXPECT_EQ(f.lexer.ErrorMessage(), c.message) << c.input;
            // The position travels as the exception's only detail, apart from the message.
            EXPECT_EQ(e.Details(), std::vector<std::string>{f.lexer.ErrorContext()}) << c.input;
        }
    }
}

TEST(TagLexer, ErrorContextIsThePositionOfTheStream) {
    LexerFixture f("ab\n<x", false);
    f.lexer.NextToken();
    EXPECT_THROW(f.lexer.NextToken(), ETagError);
    // The column reported is two more than the number of characters read on the line: "<x" is 2
    // characters, so column 4.
    EXPECT_EQ(f.lexer.ErrorContext(), "/ Line: 2; Column: 4 /");

    // A carriage return with a line feed counts as one line break. The calls read the tag, then
    // the line break as text, then fail on "<1".
    LexerFixture g("<a>\r\n<1");
    g.lexer.NextToken();
    g.lexer.NextToken();
    EXPECT_FALSE(g.lexer.NextToken());
    EXPECT_EQ(g.errors, (std::vector<LexError>{{1, "Unknown tag type", "/ Line: 2; Column: 4 /"}}));

    // With no stream there is no position to give, and the context falls back to a fixed word.
    TTagLexer detached;
    EXPECT_THROW(detached.LexicalError("x", 5), ETagError);
    EXPECT_EQ(detached.ErrorContext(), "<unknown>");
}

TEST(TagLexer, HandledErrorsLetTheScanGoOn) {
    LexerFixture f("<1x>ab<y");
    // An unknown tag type makes NextToken answer false although input remains. The "<" and the "1"
    // are used up, so the next text starts at "x".
    EXPECT_FALSE(f.lexer.NextToken());
    EXPECT_TRUE(f.lexer.NextToken());
    EXPECT_EQ(CurrentToken(f.lexer), (Token{ttText, "", "x>ab", 4, 4}));
    // An unfinished tag is read, but stays invalid.
    EXPECT_TRUE(f.lexer.NextToken());
    EXPECT_FALSE(f.lexer.Node().Valid);
    EXPECT_EQ(f.lexer.TokenKind(), ttNone);
    EXPECT_EQ(f.lexer.Node().Name, "y");
    EXPECT_FALSE(f.lexer.NextToken());
    ASSERT_EQ(f.errors.size(), 2u);
    EXPECT_EQ(f.errors[0].code, 1);
    EXPECT_EQ(f.errors[1].code, 15);

    // The error about the missing name is reported, yet the token still arrives as a valid system
    // tag with an empty name. Its text "[CDATA[x]]" has 10 characters, and "<!" and ">" bring the
    // total to 13.
    LexerFixture cdata("<![CDATA[x]]>z");
    EXPECT_EQ(cdata.ValidTokens(), (std::vector<Token>{{ttSystemTag, "", "[CDATA[x]]", 10, 13}, {ttText, "", "z", 1, 1}}));
}

TEST(TagLexer, ErrorCodeZeroBecomesTen) {
    LexerFixture f("");
    // Raised directly, without reading anything, which also shows that the column starts at 2.
    f.lexer.LexicalError("custom", 0);
    ASSERT_EQ(f.errors.size(), 1u);
    EXPECT_EQ(f.errors[0].code, 10);
    EXPECT_EQ(f.errors[0].message, "custom");
    EXPECT_EQ(f.errors[0].context, "/ Line: 1; Column: 2 /");
}

TEST(TagLexer, ExceptionsFromTheHandlerPassThrough) {
    LexerFixture f("<x");
    // Replaces the fixture's recording handler, so an error ends the scan with the handler's own
    // exception type.
    f.lexer.OnError = [](TTagLexer& sender) { throw std::runtime_error(sender.ErrorMessage()); };
    EXPECT_THROW(f.lexer.NextToken(), std::runtime_error);
}

// ---- Look-ahead ----

TEST(TagLexer, PeekDeliversTheSameTokenOnceMore) {
    LexerFixture f("<a>b");
    EXPECT_TRUE(f.lexer.Peek());
    EXPECT_TRUE(f.lexer.Node().PushedBack);
    // The position must not move over the next call, which proves that the peeked token is
    // delivered from the node and not read again.
    const uint32_t position = f.stream.Position();
    EXPECT_TRUE(f.lexer.NextToken());
    EXPECT_EQ(f.stream.Position(), position);
    EXPECT_FALSE(f.lexer.Node().PushedBack);
    EXPECT_EQ(CurrentToken(f.lexer), (Token{ttStartTag, "a", "a", 1, 3}));
    // Marks the token already delivered for another delivery, so "a" arrives once more before "b".
    f.lexer.UngetToken();
    EXPECT_TRUE(f.lexer.NextToken());
    EXPECT_EQ(f.lexer.Node().Name, "a");
    EXPECT_TRUE(f.lexer.NextToken());
    EXPECT_EQ(f.lexer.Node().Text, "b");
    // At the end there is no token to hold back, so Peek must not leave the mark set.
    EXPECT_FALSE(f.lexer.Peek());
    EXPECT_FALSE(f.lexer.Node().PushedBack);
    EXPECT_FALSE(f.lexer.NextToken());
}

TEST(TagLexer, PeekKindLooksAheadWithoutConsuming) {
    // The kind is judged from the first characters alone: "<!-" is enough for a comment and "<!"
    // for a system tag, even if the token turns out unfinished. Openings that fit no kind give
    // ttNone.
    const std::vector<std::pair<std::string, TTagTokenKind>> cases = {
        {"", ttNone},          {"abc", ttText},        {" <a>", ttText},    {"<a>", ttStartTag},
        {"<:a/>", ttStartTag}, {"</a>", ttEndTag},     {"<?x?>", ttProcessingInstruction},
        {"<!-- c -->", ttComment}, {"<!-x", ttComment}, {"<!D>", ttSystemTag}, {"<!", ttSystemTag},
        {"<1>", ttNone},       {"<", ttNone},          {"<\xE9>", ttNone},
    };
    for (const auto& [input, kind] : cases) {
        LexerFixture plain(input);
        // Read by a lexer that never peeked, as the standard for the one that does.
        const std::vector<Token> expected = plain.ValidTokens();
        LexerFixture peeked(input);
        EXPECT_EQ(peeked.lexer.PeekKind(), kind) << input;
        // Asked twice, because a first call that used up characters would change the second
        // answer.
        EXPECT_EQ(peeked.lexer.PeekKind(), kind) << input;
        EXPECT_EQ(peeked.ValidTokens(), expected) << input;
        // Peeking must neither report errors of its own nor hide those of the real read.
        EXPECT_EQ(peeked.errors, plain.errors) << input;
    }
}

TEST(TagLexer, NextSignificantSkipsCommentsAndBlankText) {
    // Blank means spaces, tabs and line ends. The byte 0xA0 is not among them and comes through as
    // text, and the instruction counts as significant too.
    LexerFixture f("<!-- c -->  \r\n\t<!--d--><a> x <?p?>\xA0");
    EXPECT_TRUE(f.lexer.NextSignificant());
    EXPECT_EQ(f.lexer.Node().Name, "a");
    EXPECT_TRUE(f.lexer.NextSignificant());
    EXPECT_EQ(f.lexer.Node().Text, " x ");
    EXPECT_TRUE(f.lexer.NextSignificant());
    EXPECT_EQ(f.lexer.Node().Kind, ttProcessingInstruction);
    EXPECT_TRUE(f.lexer.NextSignificant());
    EXPECT_EQ(f.lexer.Node().Text, "\xA0");
    EXPECT_FALSE(f.lexer.NextSignificant());

    LexerFixture blank("  <!--x-->\r\n");
    EXPECT_FALSE(blank.lexer.NextSignificant());
    // An unfinished tag is not a significant token, so the answer is false even though characters
    // were read.
    LexerFixture broken("<!--x--> <y");
    EXPECT_FALSE(broken.lexer.NextSignificant());
}

TEST(TagLexer, SkipToTagStopsAtStartEndOrEmptyTags) {
    // Text, comments, instructions and system tags are all passed over before the first stop at
    // the end tag.
    LexerFixture f("text<!--c--><?pi?><!D></e>t<x/><y>");
    EXPECT_TRUE(f.lexer.SkipToTag());
    EXPECT_EQ(CurrentToken(f.lexer), (Token{ttEndTag, "e", "e", 1, 4}));
    EXPECT_TRUE(f.lexer.SkipToTag());
    EXPECT_EQ(f.lexer.TokenKind(), ttEmptyTag);
    EXPECT_TRUE(f.lexer.SkipToTag());
    EXPECT_EQ(f.lexer.TokenKind(), ttStartTag);
    EXPECT_FALSE(f.lexer.SkipToTag());

    // The scan gives up at an unfinished tag instead of stopping on it as if it were a start tag.
    LexerFixture broken("t<!--c--><x ");
    EXPECT_FALSE(broken.lexer.SkipToTag());
}

// ---- Entities and the reader ----

TEST(TagLexer, ReadEntityTakesTheReferenceUpToItsSemicolon) {
    // The ampersand has been read by the caller and is passed in, so the input starts after it.
    // The semicolon belongs to the entity, and scanning resumes right behind it.
    LexerFixture f("amp;rest");
    std::string entity;
    f.lexer.ReadEntity('&', entity);
    EXPECT_EQ(entity, "&amp;");
    EXPECT_TRUE(f.lexer.NextToken());
    EXPECT_EQ(f.lexer.Node().Text, "rest");

    LexerFixture pushed("a;x");
    // Pushed back characters come before the stream's, so the "m" lands ahead of "a;" and gives
    // "&ma;".
    pushed.lexer.PushBack('m');
    pushed.lexer.ReadEntity('&', entity);
    EXPECT_EQ(entity, "&ma;");

    LexerFixture unfinished("amp");
    // Filled beforehand to show that a failed read clears the result instead of leaving the old
    // value.
    entity = "stale";
    unfinished.lexer.ReadEntity('&', entity);
    EXPECT_EQ(entity, "");
    EXPECT_EQ(unfinished.errors, (std::vector<LexError>{{16, "Unfinished entity", "/ Line: 1; Column: 5 /"}}));

    // A NUL ends the reference just as the end of input does, even with a semicolon further on.
    LexerFixture nul("a\0b;"s);
    nul.lexer.ReadEntity('&', entity);
    EXPECT_EQ(entity, "");
    ASSERT_EQ(nul.errors.size(), 1u);
    EXPECT_EQ(nul.errors[0].code, 16);
}

TEST(TagLexer, ReaderReturnsPushedBackCharactersFirst) {
    TTagStrStream stream(0);
    stream.SetText("abc");
    TTagLexerBuffer reader;
    std::string s;
    // Without a source the reader gives NUL, a count of zero and an unknown position.
    EXPECT_EQ(reader.ReadChar(), '\0');
    EXPECT_EQ(reader.ReadStr(s, 3), 0);
    reader.GetPositionText(s);
    EXPECT_EQ(s, "<unknown>");

    reader.SetSource(&stream);
    // Pushes the first two characters in order, "x" and then "y". The last one pushed is read
    // first, so "y" comes out and "x" stays below.
    reader.WriteStr("xyz", 2);
    EXPECT_EQ(reader.ReadChar(), 'y');
    reader.WriteChar('w');
    EXPECT_EQ(reader.ReadStr(s, 1), 1);
    EXPECT_EQ(s, "w");
    // A count beyond the string's length is cut to it, so only "p" and "q" are pushed. The read
    // then takes "q", "p" and the remaining "x" from the stack and "a" and "b" from the stream.
    reader.WriteStr("pq", 5);
    EXPECT_EQ(reader.ReadStr(s, 5), 5);
    EXPECT_EQ(s, "qpxab");
    // A short read answers with the number of characters it really got.
    EXPECT_EQ(reader.ReadStr(s, 5), 1);
    EXPECT_EQ(s, "c");
    reader.WriteStr("ignored", 0);
    EXPECT_EQ(reader.ReadChar(), '\0');
    reader.GetPositionText(s);
    // Only the three characters taken from the stream count, so the column is 3 plus 2. Pushed
    // back characters and reads past the end do not move it.
    EXPECT_EQ(s, "/ Line: 1; Column: 5 /");
}

TEST(TagLexer, SetStreamStartsClean) {
    LexerFixture f("<a>rest");
    // Leaves both a peeked token and a pushed back character behind. If either survived the change
    // of stream, the next token would not be "b".
    f.lexer.Peek();
    f.lexer.PushBack('z');
    TTagStrStream next(0);
    next.SetText("<b>");
    f.lexer.SetStream(&next);
    EXPECT_EQ(f.lexer.Stream(), &next);
    EXPECT_FALSE(f.lexer.Node().Valid);
    EXPECT_FALSE(f.lexer.Node().PushedBack);
    EXPECT_EQ(f.lexer.TokenKind(), ttNone);
    EXPECT_TRUE(f.lexer.NextToken());
    EXPECT_EQ(f.lexer.Node().Name, "b");
    EXPECT_FALSE(f.lexer.NextToken());
}

TEST(TagLexer, NodeAssignCopiesEveryField) {
    TTagLexNode source;
    // The values are those of the tag "<n a/>", with both flags set so that a flag left out of the
    // copy can be noticed.
    source.PushedBack = true;
    source.Valid = true;
    source.Name = "n";
    source.Kind = ttEmptyTag;
    source.Length = 3;
    source.TotalLength = 6;
    source.Text = "n a";
    TTagLexNode copy;
    copy.Assign(source);
    EXPECT_TRUE(copy.PushedBack);
    EXPECT_TRUE(copy.Valid);
    EXPECT_EQ(copy.Name, "n");
    EXPECT_EQ(copy.Kind, ttEmptyTag);
    EXPECT_EQ(copy.Length, 3);
    EXPECT_EQ(copy.TotalLength, 6);
    EXPECT_EQ(copy.Text, "n a");
}

TEST(TagLexer, NameCharacters) {
    // Runs over every byte value. Those from 128 up are negative where char is signed, and must be
    // refused rather than taken for letters.
    for (int code = 0; code < 256; ++code) {
        const char ch = static_cast<char>(code);
        const bool expected = ch == '-' || ch == '.' || ch == ':' || ch == '_' || (ch >= '0' && ch <= '9') ||
                              (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
        EXPECT_EQ(IsTagNameChar(ch), expected) << code;
    }
}

// ---- Run reading against one character at a time ----

// Drives two lexers with the same calls and compares everything they report.
class LexerPair {
public:
    // Both lexers get the same text and differ only in how their stream can be read. Each records
    // its errors in its own list, so the lists can be compared after each step.
    explicit LexerPair(const std::string& text) : slowStream_(text) {
        fastStream_.SetText(text);
        fast_.SetStream(&fastStream_);
        slow_.SetStream(&slowStream_);
        fast_.OnError = [this](TTagLexer& l) { fastErrors_.push_back({l.ErrorCode(), l.ErrorMessage(), l.ErrorContext()}); };
        slow_.OnError = [this](TTagLexer& l) { slowErrors_.push_back({l.ErrorCode(), l.ErrorMessage(), l.ErrorContext()}); };
    }

    // A failed assertion returns from this function only, so the caller has to check for a fatal
    // failure before it takes the next step.
    void Step(int action) {
        switch (action) {
            case 0:
                ASSERT_EQ(fast_.PeekKind(), slow_.PeekKind());
                break;
            case 1:
                ASSERT_EQ(fast_.Peek(), slow_.Peek());
                break;
            case 2: {
                std::string a, b;
                fast_.ReadEntity('&', a);
                slow_.ReadEntity('&', b);
                ASSERT_EQ(a, b);
                break;
            }
            case 3: {
                // Pushed back characters that differ from what was read.
                const char ch = fast_.ReadChar();
                ASSERT_EQ(ch, slow_.ReadChar());
                // The character read goes back first and "<" after it, so the next read meets a
                // "<" that the stream never held. At the end of input the NUL itself is pushed
                // back.
                fast_.PushBack(ch);
                slow_.PushBack(ch);
                fast_.PushBack('<');
                slow_.PushBack('<');
                break;
            }
            case 4:
            case 5: {
                // Characters read and returned unchanged, as the engine does when it looks ahead.
                std::string read;
                // Action 4 reads two characters and action 5 reads three.
                for (int i = 0; i < action - 2; ++i) {
                    const char ch = fast_.ReadChar();
                    ASSERT_EQ(ch, slow_.ReadChar());
                    // NUL also stands for the end of input, so it is not collected. A real NUL in
                    // the text is thereby dropped, on both sides alike: "a", NUL, "b" goes back as
                    // "ab".
                    if (ch != '\0') read += ch;
                }
                // Returned from last to first, because the character pushed last is read first.
                for (auto it = read.rbegin(); it != read.rend(); ++it) {
                    fast_.PushBack(*it);
                    slow_.PushBack(*it);
                }
                break;
            }
            // Actions 6 to 11 end up here, so half of the random steps ask for the next token.
            default:
                ASSERT_EQ(fast_.NextToken(), slow_.NextToken());
                break;
        }
        ASSERT_EQ(fast_.Node().Valid, slow_.Node().Valid);
        ASSERT_EQ(fast_.Node().PushedBack, slow_.Node().PushedBack);
        ASSERT_EQ(CurrentToken(fast_), CurrentToken(slow_));
        ASSERT_EQ(fastErrors_, slowErrors_);
        // Equal tokens are not enough: both streams must stand at the same place and both readers
        // must hold the same pushed back characters, or the difference would only show in a later
        // step.
        std::string a, b;
        fastStream_.GetPositionText(a);
        slowStream_.GetPositionText(b);
        ASSERT_EQ(a, b);
        ASSERT_EQ(fast_.Reader().Stack().AsString(), slow_.Reader().Stack().AsString());
    }

private:
    // The streams are declared before the lexers that point to them, so they are destroyed after
    // them.
    TTagStrStream fastStream_{0};
    OneByOneStream slowStream_;
    TTagLexer fast_;
    TTagLexer slow_;
    std::vector<LexError> fastErrors_;
    std::vector<LexError> slowErrors_;
};

TEST(TagLexer, RunReadingMatchesReadingOneCharacterAtATime) {
    // Mostly fragments of markup, so that random joins often form whole tags, broken tags and
    // endings that fall across two pieces.
    const std::vector<std::string> pieces = {
        "<", ">", "/", "?", "!", "-", "--", "x", "ab", " ", "=\"v\"", ";", "&", "&amp;", "\0"s, "\r\n", "\n",
        "\xE9", "\xFF", "<a>", "</a>", "<a/>", "<!--", "-->", "<?", "?>", "<!D", "[", ":", "1",
        "<a b='c'>", "some text", "</abc >", "<x.y-z/>", "<_:>",
    };
    // A fixed seed gives the same texts and steps on each run, so a failure can be repeated. The
    // remainder operator is used because the results of the standard distributions may differ
    // between libraries.
    std::mt19937 random(20240607);
    for (int round = 0; round < 4000; ++round) {
        std::string text;
        // Up to 23 pieces, and sometimes none, which covers the empty input.
        const int count = static_cast<int>(random() % 24);
        for (int i = 0; i < count; ++i) {
            // About one piece in eight is an arbitrary byte, NUL included.
            if (random() % 8 == 0) text += static_cast<char>(random() % 256);
            else text += pieces[random() % pieces.size()];
        }
        LexerPair pair(text);
        // Often more steps than the text has tokens, so calls made after the end are compared too.
        for (int step = 0; step < 40; ++step) {
            const int action = static_cast<int>(random() % 12);
            pair.Step(action);
            // Stops at the first difference, since the two lexers would disagree from then on, and
            // prints the input and the step needed to find it again.
            if (testing::Test::HasFatalFailure()) {
                ADD_FAILURE() << "input: " << testing::PrintToString(text) << " step " << step;
                return;
            }
        }
    }
}

}  // namespace
