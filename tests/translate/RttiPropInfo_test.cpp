/*
 * Checks the property lists of components and the reading and writing of values as text through
 * them. TEdit serves as the main subject because it combines a writable text, a character, an
 * inherited number and a read-only text. Reads of other kinds give an empty text and writes to
 * them do nothing, so callers can pass any listed property without testing its kind first.
 */
#include "RttiPropInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestControls.h"

namespace {

// A component class that was never described in the metadata table.
class TUndescribed : public TComponent {
public:
    using TComponent::TComponent;
};

}  // namespace

TEST(RttiPropInfo, ListsInheritedPropertiesFirstThenTheClassesOwnInDeclarationOrder) {
    TEdit edit(nullptr);
    const TPropInfoList* props = GetPropInfoList(edit);
    ASSERT_NE(props, nullptr);
    std::vector<std::string> names;
    for (const TPropInfo* prop : *props) names.push_back(prop->Name);
    // Name and Tag come from TComponent; the other three follow in the order of TEdit's own
    // metadata.
    EXPECT_EQ(names, (std::vector<std::string>{"Name", "Tag", "Text", "PasswordChar", "Version"}));
    EXPECT_EQ(props->IndexOfName("PasswordChar"), 3);
    // Names are matched by exact case, and -1 reports no match.
    EXPECT_EQ(props->IndexOfName("passwordchar"), -1);

    TUndescribed undescribed(nullptr);
    try {
        // A missing description raises an error rather than giving an empty list.
        GetPropInfoList(undescribed);
        FAIL() << "a class without metadata gave a property list";
    } catch (const EPropertyError& e) {
        EXPECT_EQ(e.Message(),
                  "Object is not of class TPersistent, cannot retrieve RTTI information !");
    }
}

TEST(RttiPropInfo, OnlyTextKindsReadAndWriteTheirValue) {
    TEdit edit(nullptr);
    edit.Text = "abc";
    edit.PasswordChar = '*';
    edit.Tag = 5;
    const TPropInfoList& props = *GetPropInfoList(edit);
    const TPropInfo& text = props[props.IndexOfName("Text")];
    const TPropInfo& password = props[props.IndexOfName("PasswordChar")];
    const TPropInfo& tag = props[props.IndexOfName("Tag")];
    const TPropInfo& version = props[props.IndexOfName("Version")];
    EXPECT_EQ(XlPropKind(text), TXlPropKind::pkLongString);
    EXPECT_EQ(XlPropKind(password), TXlPropKind::pkChar);
    EXPECT_EQ(XlPropKind(tag), TXlPropKind::pkOther);
    EXPECT_EQ(GetPropText(edit, text), "abc");
    EXPECT_EQ(GetPropText(edit, password), "");
    EXPECT_EQ(GetPropText(edit, tag), "");

    SetPropText(edit, text, "xyz");
    SetPropText(edit, password, "#");
    // Neither this write nor the next one raises an error; the character and the number keep the
    // values set above.
    SetPropText(edit, tag, "7");
    SetPropText(edit, version, "2.0");  // read-only: ignored
    EXPECT_EQ(edit.Text, "xyz");
    EXPECT_EQ(edit.PasswordChar, '*');
    EXPECT_EQ(edit.Tag, 5);
    EXPECT_EQ(GetPropText(edit, version), "1.2");

    TRadioGroup group(nullptr);
    const TPropInfoList& groupProps = *GetPropInfoList(group);
    // A string list is not a text kind either, so it reads as empty.
    EXPECT_EQ(GetPropText(group, groupProps[groupProps.IndexOfName("Items")]), "");
}
