/*
 * Checks saving an object to a string through TTagLibContext. The Text of a TSavedNote becomes the
 * escaped body of an element named after the class without its T. One form of SaveToString fills a
 * string given by the caller, the other returns a new one.
 */
#include <gtest/gtest.h>

#include <string>

#include "TagLib.h"

namespace {

class TSavedNote : public TTagObject {
    ORB_CLASS_INFO();
    using TTagObject::TTagObject;
};
ORB_DEFINE_CLASS(TSavedNote, &TTagObject::StaticClassInfo()) {}

const std::string kNoteDocument =
    "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>\r\n<SavedNote>a &amp; b</SavedNote>\r\n";

TEST(TagSaveToString, ReplacesWhateverTheStringHeld) {
    TTagLibContext context;
    TSavedNote note;
    note.Text = "a & b";
    std::string text = "left over";
    context.SaveToString(&note, true, text);
    EXPECT_EQ(text, kNoteDocument);
    context.SaveToString(&note, true, text);
    EXPECT_EQ(text, kNoteDocument);
}

TEST(TagSaveToString, EarlierResultsStayAsTheyWere) {
    TTagLibContext context;
    TSavedNote first, second;
    first.Text = "a & b";
    second.Text = "other";
    std::string a = context.SaveToString(&first);
    std::string b = context.SaveToString(&second);
    // Saving the first note again on the same context must show no trace of the second.
    std::string c = context.SaveToString(&first);
    EXPECT_EQ(a, kNoteDocument);
    EXPECT_EQ(b,
              "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>\r\n<SavedNote>other</SavedNote>\r\n");
    EXPECT_EQ(c, kNoteDocument);
}

TEST(TagSaveToString, FailureLeavesTheStringAndNamesTheOutputPosition) {
    TTagLibContext context;
    std::string text = "unchanged";
    try {
        context.SaveToString(nullptr, true, text);
        FAIL() << "no error";
    } catch (const ETagError& e) {
        EXPECT_EQ(e.Code(), 1);
        EXPECT_EQ(e.Message(),
                  "TagLib error, code = 30, message = Object not assigned: TagEngine.Root, "
                  "context = / Line: 1; Column: 1 /");
    }
    EXPECT_EQ(text, "unchanged");
}

TEST(TagSaveToString, EngineIsDetachedAfterwards) {
    TTagLibContext context;
    TSavedNote note;
    std::string text;
    context.SaveToString(&note, true, text);
    // The engine must not go on pointing to the stream of a finished save.
    EXPECT_EQ(context.GetEngine().Stream(), nullptr);
}

}  // namespace
