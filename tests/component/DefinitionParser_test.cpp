/*
 * Checks how ParseDefinition turns definition text into a tree of objects, properties and values,
 * and how it reports malformed text. The value tests go through ValueOf, which wraps one value in
 * a small object, so that they deal with the value alone; the tree and error tests pass whole
 * definitions. Results are compared field by field, errors by the line and message of the
 * EReadError thrown. The tests share no state.
 */
#include "DefinitionParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ComponentErrors.h"

namespace {

// The value of the only property of a definition whose one object holds Text as that value.
TDefValue ValueOf(const std::string& valueText) {
    TDefObject root = ParseDefinition("object f: TF\n  P = " + valueText + "\nend");
    // ASSERT_EQ would not compile here, as it needs a function returning void. If the property is
    // missing, at(0) below throws and so still ends the test.
    EXPECT_EQ(root.Properties.size(), 1u);
    return root.Properties.at(0).Value;
}

}  // namespace

TEST(ParseDefinition, BuildsTheTreeOfObjectsWithTheirPropertiesAndLines) {
    TDefObject root = ParseDefinition(
        "\n"
        "OBJECT frmMain: TfrmMain\n"
        "  Caption = 'Orbanel Setup'\n"
        "  object Panel2: TPanel\n"
        "    Font.Height = -11\n"
        "    object btnRun: TButton\r\n"
        "      OnClick = btnRunClick\r"
        "    End\n"
        "  end\n"
        "  object XlDictionary1: TXlDictionary\n"
        "  end\n"
        "end\n");
    EXPECT_EQ(root.Name, "frmMain");
    EXPECT_EQ(root.ClassName, "TfrmMain");
    EXPECT_EQ(root.Line, 2);
    ASSERT_EQ(root.Properties.size(), 1u);
    EXPECT_EQ(root.Properties[0].Path, "Caption");
    EXPECT_EQ(root.Properties[0].Line, 3);
    ASSERT_EQ(root.Objects.size(), 2u);
    const TDefObject& panel = root.Objects[0];
    // A dotted name stays one path in the tree; finding the nested object is left to the reader of
    // the tree.
    EXPECT_EQ(panel.Properties.at(0).Path, "Font.Height");
    EXPECT_EQ(panel.Properties.at(0).Value.Kind, TDefValue::vkNumber);
    EXPECT_EQ(panel.Properties.at(0).Value.Text, "-11");
    ASSERT_EQ(panel.Objects.size(), 1u);
    EXPECT_EQ(panel.Objects[0].Line, 6);
    EXPECT_EQ(panel.Objects[0].Properties.at(0).Line, 7);
    EXPECT_EQ(panel.Objects[0].Properties.at(0).Value.Kind, TDefValue::vkIdent);
    EXPECT_EQ(root.Objects[1].Name, "XlDictionary1");
    EXPECT_EQ(root.Objects[1].Line, 10);
}

TEST(ParseDefinition, ReadsTheFormsOfTexts) {
    struct Case {
        const char* written;
        // A std::string rather than a char pointer, as the expected text of #0 is one zero byte,
        // which a C string would show as empty.
        std::string text;
    } cases[] = {
        {"''", ""},
        {"'Cancel'", "Cancel"},
        {"'Yes, I''ve included'", "Yes, I've included"},
        {"'line 1'#13#10'line 2'", "line 1\r\nline 2"},
        {"#$41#66'c'", "ABc"},
        {"#$4a#$4A#$fF", "JJ\xff"},  // hexadecimal codes in either letter case
        {"'Ka'#191'dy'",
         "Ka\xbf"
         "dy"},
        {"'first part, ' +\n    'second part'", "first part, second part"},
        {"#0", std::string(1, '\0')},
    };
    for (const Case& c : cases) {
        TDefValue value = ValueOf(c.written);
        EXPECT_EQ(value.Kind, TDefValue::vkString) << c.written;
        EXPECT_EQ(value.Text, c.text) << c.written;
    }
}

TEST(ParseDefinition, ReadsNumbersIdentifiersListsAndSets) {
    // Text keeps a number as written, so nothing is lost to conversion or rounding.
    EXPECT_EQ(ValueOf("1.5e-3").Text, "1.5e-3");
    TDefValue reference = ValueOf("dmLangDict.XlDictionary1");
    EXPECT_EQ(reference.Kind, TDefValue::vkIdent);
    EXPECT_EQ(reference.Text, "dmLangDict.XlDictionary1");

    // Items are separated by white space alone, while "+" joins its two sides into one item: the
    // four texts give three items.
    TDefValue list = ValueOf("(\n    ''\n    'a' + 'b'\n    '\"Cancel\",\"&Anuluj\"')");
    EXPECT_EQ(list.Kind, TDefValue::vkList);
    EXPECT_EQ(list.Items, (std::vector<std::string>{"", "ab", "\"Cancel\",\"&Anuluj\""}));
    EXPECT_TRUE(ValueOf("()").Items.empty());

    TDefValue set = ValueOf("[akLeft, akTop]");
    EXPECT_EQ(set.Kind, TDefValue::vkSet);
    EXPECT_EQ(set.Items, (std::vector<std::string>{"akLeft", "akTop"}));
    EXPECT_TRUE(ValueOf("[]").Items.empty());
}

TEST(ParseDefinition, SyntaxErrorsNameTheirLine) {
    struct Case {
        const char* text;
        int line;
        const char* message;
    } cases[] = {
        {"", 1, "Expected \"object\" but found end of text"},
        {"object f TF\nend", 1, "Expected \":\" but found \"TF\""},
        {"object f: TF\n  Caption = 'open\nend", 2, "Unterminated text"},
        {"object f: TF\n  Caption 'x'\nend", 2, "Expected \"=\" but found a text"},
        {"object f: TF\n  Caption =\nend", 3, "Expected a value but found \"end\""},
        {"object f: TF\n  Caption = 'a' +\nend", 3,
         "Expected a text after \"+\" but found \"end\""},
        {"object f: TF\n  Items = (\n    'a'\n    b)\nend", 4, "Expected a text or \")\""},
        {"object f: TF\n  Anchors = [akLeft akTop]\nend", 2, "Expected \"]\" but found \"akTop\""},
        {"object f: TF\n  C = #256\nend", 2, "Invalid character code"},
        {"object f: TF\n  C = #$100\nend", 2, "Invalid character code"},
        {"object f: TF\n  C = 'a' 'b'\nend", 2, "Expected a property, \"object\" or \"end\""},
        {"object f: TF\n  C = 'a'\n  object b: TB\n  end\n  D = 1\nend", 5,
         "Property D after the objects of f"},
        {"object f: TF\n  object b: TB\n  end\n", 4, "\"end\" of object f missing"},
        {"object f: TF\nend\nobject g: TG\nend", 3, "Text after the end of the definition"},
        {"object f: TF\n  C = @\nend", 2, "Unexpected character '@'"},
    };
    for (const Case& c : cases) {
        try {
            ParseDefinition(c.text);
            ADD_FAILURE() << "no error for: " << c.text;
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Line(), c.line) << c.text;
            // The expected message may be just a part of the real one, so it is searched for; the
            // check below uses rfind from position 0, which matches only at the very start.
            EXPECT_NE(e.Message().find(c.message), std::string::npos) << e.Message();
            EXPECT_EQ(e.Message().rfind("Line " + std::to_string(c.line) + ": ", 0), 0u)
                << e.Message();
        }
    }
}
