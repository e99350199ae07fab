/*
 * Checks the tag library from outside by saving and loading small objects and comparing whole
 * documents, error texts and token sequences. Most tests make a context, take its engine and go
 * through the helpers that save to a string, load from one or turn a thrown engine error into a
 * value. Tests that drive the engine directly attach a string stream, flush before looking at the
 * output, and detach the stream again because it dies before the context. Small derived objects,
 * engines, lexers and streams record what the library calls on them, which shows that its virtual
 * hooks are used.
 */
#include "TagLib.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// Ends with CRLF like every saved line, so an expected document is this constant followed directly
// by the root line. It also serves as input that holds no root element.
const std::string kDeclarationLine = "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>\r\n";

// The class name is what matters: dropping the leading T and cutting at "Object" turns TNoteObject
// into the tag name "Note".
class TNoteObject : public TTagObject {
    ORB_CLASS_INFO();
    using TTagObject::TTagObject;
};
ORB_DEFINE_CLASS(TNoteObject, &TTagObject::StaticClassInfo()) {}

// Has "Object" in the middle, so it shows that the cut also drops whatever follows:
// TSampleObjectHolder gives "Sample", not "SampleHolder".
class TSampleObjectHolder : public TTagObject {
    ORB_CLASS_INFO();
    using TTagObject::TTagObject;
};
ORB_DEFINE_CLASS(TSampleObjectHolder, &TTagObject::StaticClassInfo()) {}

// Has neither a leading T nor "Object", so its name must come through whole.
class Xylophone : public TTagObject {
    ORB_CLASS_INFO();
    using TTagObject::TTagObject;
};
ORB_DEFINE_CLASS(Xylophone, &TTagObject::StaticClassInfo()) {}

// Writes its start tag and some data, then fails.
class TFailingObject : public TTagObject {
    ORB_CLASS_INFO();
    // Throws with one line finished by NewLine and a second one still open, so a failed save
    // leaves both kinds of pending output in the engine for the next document to get rid of.
    void WriteTag(TTagEngine& engine, const std::string& tagName) override {
        engine.WriteStartTag(tagName);
        engine.WritePCData("partial");
        engine.NewLine();
        engine.WritePCData("more");
        throw Exception("write failed");
    }
};
ORB_DEFINE_CLASS(TFailingObject, &TTagObject::StaticClassInfo()) {}

// Returns the whole document, declaration included unless WriteHeader is off. A null obj is passed
// on as it is, which the tests for a missing root rely on.
std::string Save(TTagLibContext& context, TTagObject* obj) {
    std::string s;
    context.SaveToString(obj, true, s);
    return s;
}

// Runs the action and returns a copy of the ETagError it threw, or nullopt if it threw nothing.
// Exceptions of other types pass through and fail the calling test, so a conversion error cannot
// be mistaken for an engine error.
template <class Action>
std::optional<ETagError> TagErrorOf(Action action) {
    try {
        action();
    } catch (const ETagError& e) {
        return e;
    }
    return std::nullopt;
}

// The text of a TTagObject root after loading Text into it.
std::string LoadText(const std::string& text, TTagLibContext& context) {
    // A new object for each call, so text left from an earlier load cannot make a later check
    // pass.
    TTagObject obj;
    context.LoadFromString(text, &obj);
    return obj.Text;
}

// ---- Tag names ----

