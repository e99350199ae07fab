/*
 * Checks the text a line writer hands out through TakeText, GetText and Lines after writes, line
 * ends and cuts, where a finished line counts two characters more than its text for the CR LF.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TagCntrs.h"

namespace {

using Lines = std::vector<std::string>;

TEST(TagLineWriterTake, GivesTheJoinedTextAndLeavesTheWriterEmpty) {
    TFastLineWriteBuffer writer;
    writer.Write("ab");
    writer.NewLine();
    writer.Write("c");  // unfinished: taking the text finishes it
    std::string text = "held before";
    writer.TakeText(text);
    EXPECT_EQ(text, "ab\r\nc\r\n");
    EXPECT_TRUE(writer.Lines().empty());
    EXPECT_EQ(writer.GetTextLength(), 0);
    EXPECT_EQ(writer.CurrentLine().Length(), 0);
}

TEST(TagLineWriterTake, WhatTheStringHeldNeverReachesLaterLines) {
    TFastLineWriteBuffer writer;
    std::string text = "held before";
    writer.Write("a");
    writer.TakeText(text);
    writer.Write("b");
    writer.NewLine();
    EXPECT_EQ(writer.Lines(), (Lines{"b"}));
    EXPECT_EQ(writer.GetTextLength(), 3);
    std::string again;
    writer.TakeText(again);
    EXPECT_EQ(again, "b\r\n");
    EXPECT_EQ(text, "a\r\n");
}

TEST(TagLineWriterTake, LinesFollowEveryChange) {
    TFastLineWriteBuffer writer;
    writer.Write("one");
    writer.NewLine();
    EXPECT_EQ(writer.Lines(), (Lines{"one"}));
    writer.Write("two\r\nthree");
    writer.NewLine();
    EXPECT_EQ(writer.Lines(), (Lines{"one", "two\r\nthree"}));
    // "one" with its line end is 5 characters, "two", CR LF, "three" and the final line end are
    // 12, together 17.
    EXPECT_EQ(writer.GetTextLength(), 17);
    // Position 12 falls after "th", two characters into "three". The break written inside the
    // second entry now separates lines, so two entries become three.
    writer.Truncate(12);
    EXPECT_EQ(writer.Lines(), (Lines{"one", "two", "th"}));
    std::string text;
    writer.GetText(text);
    EXPECT_EQ(text, "one\r\ntwo\r\nth\r\n");
}

}  // namespace
