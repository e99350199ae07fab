/*
 * Checks splitting a CSV line into fields and building one. CSVExtractField takes the first field
 * off the line, which it shortens in place, so repeated calls walk through it. CSVAppendField
 * returns the longer line, and the two must undo each other.
 */
#include "CSVUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> ExtractAll(std::string line) {
    std::vector<std::string> fields;
    // Runs at least once, so an empty line gives one empty field. An empty field at the very end
    // is not returned: "a," leaves nothing after "a".
    do {
        std::string field;
        CSVExtractField(line, ',', '"', field);
        fields.push_back(field);
    } while (!line.empty());
    return fields;
}

}  // namespace

TEST(CSVUtils, ExtractFieldCases) {
    struct Case {
        std::string line, field, rest;
    };
    // Quotes count only when the field starts with one: a"b and a field with a leading space keep
    // theirs. After the closing quote, text up to the separator is still added, so "ab"cd gives
    // abcd. A missing closing quote takes in the rest of the line.
    const std::vector<Case> cases = {
        {"\"Cancel\",\"&Anuluj\"", "Cancel", "\"&Anuluj\""},
        {"\"&Anuluj\"", "&Anuluj", ""},
        {"\"say \"\"hi\"\"\",next,more", "say \"hi\"", "next,more"},
        {"\"unterminated,x", "unterminated,x", ""},
        {"\"ab\"cd,x", "abcd", "x"},
        {"\"a\"b\"c,d", "abc", "d"},
        {"\"a,b\",c", "a,b", "c"},
        {"\"\",x", "", "x"},
        {"\"\"\"\"", "\"", ""},
        {"", "", ""},
        {",x", "", "x"},
        {"a,", "a", ""},
        {"plain", "plain", ""},
        {"a, \"b\"", "a", " \"b\""},
        {" \"b\"", " \"b\"", ""},
        {"a\"b,c", "a\"b", "c"},
    };
    for (const auto& c : cases) {
        std::string line = c.line;
        std::string field = "stale";
        CSVExtractField(line, ',', '"', field);
        EXPECT_EQ(field, c.field) << c.line;
        EXPECT_EQ(line, c.rest) << c.line;
    }
}

TEST(CSVUtils, ExtractHonoursOtherSeparatorAndQuote) {
    std::string line = "'a;b';'it''s';c";
    std::string field;
    CSVExtractField(line, ';', '\'', field);
    EXPECT_EQ(field, "a;b");
    CSVExtractField(line, ';', '\'', field);
    EXPECT_EQ(field, "it's");
    EXPECT_EQ(line, "c");
}

TEST(CSVUtils, AppendFieldQuotesOnlyForSeparatorOrQuote) {
    struct Case {
        std::string line, value, result;
    };
    const std::vector<Case> cases = {
        {"", "a,b", "\"a,b\""},
        {"", "say \"hi\"", "\"say \"\"hi\"\"\""},
        {"Save", "Save", "Save,Save"},
        {"", "x", "x"},
        {"x", "", "x,"},
        {"", " padded ", " padded "},
        {"k", "&Zapisz", "k,&Zapisz"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CSVAppendField(c.line, c.value, ',', '"'), c.result) << c.value;
}

TEST(CSVUtils, AppendedFieldsExtractBackUnchanged) {
    const std::vector<std::string> values = {"Cancel", "a,b", "\"",           "\"\"x\"", " a ",
                                             "",       ",",   "\xe6\xf3\xb3", "end"};
    std::string line;
    for (const auto& value : values) line = CSVAppendField(line, value, ',', '"');
    EXPECT_EQ(ExtractAll(line), values);
}

TEST(CSVUtils, EmptyFirstFieldIsLostBeforeASecond) {
    // Appending an empty value to an empty line leaves it empty, so the next call sees no earlier
    // field and adds no separator.
    const std::string line = CSVAppendField(CSVAppendField("", "", ',', '"'), "x", ',', '"');
    EXPECT_EQ(line, "x");
}
