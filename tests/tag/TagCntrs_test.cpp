/*
 * Exercises a growable character buffer, a character stack, a writer that gathers lines, and a
 * string stream that either reads a text or collects one. Each test builds its own objects and
 * checks what they report after every few calls, so no state passes between tests. Character
 * indexes and stream positions count from 1, and the cases outside the valid range show requests
 * being ignored, clamped or answered with NUL instead of raising an error. The last tests cover
 * the exception that carries an error code and a list of detail lines.
 */
#include "TagCntrs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TagErrors.h"

using namespace std::string_literals;

namespace {

std::string PositionAfterReading(const std::string& text, int count) {
    // Mode 0 is the reading mode. The count may exceed the length of the text, because the
    // position stops one past the last character.
    TTagStrStream stream(0);
    stream.SetText(text);
    for (int i = 0; i < count; ++i) stream.ReadChar();
    std::string position;
    stream.GetPositionText(position);
    return position;
}

// ---- Buffers ----

TEST(TagStringBuffer, StartsEmptyWithStepTwenty) {
    TTagStringBuffer buffer;
    EXPECT_EQ(buffer.Length(), 0);
    EXPECT_EQ(buffer.Capacity(), 0);
    EXPECT_EQ(buffer.Delta(), 20);
    EXPECT_EQ(buffer.AsString(), "");
    // Data must work as a C string even at capacity 0; a null pointer would fail this comparison.
    EXPECT_STREQ(buffer.Data(), "");
}

TEST(TagStringBuffer, CapacityGrowsByRequestedSizePlusStep) {
    TTagStringBuffer buffer;
    std::vector<int32_t> growthLengths;
    int32_t capacity = buffer.Capacity();
    for (int i = 1; i <= 100; ++i) {
        buffer.AppendChar(static_cast<char>('a' + i % 26));
        // A growth sets the capacity to the length needed plus 20. The first character gives 1 +
        // 20 = 21, so the next growth comes at length 22, and each later one 21 characters after
        // the last.
        if (buffer.Capacity() != capacity) {
            growthLengths.push_back(buffer.Length());
            capacity = buffer.Capacity();
            EXPECT_EQ(capacity, buffer.Length() + 20);
        }
    }
    EXPECT_EQ(growthLengths, (std::vector<int32_t>{1, 22, 43, 64, 85}));
    EXPECT_EQ(buffer.Length(), 100);

    buffer.AppendString(std::string(50, 'x'));
    EXPECT_EQ(buffer.Length(), 150);
    // 150 does not fit in the 105 left by the growth at length 85, so a single growth covers the
    // whole append: 150 + 20.
    EXPECT_EQ(buffer.Capacity(), 170);

    TTagStringBuffer stepped;
    stepped.SetDelta(100);
    stepped.SetString("abc");
    EXPECT_EQ(stepped.Capacity(), 103);
}

TEST(TagStringBuffer, SetLengthKeepsMemoryAndIgnoresNegativeLengths) {
    TTagStringBuffer buffer;
    buffer.SetString("abc");
    buffer.SetLength(-1);
    EXPECT_EQ(buffer.AsString(), "abc");

    buffer.SetLength(0);
    EXPECT_EQ(buffer.Length(), 0);
    // This is still the 3 + 20 from SetString; a length of 0 gives no memory back.
    EXPECT_EQ(buffer.Capacity(), 23);
    EXPECT_EQ(buffer.AsString(), "");
    // Shrinking clears nothing: the old characters are still stored behind the length.
    EXPECT_EQ(buffer.GetChar(2), 'b');
    // The read past the length has moved the length to the index that was read.
    EXPECT_EQ(buffer.Length(), 2);

    buffer.SetLength(10);
    EXPECT_EQ(buffer.Length(), 10);
    EXPECT_EQ(buffer.Capacity(), 23);
    // The 'c' comes back too, followed by seven characters of zero fill. The s suffix is needed to
    // keep the NULs in the expected string.
    EXPECT_EQ(buffer.AsString(), "abc\0\0\0\0\0\0\0"s);
}

TEST(TagStringBuffer, GetCharAndSetCharBeyondTheLengthExtendIt) {
    TTagStringBuffer buffer;
    buffer.SetString("abc");
    EXPECT_EQ(buffer.GetChar(5), '\0');
    EXPECT_EQ(buffer.Length(), 5);
    // Indexes below 1 give NUL and leave the length alone, unlike indexes above the length.
    EXPECT_EQ(buffer.GetChar(0), '\0');
    EXPECT_EQ(buffer.GetChar(-1), '\0');
    EXPECT_EQ(buffer.Length(), 5);

    buffer.SetChar(30, 'z');
    EXPECT_EQ(buffer.Length(), 30);
    // Index 30 exceeds the capacity of 23, so the buffer grows to 30 + 20.
    EXPECT_EQ(buffer.Capacity(), 50);
    EXPECT_EQ(buffer.GetChar(30), 'z');
    EXPECT_EQ(buffer.GetChar(29), '\0');  // grown memory is zero-filled
    // Index 0 lies before the first character, so this write has no effect, and the 'A' below
    // replaces the old 'a'.
    buffer.SetChar(0, 'q');
    buffer.SetChar(1, 'A');
    EXPECT_EQ(buffer.AsString().substr(0, 3), "Abc");
    EXPECT_EQ(buffer.Length(), 30);
}

TEST(TagStringBuffer, AppendsAndReplacementsKeepContents) {
    TTagStringBuffer buffer;
    buffer.AppendString("");
    EXPECT_EQ(buffer.Length(), 0);
    buffer.AppendString("<Tag");
    buffer.AppendChar('>');
    // The explicit count stores the NUL as data; without it the text would seem to end after 'x'.
    buffer.Append("x\0y", 3);
    EXPECT_EQ(buffer.AsString(), "<Tag>x\0y"s);
    std::string out = "stale";
    buffer.GetString(out);
    EXPECT_EQ(out, "<Tag>x\0y"s);

    buffer.SetString("ab");
    EXPECT_EQ(buffer.AsString(), "ab");
    EXPECT_EQ(std::string(buffer.Data(), 2), "ab");

    const std::string big(1000, '\xE9');
    // The two characters already held must survive the growth that this append forces.
    buffer.AppendString(big);
    EXPECT_EQ(buffer.AsString(), "ab" + big);
}

TEST(TagStringBuffer, LongAppendRunsMoveTheStorageRarely) {
    // Storage that grew only by the fixed step would move thousands of times here.
    TTagStringBuffer buffer;
    const char* last = nullptr;
    int relocations = 0;
    for (int i = 0; i < 200000; ++i) {
        buffer.AppendChar('x');
        // A changed address means that the storage moved. The first append counts as well, since
        // last starts as null.
        if (buffer.Data() != last) {
            ++relocations;
            last = buffer.Data();
        }
    }
    // Capacity follows the fixed step, but the address may change fewer than 64 times, so the two
    // must not be tied together.
    EXPECT_LT(relocations, 64);
    EXPECT_EQ(buffer.Length(), 200000);
    // Capacity changes at lengths 1, 22, 43 and so on. 199999 % 21 is 16, so the last change was
    // at 199984 and the result is 200004.
    EXPECT_EQ(buffer.Capacity(), 200000 - (200000 - 1) % 21 + 20);
}

TEST(TagStackStringBuffer, PopsInReverseOrderThenGivesNul) {
    TStackStringBuffer stack;
    EXPECT_EQ(stack.Pop(), '\0');
    stack.AppendString("abc");
    EXPECT_EQ(stack.Pop(), 'c');
    EXPECT_EQ(stack.Pop(), 'b');
    // A push after some pops goes on top of what is left, here "a", so 'z' comes out before it.
    stack.AppendChar('z');
    EXPECT_EQ(stack.Pop(), 'z');
    EXPECT_EQ(stack.Pop(), 'a');
    EXPECT_EQ(stack.Pop(), '\0');
    EXPECT_EQ(stack.Length(), 0);
}

// ---- Line writer ----

TEST(TagLineWriter, NewLineOnAnEmptyLineAddsNothing) {
    TFastLineWriteBuffer writer;
    // NewLine finishes a line only if it holds characters, so repeated calls produce no blank
    // lines.
    writer.NewLine();
    writer.NewLine();
    writer.NewLine();
    EXPECT_TRUE(writer.Lines().empty());
    std::string text = "stale";
    writer.GetText(text);
    EXPECT_EQ(text, "");
    EXPECT_EQ(writer.GetTextLength(), 0);
}

TEST(TagLineWriter, JoinsFinishedLinesWithCrLf) {
    TFastLineWriteBuffer writer;
    writer.Write("a");
    writer.NewLine();
    writer.WriteChar('b');
    writer.NewLine();
    writer.Write("pending");
    // The unfinished line is not counted, but GetText finishes it.
    EXPECT_EQ(writer.GetTextLength(), 6);
    std::string text;
    writer.GetText(text);
    EXPECT_EQ(text, "a\r\nb\r\npending\r\n");
    // GetText has changed the writer: the 7 characters of "pending" and its CR LF add 9 to the
    // earlier 6.
    EXPECT_EQ(writer.GetTextLength(), 15);
    EXPECT_EQ(writer.CurrentLine().Length(), 0);
}

TEST(TagLineWriter, LineBreaksInsideWrittenTextStayInOneLine) {
    TFastLineWriteBuffer writer;
    writer.Write("a\r\nb");
    writer.NewLine();
    // Only NewLine ends a line while writing; a break inside the text is kept as data.
    ASSERT_EQ(writer.Lines().size(), 1u);
    EXPECT_EQ(writer.Lines()[0], "a\r\nb");
    std::string text;
    writer.GetText(text);
    EXPECT_EQ(text, "a\r\nb\r\n");
}

TEST(TagLineWriter, TruncateCutsTheJoinedTextAndSplitsItAgain) {
    struct Case {
        int32_t n;
        std::vector<std::string> lines;
    };
    // Joined text: "ab" CR LF "c" LF "d" CR LF "efg" CR LF (the second line holds a break).
    const std::vector<Case> cases = {
        {0, {}},
        {-1, {}},
        {1, {"a"}},
        {3, {"ab"}},
        {4, {"ab"}},
        {5, {"ab", "c"}},
        {7, {"ab", "c", "d"}},
        {12, {"ab", "c", "d", "efg"}},
        {100, {"ab", "c", "d", "efg"}},
    };
    for (const Case& c : cases) {
        TFastLineWriteBuffer writer;
        writer.Write("ab");
        writer.NewLine();
        writer.Write("c\nd");
        writer.NewLine();
        writer.Write("efg");  // still the current line: Truncate finishes it first
        // With n = 3 the cut falls between CR and LF, and the lone CR still ends "ab" without
        // adding a line. With n = 7, "c\nd", written as one line, comes back as two. 100 exceeds
        // the 14 characters, so nothing is cut, yet the text is split again all the same.
        writer.Truncate(c.n);
        EXPECT_EQ(writer.Lines(), c.lines) << c.n;
        EXPECT_EQ(writer.CurrentLine().Length(), 0) << c.n;
    }
}

TEST(TagLineWriter, StartsAgainAfterTruncateToZero) {
    TFastLineWriteBuffer writer;
    writer.Write("first");
    writer.NewLine();
    writer.Write("open");
    // The open line is dropped along with the finished one, so "open" cannot turn up in front of
    // "second".
    writer.Truncate(0);
    writer.Write("second");
    std::string text;
    writer.GetText(text);
    EXPECT_EQ(text, "second\r\n");
}

// ---- String stream ----

TEST(TagStrStream, ReadCharGivesNulForeverAtTheEnd) {
    TTagStrStream stream(0);
    stream.SetText("x");
    EXPECT_EQ(stream.ReadChar(), 'x');
    for (int i = 0; i < 3; ++i) EXPECT_EQ(stream.ReadChar(), '\0');
    // The position stops at Size + 1, which is 2 here, however often the end is read.
    EXPECT_EQ(stream.Position(), 2u);
}

TEST(TagStrStream, NulInsideTheTextIsReadLikeAnyCharacter) {
    TTagStrStream stream(0);
    stream.SetText("a\0b"s);
    EXPECT_EQ(stream.Size(), 3u);
    EXPECT_EQ(stream.ReadChar(), 'a');
    // A NUL result alone does not prove the end of the text; a caller has to look at the position
    // or the remaining count.
    EXPECT_EQ(stream.ReadChar(), '\0');
    EXPECT_EQ(stream.ReadChar(), 'b');
    EXPECT_EQ(stream.Position(), 4u);
}

TEST(TagStrStream, ReadStrTakesAtMostWhatIsLeft) {
    TTagStrStream stream(0);
    stream.SetText("hello");
    std::string s;
    EXPECT_EQ(stream.ReadStr(s, 10), 5);
    EXPECT_EQ(s, "hello");
    EXPECT_EQ(stream.ReadStr(s, 10), 0);
    // A read that finds nothing still clears the output string, so no old text is left in it.
    EXPECT_EQ(s, "");

    stream.Reset();
    EXPECT_EQ(stream.ReadStr(s, 2), 2);
    EXPECT_EQ(s, "he");
    EXPECT_EQ(stream.ReadChar(), 'l');
    // Counts of zero or less take nothing, so "lo" is still waiting for the last call.
    EXPECT_EQ(stream.ReadStr(s, 0), 0);
    EXPECT_EQ(stream.ReadStr(s, -4), 0);
    EXPECT_EQ(stream.ReadStr(s, 2), 2);
    EXPECT_EQ(s, "lo");
}

TEST(TagStrStream, NothingIsReadBeforeTheFirstText) {
    TTagStrStream stream(0);
    // Position 0 means that no text was set yet; SetText moves it to 1. That is why the column
    // below is 1, while an empty text gives 2.
    EXPECT_EQ(stream.Position(), 0u);
    EXPECT_EQ(stream.ReadChar(), '\0');
    std::string s = "stale";
    EXPECT_EQ(stream.ReadStr(s, 3), 0);
    EXPECT_EQ(s, "");
    EXPECT_EQ(stream.RemainingCount(), 0u);
    stream.GetPositionText(s);
    EXPECT_EQ(s, "/ Line: 1; Column: 1 /");
}

TEST(TagStrStream, PositionAndSizeOnlyMoveWithinTheText) {
    TTagStrStream stream(0);
    stream.SetText("abcdef");
    stream.SetPosition(4);
    EXPECT_EQ(stream.ReadChar(), 'd');
    // Reading 'd' left the position at 5. Neither 0 nor 7 is accepted for a text of 6 characters,
    // so it stays there.
    stream.SetPosition(0);
    stream.SetPosition(7);
    EXPECT_EQ(stream.Position(), 5u);

    // The size can be lowered but not raised above the text, so 9 is ignored.
    stream.SetSize(9);
    EXPECT_EQ(stream.Size(), 6u);
    stream.SetSize(5);
    EXPECT_EQ(stream.Size(), 5u);
    EXPECT_EQ(stream.ReadChar(), 'e');
    EXPECT_EQ(stream.ReadChar(), '\0');
    EXPECT_EQ(stream.GetTextLength(), 5);
    stream.SetPosition(6);
    EXPECT_EQ(stream.Position(), 6u);  // Size + 1 is not a valid position to set

    // SetSize only hid the last character, so Reset can bring back the full text and start again
    // at 1.
    stream.Reset();
    EXPECT_EQ(stream.Size(), 6u);
    EXPECT_EQ(stream.Position(), 1u);
    std::string text;
    stream.GetText(text);
    EXPECT_EQ(text, "abcdef");
}

TEST(TagStrStream, RemainingShowsTheUnreadInput) {
    TTagStrStream stream(0);
    stream.SetText("abcd");
    stream.ReadChar();
    EXPECT_EQ(std::string(stream.Remaining(), stream.RemainingCount()), "bcd");
    stream.Skip(2);
    EXPECT_EQ(stream.ReadChar(), 'd');
    EXPECT_EQ(stream.RemainingCount(), 0u);
}

TEST(TagStrStream, OutputModeCollectsWrittenText) {
    TTagStrStream stream(TTagStrStream::kOutputMode);
    EXPECT_TRUE(stream.IsBuffered());
    stream.WriteChar('<');
    // The count limits what is written: 4 takes "Tag>", 10 is cut to the 2 characters there are,
    // and 0 writes nothing.
    stream.WriteStr("Tag>rest", 4);
    stream.WriteStr("ab", 10);
    stream.WriteStr("ignored", 0);
    std::string text;
    stream.GetText(text);
    EXPECT_EQ(text, "<Tag>ab");
    EXPECT_EQ(stream.GetTextLength(), 7);
    EXPECT_EQ(stream.ReadChar(), '\0');

    // SetText replaces the collected text but does not make an output stream readable.
    stream.SetText("new");
    stream.GetText(text);
    EXPECT_EQ(text, "new");
    EXPECT_EQ(stream.ReadChar(), '\0');
    stream.GetPositionText(text);
    EXPECT_EQ(text, "/ Line: 1; Column: 1 /");
}

TEST(TagStrStream, WriteTakingWritesTheWholeTextAndEmptiesIt) {
    TTagStrStream stream(TTagStrStream::kOutputMode);
    std::string piece = "<Tag>";
    stream.WriteTaking(piece);
    std::string empty;
    stream.WriteTaking(empty);
    piece = "ab\r\n";
    // The string was emptied by the earlier call and is filled again, so the same variable can
    // serve for every piece.
    stream.WriteTaking(piece);
    EXPECT_TRUE(piece.empty());
    std::string text;
    stream.GetText(text);
    EXPECT_EQ(text, "<Tag>ab\r\n");
}

TEST(TagStrStream, WritingToAnInputStreamChangesNothing) {
    TTagStrStream stream(0);
    EXPECT_FALSE(stream.IsBuffered());
    stream.SetText("ab");
    // Writes in reading mode are dropped without an error and do not disturb the text or the
    // reading position.
    stream.WriteChar('x');
    stream.WriteStr("yz", 2);
    std::string text;
    stream.GetText(text);
    EXPECT_EQ(text, "ab");
    EXPECT_EQ(stream.ReadChar(), 'a');
}

TEST(TagStrStream, PositionTextCountsTheNextCharacterToRead) {
    struct Case {
        std::string text;
        int read;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"abc", 0, "/ Line: 1; Column: 2 /"},
        {"abc", 2, "/ Line: 1; Column: 4 /"},
        {"abc", 3, "/ Line: 1; Column: 5 /"},
        {"abc", 9, "/ Line: 1; Column: 5 /"},
        {"ab\r\ncd", 2, "/ Line: 2; Column: 1 /"},
        {"ab\r\ncd", 4, "/ Line: 2; Column: 2 /"},
        {"ab\r\ncd", 5, "/ Line: 2; Column: 3 /"},
        {"a\n\rb", 3, "/ Line: 2; Column: 2 /"},
        {"a\r\rb", 3, "/ Line: 3; Column: 2 /"},
        {"a\n\nb", 3, "/ Line: 3; Column: 2 /"},
        {"\n\n\n", 3, "/ Line: 4; Column: 2 /"},
        {"", 0, "/ Line: 1; Column: 2 /"},
    };
    for (const Case& c : cases) EXPECT_EQ(PositionAfterReading(c.text, c.read), c.expected) << c.text << " " << c.read;
}

