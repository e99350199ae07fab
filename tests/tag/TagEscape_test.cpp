/*
 * Checks how the engine escapes character data: values are written through its line writer and the
 * current line is read back, with Escape as the reference for every byte value.
 */
#include <gtest/gtest.h>

#include <string>

#include "TagLib.h"

namespace {

// Character data written by the engine, from an empty current line.
std::string Written(TTagEngine& engine, const std::string& value) {
    // One engine serves many values, so what the previous one left in the line must go first.
    engine.LineWriter().CurrentLine().SetLength(0);
    engine.WritePCData(value);
    return engine.LineWriter().CurrentLine().AsString();
}

TEST(TagEscape, CharacterDataMatchesEscapeForEveryCharacterAtEveryOffset) {
    TTagEngine engine;
    for (int code = 0; code < 256; ++code) {
        for (std::size_t offset = 0; offset < 20; ++offset) {
            std::string value(20, 'a');
            value[offset] = static_cast<char>(code);
            std::string expected;
            engine.Escape(value, expected);
            ASSERT_EQ(Written(engine, value), expected) << "code " << code << " at " << offset;
        }
    }
}

TEST(TagEscape, LongRunsKeepLineBreaksTabsAndQuotes) {
    TTagEngine engine;
    const std::string value = "first line\r\n\tsecond \"line\" > 'third' & <fourth>, then more text";
    EXPECT_EQ(Written(engine, value),
              "first line\r\n\tsecond \"line\" > 'third' &amp; &lt;fourth>, then more text");
}

TEST(TagEscape, SeveralMarkedCharactersInOneBlock) {
    TTagEngine engine;
    // The literal is split because \x7Fd would be read as one hex escape.
    EXPECT_EQ(Written(engine, "a&b<c\x7F" "d\xB9"), "a&amp;b&lt;c&#x7F;d&#xB9;");
    // The explicit length keeps the NUL.
    EXPECT_EQ(Written(engine, std::string("x\0y", 3)), "x&#x00;y");
}

}  // namespace