TEST(TagObject, TagNameDropsLeadingTAndCutsAtObject) {
    struct Case {
        std::unique_ptr<TTagObject> obj;
        std::string expected;
    };
    // A plain array because the cases hold unique_ptr: a vector filled from a braced list would
    // have to copy them, which does not compile.
    Case cases[] = {
        {std::make_unique<TTagObject>(), "Tag"},
        {std::make_unique<TNoteObject>(), "Note"},
        {std::make_unique<TSampleObjectHolder>(), "Sample"},
        {std::make_unique<Xylophone>(), "Xylophone"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.obj->GetTagName(), c.expected);
}

TEST(TagObject, IsRootWhenNoOwner) {
    TTagObject root;
    // The constructor argument is the owner, and having one is what makes IsRoot false. The child
    // is declared after its owner and so is destroyed before it.
    TTagObject child(&root);
    EXPECT_TRUE(root.IsRoot());
    EXPECT_FALSE(child.IsRoot());
}

TEST(TagObject, WriteAsAndReadAsUseTheGivenNameOrTheTagName) {
    TTagLibContext context;
    TTagEngine& engine = context.GetEngine();
    TTagStrStream out(TTagStrStream::kOutputMode);
    engine.SetStream(&out);
    TNoteObject note;
    note.Text = "n";
    // An empty name means the object's own tag name, here "Note"; any other name replaces it for
    // this one element.
    note.WriteAs(engine, "");
    note.WriteAs(engine, "Other");
    // Written text stays in the engine until Flush passes it to the stream, so GetText must come
    // after it. Flush also ends the open line, which is where the closing CRLF comes from.
    engine.Flush();
    std::string written;
    out.GetText(written);
    EXPECT_EQ(written, "<Note>n</Note><Other>n</Other>\r\n");

    TTagStrStream in(0);
    in.SetText(written);
    engine.SetStream(&in);
    TNoteObject a, b;
    EXPECT_TRUE(a.ReadAs(engine, ""));
    EXPECT_TRUE(b.ReadAs(engine, "Other"));
    // Both elements have been read by now, so there is no start tag left. That gives false rather
    // than an error, and b keeps the text of its earlier read.
    EXPECT_FALSE(b.ReadAs(engine, "Other"));
    EXPECT_EQ(a.Text, "n");
    EXPECT_EQ(b.Text, "n");
    // The streams are declared after the context and are destroyed first, so the engine must let
    // go of them before the test ends.
    engine.SetStream(nullptr);
}

// ---- Writing ----

TEST(TagEngineWrite, DocumentIsDeclarationAndEscapedRootLine) {
    TTagLibContext context;
    TTagObject obj;
    obj.Text = "a<b&c>d";
    // The ">" stays as it is because no "]]" stands before it.
    EXPECT_EQ(Save(context, &obj), kDeclarationLine + "<Tag>a&lt;b&amp;c>d</Tag>\r\n");
}

TEST(TagEngineWrite, WithoutHeaderStartsWithRootTag) {
    TTagLibContext context;
    context.GetEngine().WriteHeader = false;
    TTagObject obj;
    EXPECT_EQ(Save(context, &obj), "<Tag></Tag>\r\n");
}

// Only "&", "<", codes outside printable ASCII and the ">" that would end "]]>" are escaped;
// every text reads back as it was.
TEST(TagEngineWrite, CharacterDataEscapesAmpLtCodesOutsidePrintableAsciiAndTheEndOfCdata) {
    struct Case {
        std::string text;
        std::string written;
    };
    // Codes are written as two uppercase hex digits, and tab, CR and LF stay raw. For ">" only the
    // two characters just before it count: in "a]]]>b]]>" both are escaped, while in "]]&>" the
    // "&" breaks the run and in ">]]" the brackets come too late.
    const Case cases[] = {
        {"\xE9", "&#xE9;"},
        {"\x07", "&#x07;"},
        {"\x7F\x80\xFF", "&#x7F;&#x80;&#xFF;"},
        {"\x1F\x01", "&#x1F;&#x01;"},
        {"\t\r\n", "\t\r\n"},
        {" \"'>", " \"'>"},
        {"x&y<z", "x&amp;y&lt;z"},
        {"", ""},
        {"]]>", "]]&gt;"},
        {"a]]]>b]]>", "a]]]&gt;b]]&gt;"},
        {"]] > ]>]>", "]] > ]>]>"},
        {"]]&>", "]]&amp;>"},
        {">]]", ">]]"},
    };
    TTagLibContext context;
    context.GetEngine().WriteHeader = false;
    for (const auto& c : cases) {
        TTagObject obj;
        obj.Text = c.text;
        const std::string document = Save(context, &obj);
        EXPECT_EQ(document, "<Tag>" + c.written + "</Tag>\r\n") << c.written;
        TTagObject back;
        // Reading back what was just written shows that the escaping loses nothing, even for
        // control codes and bytes above 0x7F.
        context.LoadFromString(document, &back);
        EXPECT_EQ(back.Text, c.text) << c.written;
    }
}

TEST(TagEngineWrite, EscapeGivesTheCharacterDataForm) {
    TTagLibContext context;
    std::string r;
    context.Escape("a<b&c>d\"'\xE9\t", r);
    EXPECT_EQ(r, "a&lt;b&amp;c>d\"'&#xE9;\t");
    // Reuses r on purpose: the result must replace the earlier text, not be added to it.
    context.Escape("x]]>", r);
    EXPECT_EQ(r, "x]]&gt;");
}

// Escapes ">" as well and marks what it escaped, to be seen in the output.
class TMarkingEngine : public TTagEngine {
public:
    using TTagEngine::TTagEngine;
    // Runs the base first and then replaces the ">" characters it left. The entities made by the
    // base contain no ">", so nothing is escaped twice: "a>b&c" becomes "a>b&amp;c" and then
    // "[a&gt;b&amp;c]".
    void Escape(const std::string& s, std::string& r) override {
        TTagEngine::Escape(s, r);
        std::string marked;
        for (char ch : r) marked += ch == '>' ? std::string("&gt;") : std::string(1, ch);
        r = "[" + marked + "]";
    }
};

TEST(TagEngineWrite, CharacterDataIsWrittenThroughTheEnginesEscape) {
    TTagLibContext context;
    // Must be set before the first GetEngine call, since that call makes the engine and later ones
    // return the same one.
    context.EngineClass = [](TTagLibContext& c) { return MakeTagEngine<TMarkingEngine>(&c); };
    context.GetEngine().WriteHeader = false;
    TTagObject obj;
    obj.Text = "a>b&c";
    EXPECT_EQ(Save(context, &obj), "<Tag>[a&gt;b&amp;c]</Tag>\r\n");
    // With entities off the override is not used at all, so the brackets disappear along with the
    // escaping.
    context.GetEngine().UseEntities = false;
    EXPECT_EQ(Save(context, &obj), "<Tag>a>b&c</Tag>\r\n");
}

TEST(TagEngineWrite, EscapeCharAlsoEscapesQuotesAndGreaterThan) {
    struct Case {
        char ch;
        std::string escaped;
    };
    // Unlike Escape for whole strings, this escapes both quotes and every ">", since a single
    // character has no context that could show whether "]]" stands before it. NUL has a written
    // form too, "&#x00;".
    const Case cases[] = {
        {'"', "&quot;"}, {'&', "&amp;"},  {'\'', "&apos;"},   {'<', "&lt;"},
        {'>', "&gt;"},   {'\t', "\t"},    {'\n', "\n"},       {'\r', "\r"},
        {' ', " "},      {'~', "~"},      {'\x07', "&#x07;"}, {'\0', "&#x00;"},
        {'\x7F', "&#x7F;"}, {'\xE9', "&#xE9;"},
    };
    // The code is printed as a number because several of these characters are not printable.
    for (const auto& c : cases) EXPECT_EQ(EscapeChar(c.ch), c.escaped) << int(c.ch);
}

TEST(TagEngineWrite, UseEntitiesFalseWritesTextUnchanged) {
    TTagLibContext context;
    context.GetEngine().WriteHeader = false;
    context.GetEngine().UseEntities = false;
    TTagObject obj;
    // The byte 0xE9 and the markup characters must come out exactly as they went in.
    obj.Text = "a<b&\xE9";
    EXPECT_EQ(Save(context, &obj), "<Tag>a<b&\xE9</Tag>\r\n");
}

TEST(TagEngineWrite, LineBreaksInDataDoNotEndOutputLines) {
    TTagLibContext context;
    TTagEngine& engine = context.GetEngine();
    TTagStrStream out(TTagStrStream::kOutputMode);
    engine.SetStream(&out);
    engine.WriteElement("A", "1\r\n2");
    // Lines holds finished lines only. The CRLF inside the data is part of the line still being
    // built, so nothing is finished until NewLine.
    EXPECT_TRUE(engine.LineWriter().Lines().empty());
    engine.NewLine();
    // A second NewLine with nothing written in between adds no blank line, as the expected text
    // shows.
    engine.NewLine();
    engine.WriteElement("B", "");
    // Comments and processing instructions are written raw, without the escaping that element text
    // gets.
    engine.WriteComment("c&<");
    engine.WriteProcessingInstruction("pi x");
    engine.Flush();
    std::string text;
    out.GetText(text);
    EXPECT_EQ(text, "<A>1\r\n2</A>\r\n<B></B><!--c&<--><?pi x?>\r\n");
    engine.SetStream(nullptr);
}

// Takes each text it is given whole and keeps the pieces apart.
class TTakingStream : public TTagStrStream {
public:
    TTakingStream() : TTagStrStream(kOutputMode) {}
    void WriteTaking(std::string& s) override {
        // Takes the buffer over instead of copying it. A string that was moved from has an
        // unspecified value, so it is cleared to give the engine back an empty one.
        taken.push_back(std::move(s));
        s.clear();
    }
    std::vector<std::string> taken;
};

TEST(TagEngineWrite, FlushHandsTheTextToTheStreamsWriteTaking) {
    TTagEngine engine;
    TTakingStream out;
    engine.SetStream(&out);
    engine.WriteElement("A", "1");
    engine.Flush();
    engine.WriteElement("B", "");
    engine.Flush();
    // A flush with nothing pending still calls the stream, with an empty string, which accounts
    // for the third piece.
    engine.Flush();
    EXPECT_EQ(out.taken, (std::vector<std::string>{"<A>1</A>\r\n", "<B></B>\r\n", ""}));
    engine.SetStream(nullptr);
}

TEST(TagEngineWrite, EmptyStartTagAndKeepOpen) {
    TTagLibContext context;
    TTagEngine& engine = context.GetEngine();
    TTagStrStream out(TTagStrStream::kOutputMode);
    engine.SetStream(&out);
    // The second argument asks for an empty tag and the third for keeping it open. With false the
    // tag is closed at once as "<E/>"; with true it stays pending, and its text is not in the
    // output of the Flush below.
    engine.WriteStartTag("E", true, false);
    EXPECT_FALSE(engine.EmptyTagPending);
    engine.WriteStartTag("Open", true, true);
    EXPECT_TRUE(engine.EmptyTagPending);
    engine.Flush();
    std::string text;
    out.GetText(text);
    EXPECT_EQ(text, "<E/>\r\n");
    engine.SetStream(nullptr);
}

TEST(TagEngineWrite, NoRootIsObjectNotAssigned) {
    TTagLibContext context;
    auto error = TagErrorOf([&] { Save(context, nullptr); });
    ASSERT_TRUE(error);
    // Code() is 1 here and in the other engine errors checked in these tests. The number that
    // tells them apart, such as 30, stands only in the message text.
    EXPECT_EQ(error->Code(), 1);
    EXPECT_EQ(error->Message(),
              "TagLib error, code = 30, message = Object not assigned: TagEngine.Root, "
              "context = / Line: 1; Column: 1 /");
}

TEST(TagEngineWrite, NoRootWithAHandlerWritesOnlyTheDeclaration) {
    TTagLibContext context;
    std::vector<int32_t> codes;
    // With a handler set, the error is reported to it instead of being thrown, and the call
    // returns normally. Saving and loading without a root each report 30 once.
    context.GetEngine().OnError = [&](TTagEngine&, int32_t code, const std::string&,
                                      const std::string&) { codes.push_back(code); };
    EXPECT_EQ(Save(context, nullptr), kDeclarationLine);
    EXPECT_NO_THROW(context.LoadFromString("<Tag></Tag>", nullptr));
    EXPECT_EQ(codes, (std::vector<int32_t>{30, 30}));
}

TEST(TagEngineWrite, OutputOfAFailedDocumentIsNotPartOfTheNext) {
    TTagLibContext context;
    TFailingObject failing;
    EXPECT_THROW(Save(context, &failing), Exception);
    TTagObject ok;
    ok.Text = "ok";
    // The same engine is used again, so neither the finished line nor the open one left by the
    // failed object may show up here.
    EXPECT_EQ(Save(context, &ok), kDeclarationLine + "<Tag>ok</Tag>\r\n");
}

TEST(TagEngineWrite, SaveFlagHasNoEffect) {
    TTagLibContext context;
    TTagObject obj;
    obj.Text = "x";
    std::string withFlag, withoutFlag;
    context.SaveToString(&obj, true, withFlag);
    context.SaveToString(&obj, false, withoutFlag);
    EXPECT_EQ(withFlag, withoutFlag);
}

// ---- Entity decoding ----

TEST(TagEngineUnescape, DecodesEntitiesAndNumericReferences) {
    struct Case {
        std::string in;
        std::string out;
    };
    // References are decoded once, so "&amp;amp;" gives "&amp;", and an "&" with no ";" after it
    // is plain text. Numbers keep only their low byte: 0x141 is 321, which leaves 0x41 or "A", and
    // 256 leaves 0.
    const Case cases[] = {
        {"&lt;&#65;&#x42;&#X43;", "<ABC"},
        {"&quot;&apos;&gt;&amp;", "\"'>&"},
        {"a&b", "a&b"},
        {"x&", "x&"},
        {"&amp;amp;", "&amp;"},
        {"&#x41", "&#x41"},
        {"&#xe9;&#xE9;", "\xE9\xE9"},
        {"&#x141;", "A"},
        {"&#256;", "\0"s},
        {"plain", "plain"},
        {"", ""},
        {"&lt;x&", "<x&"},
    };
    TTagLibContext context;
    for (const auto& c : cases) {
        // Starts with old content to show that Unescape replaces the result, even when the input
        // is empty.
        std::string r = "stale";
        context.Unescape(c.in, r);
        EXPECT_EQ(r, c.out) << c.in;
    }
}

TEST(TagEngineUnescape, UnknownNameIsError35CaseSensitive) {
    TTagLibContext context;
    // Names must match in case, so "&LT;" is unknown although "&lt;" is not. "&;" counts as an
    // unknown empty name. No document is being read, so the error gives its place as "<unknown>".
    for (const std::string in : {"&foo;", "&LT;", "a&b;c", "&;"}) {
        std::string r;
        auto error = TagErrorOf([&] { context.Unescape(in, r); });
        ASSERT_TRUE(error) << in;
        EXPECT_EQ(error->Code(), 1);
        EXPECT_EQ(error->Message(),
                  "TagLib error, code = 35, message = Invalid entity, context = <unknown>")
            << in;
    }
}

TEST(TagEngineUnescape, NumberThatIsNotOneIsConversionError) {
    TTagLibContext context;
    // Missing digits, wrong digits and numbers too large for 32 bits are refused: 0x1FFFFFFFF
    // needs 33 bits. This differs from 256 or 0x141, which convert and are then cut to a byte. The
    // error type is not ETagError, so TagErrorOf would not catch it.
    for (const std::string in : {"&#xZZ;", "&#x;", "&#;", "&#12a;", "&#99999999999;", "&#x1FFFFFFFF;"}) {
        std::string r;
        EXPECT_THROW(context.Unescape(in, r), EConvertError) << in;
    }
}

TEST(TagEngineUnescape, WithHandlerUnknownEntityGivesNulAndGoesOn) {
    TTagLibContext context;
    std::vector<int32_t> codes;
    std::vector<std::string> messages;
    context.GetEngine().OnError = [&](TTagEngine&, int32_t code, const std::string& message,
                                      const std::string&) {
        codes.push_back(code);
        messages.push_back(message);
    };
    std::string r;
    context.Unescape("a&foo;b&lt;", r);
    // The s suffix keeps the NUL inside the expected string; as a plain literal it would end after
    // "a".
    EXPECT_EQ(r, "a\0b<"s);
    EXPECT_EQ(codes, std::vector<int32_t>{35});
    EXPECT_EQ(messages, std::vector<std::string>{"Invalid entity"});
}

// ---- Reading ----

TEST(TagEngineRead, ReadsCharacterDataOfTheRoot) {
    struct Case {
        std::string input;
        std::string text;
    };
    // The declaration, comments and blanks before the root are skipped, but blanks inside it are
    // kept as text. Input that ends before the end tag is accepted, so "<Tag>abc" loads "abc"
    // without an error.
    const Case cases[] = {
        {"<Tag>abc</Tag>", "abc"},
        {kDeclarationLine + "<!-- c --><Tag>a&lt;b&amp;c>d</Tag>\r\n", "a<b&c>d"},
        {"<Tag></Tag>", ""},
        {"<Tag>abc", "abc"},
        {"<Tag>a&#xE9;\r\nb</Tag>", "a\xE9\r\nb"},
        {"  <Tag>  </Tag>", "  "},
    };
    TTagLibContext context;
    for (const auto& c : cases) EXPECT_EQ(LoadText(c.input, context), c.text) << c.input;
}

TEST(TagEngineRead, InputWithoutTheRootLoadsNothing) {
    TTagLibContext context;
    // None of these has a start tag, so the object is left untouched and nothing is thrown. A
    // start tag with a different name is an error instead, as the next test shows.
    for (const std::string& input : {""s, kDeclarationLine, "text only"s, "</Tag>"s}) {
        TTagObject obj;
        obj.Text = "kept";
        EXPECT_NO_THROW(context.LoadFromString(input, &obj)) << input;
        EXPECT_EQ(obj.Text, "kept") << input;
    }
}

TEST(TagEngineRead, TagMismatchesAreReportedWithCodeMessageAndPosition) {
    struct Case {
        std::string input;
        std::string message;
    };
    const Case cases[] = {
        {"<Other>abc</Other>",
         "TagLib error, code = 32, message = Start tag with a specified ( \"Tag\" ) name not "
         "found. Current tag: \"Other\", context = / Line: 1; Column: 9 /"},
        {"<Tag/>",
         "TagLib error, code = 32, message = Wrong type of start tag with a specified ( \"Tag\" ) "
         "name detected. Current tag: \"Tag\", context = / Line: 1; Column: 8 /"},
        {"<Tag>abc<x></x></Tag>",
         "TagLib error, code = 33, message = End tag not found, context = / Line: 1; Column: 13 /"},
        {"<Tag>abc\r\n</Tagx>",
         "TagLib error, code = 34, message = End tag with a specified ( \"Tag\" ) name not found. "
         "Current tag: \"Tagx\", context = / Line: 2; Column: 9 /"},
    };
    TTagLibContext context;
    for (const auto& c : cases) {
        auto error = TagErrorOf([&] { LoadText(c.input, context); });
        ASSERT_TRUE(error) << c.input;
        EXPECT_EQ(error->Code(), 1);
        EXPECT_EQ(error->Message(), c.message);
    }
}

TEST(TagEngineRead, LexicalErrorsReachTheCallerAsEngineErrors) {
    struct Case {
        std::string input;
        int lexicalCode;
        std::string message;
    };
    const Case cases[] = {
        {"<Tag>abc<", 1, "Unknown tag type"},
        {"<Tag", 15, "Unfinished start tag"},
        {"<!-- open", 12, "Unfinished comment tag"},
        {"<Tag>abc</Ta", 14, "Unfinished end tag"},
    };
    TTagLibContext context;
    for (const auto& c : cases) {
        auto error = TagErrorOf([&] { LoadText(c.input, context); });
        ASSERT_TRUE(error) << c.input;
        EXPECT_EQ(error->Code(), 1);
        // Only the part before the column number is compared, so these cases fix the code, the
        // message and the line but leave the column open.
        const std::string prefix = "TagLib error, code = " + std::to_string(c.lexicalCode) +
                                   ", message = " + c.message + ", context = / Line: 1; Column: ";
        EXPECT_EQ(error->Message().substr(0, prefix.size()), prefix) << error->Message();
    }
}

TEST(TagEngineRead, EmptyTagIsAcceptedWhenNotStrict) {
    TTagLibContext context;
    context.GetEngine().StrictStartTags = false;
    TTagObject obj;
    obj.Text = "kept";
    EXPECT_NO_THROW(context.LoadFromString("<Tag/>", &obj));
    // An accepted empty tag counts as a root with no text and clears the old value, unlike input
    // without a root, which keeps it.
    EXPECT_EQ(obj.Text, "");
}

TEST(TagEngineRead, UseEntitiesFalseKeepsReferences) {
    TTagLibContext context;
    context.GetEngine().UseEntities = false;
    // The unknown "&foo;" would be error 35 if references were decoded; here it is ordinary text.
    EXPECT_EQ(LoadText("<Tag>a&lt;&foo;</Tag>", context), "a&lt;&foo;");
}

TEST(TagEngineRead, NoRootIsObjectNotAssigned) {
    TTagLibContext context;
    auto error = TagErrorOf([&] { context.LoadFromString("<Tag></Tag>", nullptr); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Code(), 1);
    // Reading names the missing root "TTagEngine.Root" while writing names it "TagEngine.Root", so
    // the two messages are not interchangeable.
    EXPECT_NE(error->Message().find("code = 30, message = Object not assigned: TTagEngine.Root"),
              std::string::npos)
        << error->Message();
}

TEST(TagEngineRead, EngineStartsCleanAfterAFailedDocument) {
    TTagLibContext context;
    // The two failures stop at different places, one at an unexpected tag and one while decoding
    // text. The third load uses the same engine and must see nothing of either.
    EXPECT_THROW(LoadText("<Tag>abc<x></x>", context), ETagError);
    EXPECT_THROW(LoadText("<Tag>&foo;</Tag>", context), ETagError);
    EXPECT_EQ(LoadText("<Tag>ok</Tag>", context), "ok");
}

TEST(TagEngineRead, ErrorHandlerLetsReadingGoOn) {
    TTagLibContext context;
    std::vector<int32_t> codes;
    context.GetEngine().OnError = [&](TTagEngine&, int32_t code, const std::string&,
                                      const std::string& where) {
        codes.push_back(code);
        EXPECT_NE(where.find("Line:"), std::string::npos);
    };
    // The unknown entity becomes a NUL and reading goes on to the wrong end tag, so the codes
    // arrive as 35 and then 34. The text read before the second error is kept.
    EXPECT_EQ(LoadText("<Tag>a&foo;b</Tagx>", context), "a\0b"s);
    EXPECT_EQ(codes, (std::vector<int32_t>{35, 34}));
}

TEST(TagEngineRead, ReadElementAcceptsAnyNameWhenNameIsEmpty) {
    TTagLibContext context;
    TTagEngine& engine = context.GetEngine();
    TTagStrStream in(0);
    in.SetText("<A>1</A><B>x&amp;y</B><C/>");
    engine.SetStream(&in);
    // Needed for "<C/>" at the end of the input: a strict engine treats an empty tag where a start
    // tag is expected as error 32.
    engine.StrictStartTags = false;
    std::string name, value;
    ASSERT_TRUE(engine.ReadElement(name, value));
    EXPECT_EQ(name, "A");
    EXPECT_EQ(value, "1");
    name = "B";
    ASSERT_TRUE(engine.ReadElement(name, value));
    EXPECT_EQ(value, "x&y");
    // The name is both input and output: empty accepts any element and receives its name,
    // otherwise it is the name asked for. It has to be cleared before each read that should accept
    // anything.
    name.clear();
    value = "kept";
    // The empty tag has no content to read, so the result is false and value keeps what it had.
    // The next call is false because the input is used up.
    EXPECT_FALSE(engine.ReadElement(name, value));
    EXPECT_EQ(value, "kept");
    name.clear();
    EXPECT_FALSE(engine.ReadElement(name, value));
    engine.SetStream(nullptr);
}

TEST(TagEngineRead, ReadStartTagGivesNameAndAttributesText) {
    TTagLibContext context;
    TTagEngine& engine = context.GetEngine();
    TTagStrStream in(0);
    in.SetText("text<!-- c --><A x=\"1\">");
    engine.SetStream(&in);
    std::string name, attributes;
    ASSERT_TRUE(engine.ReadStartTag(name, attributes));
    EXPECT_EQ(name, "A");
    // The attributes text is the whole inside of the tag, with the name in front, not just what
    // follows the name.
    EXPECT_EQ(attributes, "A x=\"1\"");
    engine.SetStream(nullptr);
}

// Tokens NextTag stops at, start and end tags as written and text quoted.
std::vector<std::string> NextTagSequence(const std::string& text, uint8_t mode) {
    TTagLibContext context;
    TTagEngine& engine = context.GetEngine();
    engine.WhitespaceMode = mode;
    TTagStrStream in(0);
    in.SetText(text);
    engine.SetStream(&in);
    std::vector<std::string> seen;
    while (engine.NextTag()) {
        const TTagLexNode& node = engine.CurrentNode();
        switch (node.Kind) {
            // Names and texts are copied into strings here because the next NextTag call moves the
            // engine on to another node.
            case ttStartTag: seen.push_back("<" + std::string(node.Name) + ">"); break;
            case ttEndTag: seen.push_back("</" + std::string(node.Name) + ">"); break;
            case ttText: seen.push_back("'" + std::string(node.Text) + "'"); break;
            default: seen.push_back("?"); break;
        }
    }
    engine.SetStream(nullptr);
    return seen;
}

TEST(TagEngineRead, NextTagTreatsBlankTextByWhitespaceMode) {
    const std::string text = "<?pi x?><!DOCTYPE r><!-- c --><A>x</A>  <B>  </B>\r\n";
    using V = std::vector<std::string>;
    // Mode 0 stops at every text, mode 1 drops all blank text, and mode 2 keeps blank text only
    // where it is the whole content of an element, as in "<B>  </B>". The processing instruction,
    // the DOCTYPE and the comment are passed over in all three modes.
    EXPECT_EQ(NextTagSequence(text, 0),
              (V{"<A>", "'x'", "</A>", "'  '", "<B>", "'  '", "</B>", "'\r\n'"}));
    EXPECT_EQ(NextTagSequence(text, 1), (V{"<A>", "'x'", "</A>", "<B>", "</B>"}));
    EXPECT_EQ(NextTagSequence(text, 2), (V{"<A>", "'x'", "</A>", "<B>", "'  '", "</B>"}));
}

// ---- Character data stream ----

TEST(TagPCDataStream, ReadsDecodedCharactersUpToMarkup) {
    TTagLibContext context;
    TTagEngine& engine = context.GetEngine();
    TTagStrStream in(0);
    in.SetText("<Tag>a&lt;b&#x43;d</Tag>");
    engine.SetStream(&in);
    engine.SetRoot(nullptr);
    ASSERT_TRUE(engine.ReadStartTag("Tag"));
    TTagPCDataStream& pc = engine.GetPCDataStream();
    EXPECT_EQ(&pc, &engine.GetPCDataStream());
    std::string s;
    // The limit counts decoded characters, so 2 covers "a&lt;", which is five characters of input.
    // A limit of 0 means up to the next markup, so the next call returns the 3 characters of
    // "bCd".
    EXPECT_EQ(pc.ReadStr(s, 2), 2);
    EXPECT_EQ(s, "a<");
    EXPECT_EQ(pc.ReadStr(s, 0), 3);
    EXPECT_EQ(s, "bCd");
    // At markup ReadChar gives NUL and ReadStr gives 0 with an emptied string. The end tag itself
    // is not consumed, so ReadEndTag can still read it afterwards.
    EXPECT_EQ(pc.ReadChar(), '\0');
    EXPECT_EQ(pc.ReadStr(s, 0), 0);
    EXPECT_EQ(s, "");
    EXPECT_TRUE(engine.ReadEndTag("Tag"));
    std::string where;
    pc.GetPositionText(where);
    EXPECT_EQ(where, engine.GetPositionText());
    engine.SetStream(nullptr);
}

TEST(TagPCDataStream, UnfinishedEntityIsLexicalError16) {
    TTagLibContext context;
    TTagEngine& engine = context.GetEngine();
    TTagStrStream in(0);
    in.SetText("<Tag>a&lt");
    engine.SetStream(&in);
    ASSERT_TRUE(engine.ReadStartTag("Tag"));
    TTagPCDataStream& pc = engine.GetPCDataStream();
    EXPECT_EQ(pc.ReadChar(), 'a');
    // The "a" was delivered before the broken reference was reached. Unescape would leave "&lt"
    // without its ";" as plain text, but this stream reports it as an error.
    auto error = TagErrorOf([&] { pc.ReadChar(); });
    ASSERT_TRUE(error);
    EXPECT_NE(error->Message().find("code = 16, message = Unfinished entity"), std::string::npos)
        << error->Message();
    engine.SetStream(nullptr);
}

TEST(TagPCDataStream, WritesEscapedCharactersAndLineBreaks) {
    TTagLibContext context;
    TTagEngine& engine = context.GetEngine();
    TTagStrStream out(TTagStrStream::kOutputMode);
    engine.SetStream(&out);
    TTagPCDataStream& pc = engine.GetPCDataStream();
    engine.WriteStartTag("Tag");
    // A single ">" written with WriteChar is always escaped, while WriteStr escapes it only after
    // "]]".
    pc.WriteChar('>');
    // A count of 0 means the whole string; any other count here is the number of characters to
    // take, so "xyz" with 2 writes "xy".
    pc.WriteStr("a>b&", 0);
    pc.WriteStr("\r\n", 2);
    pc.WriteStr("xyz", 2);
    engine.WriteEndTag("Tag");
    engine.Flush();
    std::string text;
    out.GetText(text);
    EXPECT_EQ(text, "<Tag>&gt;a>b&amp;\r\nxy</Tag>\r\n");
    engine.SetStream(nullptr);
}

TEST(TagPCDataStream, EndOfCdataSplitAcrossPiecesIsEscapedToo) {
    struct Case {
        std::vector<std::string> pieces;
        std::string written;
    };
    // The pieces form one run of text, so trailing "]" characters are remembered between calls:
    // "]", "]" and ">" end up as "]]&gt;". One "]" is not enough, and an "&" in between breaks the
    // run.
    const Case cases[] = {
        {{"a]]", ">b"}, "a]]&gt;b"},
        {{"a]", "]>b"}, "a]]&gt;b"},
        {{"]", "]", ">"}, "]]&gt;"},
        {{"a]", ">b"}, "a]>b"},
        {{"]]", "&>"}, "]]&amp;>"},
    };
    TTagLibContext context;
    TTagEngine& engine = context.GetEngine();
    for (const auto& c : cases) {
        TTagStrStream out(TTagStrStream::kOutputMode);
        engine.SetStream(&out);
        engine.WriteStartTag("Tag");
        for (const std::string& piece : c.pieces) engine.GetPCDataStream().WriteStr(piece, 0);
        engine.WriteEndTag("Tag");
        engine.Flush();
        std::string text;
        out.GetText(text);
        EXPECT_EQ(text, "<Tag>" + c.written + "</Tag>\r\n") << c.written;
    }
    engine.SetStream(nullptr);
}

// ---- Making an engine ----

// Counts the tokens it delivers.
class TCountingLexer : public TTagLexer {
public:
    // Keeps a reference, so the counter must live as long as the lexer; here it is a member of the
    // engine that creates the lexer.
    explicit TCountingLexer(int& tokens) : tokens_(tokens) {}
    bool NextToken() override {
        // Counts before the base runs, so a token that ends in a lexical error is counted as well.
        ++tokens_;
        return TTagLexer::NextToken();
    }

private:
    int& tokens_;
};

// An engine with a lexer and an initial state of its own.
class TOwnLexerEngine : public TTagEngine {
public:
    using TTagEngine::TTagEngine;
    std::unique_ptr<TTagLexer> CreateLexer() override {
        ++lexersMade;
        auto lexer = std::make_unique<TCountingLexer>(tokens);
        // A lexer made by an override must be connected to the engine here, or its errors would
        // not become engine errors. The handler captures this, so the lexer must not outlive its
        // engine.
        lexer->OnError = [this](TTagLexer& sender) { LexerError(sender); };
        return lexer;
    }
    void Initialize() override {
        // The base goes first, so the value set below is the last one written. It also creates the
        // lexer, through the CreateLexer override.
        TTagEngine::Initialize();
        StrictStartTags = false;
    }

    int lexersMade = 0;
    int tokens = 0;
};

TEST(TagEngineMaking, OverridesOfADerivedEngineAreUsed) {
    struct Case {
        const char* how;
        std::function<std::unique_ptr<TOwnLexerEngine>()> make;
        int lexersBeforeUse;
        bool initialized;
    };
    // A base constructor cannot call overrides of a derived class. An engine that is just
    // constructed therefore starts with no lexer and with strict start tags, while MakeTagEngine
    // runs Initialize on the finished object and gets one lexer and the derived setting.
    const Case cases[] = {
        {"constructed", [] { return std::make_unique<TOwnLexerEngine>(); }, 0, false},
        {"MakeTagEngine", [] { return MakeTagEngine<TOwnLexerEngine>(); }, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        std::unique_ptr<TOwnLexerEngine> engine = c.make();
        EXPECT_EQ(engine->lexersMade, c.lexersBeforeUse);
        EXPECT_EQ(engine->StrictStartTags, !c.initialized);
        TTagLibContext context;
        context.SetEngine(engine.get());
        TTagObject obj;
        context.LoadFromString("<Tag>abc</Tag>", &obj);
        EXPECT_EQ(obj.Text, "abc");
        // Holds for both ways: the constructed engine makes its lexer on first use, and the
        // initialized one goes on using the lexer it has.
        EXPECT_EQ(engine->lexersMade, 1);
        EXPECT_GT(engine->tokens, 0);
        // Errors of the derived lexer still reach the engine.
        auto error = TagErrorOf([&] { context.LoadFromString("<Tag", &obj); });
        ASSERT_TRUE(error);
        EXPECT_NE(error->Message().find("code = 15, message = Unfinished start tag"),
                  std::string::npos)
            << error->Message();
    }
}

TEST(TagEngineMaking, InitializeGivesTheEngineANewLexerOnTheSameStream) {
    TOwnLexerEngine engine;
    TTagStrStream in(0);
    in.SetText("<A>x</A>");
    engine.SetStream(&in);
    EXPECT_EQ(engine.lexersMade, 1);
    // SetStream already made the first lexer. The second one must take over the current stream,
    // since the read below works without another SetStream.
    engine.Initialize();
    EXPECT_EQ(engine.lexersMade, 2);
    std::string name, value;
    EXPECT_TRUE(engine.ReadElement(name, value));
    EXPECT_EQ(name, "A");
    EXPECT_EQ(value, "x");
    engine.SetStream(nullptr);
}

// ---- Context ----

class TCountingEngine : public TTagEngine {
public:
    using TTagEngine::TTagEngine;
    // Does not call the base, so counting is all it does.
    void Reset() override { ++resets; }
    int resets = 0;
};

TEST(TagLibContext, OwnsOneEngineMadeByEngineClass) {
    TTagLibContext context;
    // Engine only reports what exists and gives null before the first use, while GetEngine creates
    // the engine when there is none.
    EXPECT_EQ(context.Engine(), nullptr);
    context.EngineClass = [](TTagLibContext& c) { return std::make_unique<TCountingEngine>(&c); };
    TTagEngine& engine = context.GetEngine();
    EXPECT_EQ(&engine, &context.GetEngine());
    EXPECT_EQ(engine.Context(), &context);
    auto* counting = dynamic_cast<TCountingEngine*>(&engine);
    ASSERT_NE(counting, nullptr);
    TTagObject obj;
    Save(context, &obj);
    context.LoadFromString("<Tag></Tag>", &obj);
    // Once for SetRoot and once for WriteDocument when writing; once for SetRoot when reading.
    EXPECT_EQ(counting->resets, 3);
}

class TTrackedEngine : public TTagEngine {
public:
    TTrackedEngine(TTagLibContext* context, int& destroyed)
        : TTagEngine(context), destroyed_(destroyed) {}
    ~TTrackedEngine() override { ++destroyed_; }

private:
    // Refers to a counter in the test, which is declared before the context so that it still
    // exists when the context destroys its engine.
    int& destroyed_;
};

TEST(TagLibContext, FreesItsOwnEngineWhenGivenAnotherOrDestroyed) {
    int destroyed = 0;
    auto tracked = [&](TTagLibContext& c) { return std::make_unique<TTrackedEngine>(&c, destroyed); };
    TTagEngine external;
    {
        TTagLibContext context;
        context.EngineClass = tracked;
        context.GetEngine();
        // The context's own engine is destroyed at this point, giving 1. Setting null then only
        // drops the external engine, GetEngine makes a second tracked one, and the end of the
        // scope destroys that, giving 2.
        context.SetEngine(&external);
        EXPECT_EQ(destroyed, 1);
        context.SetEngine(nullptr);
        context.GetEngine();
        EXPECT_EQ(destroyed, 1);
    }
    EXPECT_EQ(destroyed, 2);
}

TEST(TagLibContext, UsesAnEngineItWasGivenWithoutOwningIt) {
    TTagEngine external;
    // Makes the engine recognizable: output without a declaration shows that the context writes
    // with this engine and not with the one it made itself.
    external.WriteHeader = false;
    {
        TTagLibContext context;
        context.GetEngine();
        context.SetEngine(&external);
        EXPECT_EQ(&context.GetEngine(), &external);
        TTagObject obj;
        EXPECT_EQ(Save(context, &obj), "<Tag></Tag>\r\n");
    }
    // The context is gone; the engine it was given still works.
    TTagLibContext other;
    other.SetEngine(&external);
    TTagObject obj;
    EXPECT_EQ(Save(other, &obj), "<Tag></Tag>\r\n");
}

TEST(TagLibContext, FileRoundTripStopsAtNul) {
    const std::filesystem::path dir = testing::TempDir();
    const std::string file = (dir / "taglib_context_test.xml").string();
    TTagLibContext context;
    TTagObject obj;
    obj.Text = "a<b\xE9";
    context.SaveToFile(&obj, file, true);
    {
        // Binary mode keeps CRLF from being translated, so the exact bytes are compared. The inner
        // scope closes the file before it is loaded again.
        std::ifstream in(file, std::ios::binary);
        // The extra parentheses keep this from being parsed as a function declaration.
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes, kDeclarationLine + "<Tag>a&lt;b&#xE9;</Tag>\r\n");
    }
    TTagObject back;
    context.LoadFromFile(file, &back);
    EXPECT_EQ(back.Text, "a<b\xE9");

    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        // The NUL goes in as a char because a literal would end at it. Loading stops there, so the
        // content is the same as "<Tag>ab" with no end tag, which is accepted, and the wrong
        // "</Tagx>" is not reached.
        out << "<Tag>ab"s << '\0' << "</Tagx>garbage";
    }
    TTagObject cut;
    EXPECT_NO_THROW(context.LoadFromFile(file, &cut));
    EXPECT_EQ(cut.Text, "ab");
    std::filesystem::remove(file);
}

TEST(TagLibContext, MissingFilesRaiseFileErrors) {
    // The directory itself does not exist, so saving fails as well; with only the file missing,
    // saving could simply create it.
    const std::filesystem::path missing =
        std::filesystem::path(testing::TempDir()) / "no_such_dir_for_taglib" / "x.xml";
    TTagLibContext context;
    TTagObject obj;
    EXPECT_THROW(context.LoadFromFile(missing.string(), &obj), EFileError);
    EXPECT_THROW(context.SaveToFile(&obj, missing.string()), EFileError);
}

TEST(TagLibContext, GlobalContextIsMadeOnceAndCanBeReplaced) {
    TTagLibContext& first = GetLibContext();
    EXPECT_EQ(&first, &GetLibContext());
    auto replacement = std::make_unique<TTagLibContext>();
    // Kept to compare addresses, since ownership moves into SetLibContext on the next line.
    TTagLibContext* raw = replacement.get();
    SetLibContext(std::move(replacement));
    EXPECT_EQ(&GetLibContext(), raw);
    // Null removes the current context, and the next GetLibContext call still has to return a
    // usable reference.
    SetLibContext(nullptr);
    EXPECT_NE(&GetLibContext(), nullptr);
}

}  // namespace