// ---- Errors ----

TEST(TagError, SplitsDetailsIntoLines) {
    const ETagError error("Lexical error: x", 15, "a\r\nb");
    EXPECT_EQ(error.Message(), "Lexical error: x");
    EXPECT_STREQ(error.what(), "Lexical error: x");
    EXPECT_EQ(error.Code(), 15);
    EXPECT_EQ(error.ClassName(), "ETagError");
    EXPECT_EQ(error.Details(), (std::vector<std::string>{"a", "b"}));

    // A lone CR and a lone LF each end a line, which makes three lines.
    EXPECT_EQ(ETagError("m", 1, "a\rb\nc").Details().size(), 3u);
    EXPECT_EQ(ETagError("m", 1, "only").Details(), std::vector<std::string>{"only"});
    EXPECT_TRUE(ETagError("m", 1).Details().empty());
}

TEST(TagError, IsCaughtAsTheGeneralException) {
    try {
        // Catching by reference to the base must still give the derived class name. The number
        // inside the message is plain text, independent of the code passed next to it.
        throw ETagError("TagLib error, code = 31", 1, "/ Line: 1; Column: 1 /");
    } catch (const Exception& e) {
        EXPECT_EQ(e.ClassName(), "ETagError");
        EXPECT_EQ(e.Message(), "TagLib error, code = 31");
    }
}

}  // namespace
