/*
 * Checks the reader and the escaper of Wine registry text. Most tests build a small hive text in
 * memory, hand it to TWineHive::Parse, then look keys up with FindKey and values with FindValue,
 * comparing types, raw bytes and decoded text. Problems() is checked beside the results, because a
 * bad line does not make the whole hive invalid. The tests share no state, but keys and values are
 * reached through pointers and references into the parsed hive, so a test keeps its hive alive
 * until the last check. The last two tests read sample files from ORB_TEST_DATA_DIR.
 */
#include "WineHive.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "WineText.h"

namespace {

constexpr const char* kHeader =
    "WINE REGISTRY Version 2\n;; All keys relative to REGISTRY\\\\Machine\n\n";

std::unique_ptr<TWineHive> ParseBody(const std::string& body) {
    return TWineHive::Parse(std::string(kHeader) + body);
}

// The value Name of the key at Path; fails the test when either is missing.
const TWineValue& ValueAt(const TWineHive& hive, std::string_view path, std::u16string_view name) {
    // FindKey follows symbolic links, so a path that leads through a link gives the value of the
    // key it points to.
    const TWineKey* key = hive.FindKey(path);
    // GoogleTest's ASSERT macros return without a value and so cannot be used in a function that
    // returns a reference. An exception ends the test here instead, and GoogleTest reports it as a
    // failure. The returned reference belongs to the hive and must not outlive it.
    if (!key) throw std::runtime_error("no key " + std::string(path));
    const TWineValue* value = key->FindValue(name);
    if (!value) throw std::runtime_error("no value");
    return *value;
}

// The string of a string value, without its terminating zero.
std::u16string Text(const TWineValue& value) {
    // Units() gives the data as 16-bit units with the terminating zero still there. Just one zero
    // is taken off, so the zeros inside a multi-string, and the one that ends its last part, stay
    // in the result.
    std::u16string units = value.Units();
    EXPECT_FALSE(units.empty());
    EXPECT_EQ(units.back(), u'\0');
    if (!units.empty()) units.pop_back();
    return units;
}

// Taking int lets a call mix character literals, zeros and values such as 0xff without a cast at
// each one; the conversion to a byte happens in the loop.
std::vector<uint8_t> Bytes(std::initializer_list<int> list) {
    std::vector<uint8_t> bytes;
    for (int b : list) bytes.push_back(static_cast<uint8_t>(b));
    return bytes;
}

std::string ReadDataFile(const std::string& name) {
    // Binary mode keeps the line ends as they are in the file. A file that cannot be opened gives
    // an empty text, which Parse reports as not valid, so the ASSERT on Valid() in the calling
    // test catches it.
    std::ifstream file(std::string(ORB_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

// The header must stand at the very start and carry version 2: a leading blank or version 1 is
// refused. Parse still returns an object then, with an empty root, so callers may search it
// without checking Valid() first.
TEST(WineHive, TextWithoutTheHeaderIsNoHive) {
    for (const char* text : {"", "REGEDIT4\n[Software]\n", "WINE REGISTRY Version 1\n[a]\n",
                             " WINE REGISTRY Version 2\n[a]\n"}) {
        const auto hive = TWineHive::Parse(text);
        EXPECT_FALSE(hive->Valid()) << text;
        EXPECT_TRUE(hive->Root().SubKeys().empty()) << text;
        EXPECT_EQ(hive->FindKey(std::string_view("a")), nullptr);
    }
}

TEST(WineHive, EmptyHiveIsValid) {
    const auto hive = TWineHive::Parse("WINE REGISTRY Version 2\n");
    EXPECT_TRUE(hive->Valid());
    EXPECT_TRUE(hive->Problems().empty());
    // An empty path names the root itself, the same object and not a copy, since the addresses are
    // compared.
    EXPECT_EQ(hive->FindKey(std::string_view("")), &hive->Root());
}

// The ";;" line is written with doubled backslashes like a key path, and RelativeTo() gives it
// back unescaped. The "#arch" line stands before the first section and so concerns the hive, not a
// key.
TEST(WineHive, HeaderCommentAndArchitecture) {
    const auto hive = TWineHive::Parse(
        "WINE REGISTRY Version 2\n;; All keys relative to REGISTRY\\\\User\\\\S-1-5-21-0-0-0-1000\n"
        "\n#arch=win64\n");
    EXPECT_EQ(hive->RelativeTo(), u"REGISTRY\\User\\S-1-5-21-0-0-0-1000");
    EXPECT_EQ(hive->Arch(), "win64");
}

TEST(WineHive, KeysWithTimesAndOptions) {
    // The deeper key comes first on purpose: its parents Software, Kestrava and Orbanel have to be
    // made on the way, before the second section names Kestrava. Modified() is the decimal number
    // behind the closing bracket, in this test 1700000000, and not the hexadecimal "#time" stamp.
    const auto hive = ParseBody(
        "[Software\\\\Kestrava\\\\Orbanel\\\\Client] 1700000000\n"
        "#time=1da1e2f3a4b5c6d\n"
        "#class=\"Orb class\"\n"
        "\"Version\"=\"3.1\"\n"
        "\n"
        "[Software\\\\Kestrava] 1600000000\n");
    ASSERT_TRUE(hive->Valid());
    EXPECT_TRUE(hive->Problems().empty());
    const TWineKey* client = hive->FindKey(std::string_view("Software\\Kestrava\\Orbanel\\Client"));
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->Name(), u"Client");
    EXPECT_EQ(client->Path(), u"Software\\Kestrava\\Orbanel\\Client");
    EXPECT_EQ(client->Modified(), 1700000000);
    EXPECT_EQ(client->ClassName(), u"Orb class");
    EXPECT_FALSE(client->IsLink());
    // Keys on the way exist without lines of their own; a later section reopens a key.
    const TWineKey* orbanel = hive->FindKey(std::string_view("Software\\Kestrava\\Orbanel"));
    ASSERT_NE(orbanel, nullptr);
    EXPECT_TRUE(orbanel->Values().empty());
    ASSERT_EQ(orbanel->SubKeys().size(), 1u);
    // The second section gives its time to the Kestrava key made earlier. Had it made a new key,
    // the lookup of Client or the single subkey of the root would no longer hold.
    EXPECT_EQ(hive->FindKey(std::string_view("Software\\Kestrava"))->Modified(), 1600000000);
    EXPECT_EQ(hive->Root().SubKeys().size(), 1u);
}

// The first number does not fit into 64 bits and becomes 0 rather than a wrapped or clamped value.
// The second is exactly INT64_MAX, the largest that is still accepted.
TEST(WineHive, AKeyTimeBeyondTheClocksRangeIsNoTime) {
    const auto hive = TWineHive::Parse(
        "WINE REGISTRY Version 2\n[A] 99999999999999999999\n[B] 9223372036854775807\n");
    EXPECT_EQ(hive->FindKey(std::string_view("A"))->Modified(), 0);
    EXPECT_EQ(hive->FindKey(std::string_view("B"))->Modified(), INT64_MAX);
}

TEST(WineHive, KeyAndValueNamesAreComparedWithoutCase) {
    // The second section differs from the first only in case, so RootDir joins Version in the same
    // key and the count of values becomes 2. The third has é as the raw byte 0xE9, which has to
    // match the byte 0xC9 in the lookup below.
    const auto hive = ParseBody(
        "[Software\\\\Kestrava\\\\Orbanel\\\\Client]\n\"Version\"=\"3.1\"\n"
        "[SOFTWARE\\\\kestrava\\\\orbanel\\\\client]\n\"RootDir\"=\"x\"\n"
        "[Software\\\\Caf\\xe9]\n\"N\"=\"1\"\n");
    const TWineKey* key = hive->FindKey(std::string_view("software\\KESTRAVA\\Orbanel\\CLIENT"));
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->Name(), u"Client");  // the first spelling stays
    EXPECT_EQ(key->Values().size(), 2u);
    EXPECT_NE(key->FindValue(u"VERSION"), nullptr);
    EXPECT_NE(key->FindValue(u"rootdir"), nullptr);
    EXPECT_NE(hive->FindKey(std::string_view("SOFTWARE\\CAF\xC9")), nullptr);  // é against É
}

// Leading, trailing and doubled backslashes add nothing to a path, so all these spellings must
// give the same pointer. The search still starts at the root: "B" alone finds nothing although A
// has such a subkey.
TEST(WineHive, PathsIgnoreEmptyComponents) {
    const auto hive = ParseBody("[A\\\\B]\n");
    const TWineKey* b = hive->FindKey(std::string_view("A\\B"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(hive->FindKey(std::string_view("\\A\\B")), b);
    EXPECT_EQ(hive->FindKey(std::string_view("A\\B\\")), b);
    EXPECT_EQ(hive->FindKey(std::string_view("\\\\A\\\\B\\\\")), b);
    EXPECT_EQ(hive->FindKey(std::string_view("A\\C")), nullptr);
    EXPECT_EQ(hive->FindKey(std::string_view("A\\B\\C")), nullptr);
    EXPECT_EQ(hive->FindKey(std::string_view("B")), nullptr);
}

TEST(WineHive, StringValues) {
    const auto hive = ParseBody(
        "[K]\n"
        "\"Plain\"=\"3.1\"\n"
        "\"Tagged\"=str:\"tagged\"\n"
        "\"Expand\"=str(2):\"%TEMP%\\\\orb\"\n"
        "\"Multi\"=str(7):\"alpha\\0beta\\0\"\n"
        "\"Empty\"=\"\"\n"
        "@=\"default\"\n"
        "\"Spaced\" = \"around the equals sign\"\n");
    EXPECT_TRUE(hive->Problems().empty());
    const TWineValue& plain = ValueAt(*hive, "K", u"Plain");
    EXPECT_EQ(plain.Type, WineRegType::String);
    // The data is UTF-16 with the low byte first, and the parser adds the terminating zero: three
    // characters make 3 * 2 + 2 = 8 bytes. The empty string below therefore has two bytes, not
    // none.
    EXPECT_EQ(plain.Data, Bytes({'3', 0, '.', 0, '1', 0, 0, 0}));
    EXPECT_EQ(ValueAt(*hive, "K", u"Tagged").Type, WineRegType::String);
    EXPECT_EQ(Text(ValueAt(*hive, "K", u"Tagged")), u"tagged");
    EXPECT_EQ(ValueAt(*hive, "K", u"Expand").Type, WineRegType::ExpandString);
    EXPECT_EQ(Text(ValueAt(*hive, "K", u"Expand")), u"%TEMP%\\orb");
    EXPECT_EQ(ValueAt(*hive, "K", u"Multi").Type, WineRegType::MultiString);
    // The length is given because the literal contains zeros: alpha, zero, beta, zero are 5 + 1 +
    // 4 + 1 = 11 units. The parser adds a twelfth, the closing zero of the list, which Text()
    // removes.
    EXPECT_EQ(Text(ValueAt(*hive, "K", u"Multi")), std::u16string(u"alpha\0beta\0", 11));
    EXPECT_EQ(ValueAt(*hive, "K", u"Empty").Data, Bytes({0, 0}));
    // The line that starts with "@" is the default value of the key, and it is found under the
    // empty name.
    EXPECT_EQ(Text(ValueAt(*hive, "K", u"")), u"default");
    EXPECT_EQ(Text(ValueAt(*hive, "K", u"Spaced")), u"around the equals sign");
}

TEST(WineHive, StringEscapes) {
    struct TCase {
        const char* Written;
        std::u16string Expected;
    };
    // Written is the text between the quotes in the file. The raw literals keep its backslashes
    // from the C++ compiler, so the parser is what decodes them. In "\1234" the octal escape takes
    // 123, which is 'S', and leaves the 4 as a character of its own.
    const std::vector<TCase> cases = {
        {R"(back\\slash)", u"back\\slash"},
        {R"(a \"quoted\" word)", u"a \"quoted\" word"},
        {R"(\a\b\e\f\n\r\t\v)", u"\a\b\x1b\f\n\r\t\v"},
        {R"(\x41\x00e9\x20ac)", u"A\u00e9\u20ac"},
        {R"(\x00e9f)", u"\u00e9f"},  // at most four hex digits
        {R"(\xe9.)", u"\u00e9."},
        {R"(\x4e2d\x6587)", u"\u4e2d\u6587"},
        {R"(\xg)", u"xg"},                                // \x without a digit is an x
        {R"(\101\0\1234)", std::u16string(u"A\0S4", 4)},  // octal, at most three digits
        {R"(\q\[\])", u"q[]"},                            // other escapes stand for the character
        {"raw \xFC byte", u"raw \u00fc byte"},  // a byte of the file is its own code point
    };
    for (const TCase& c : cases) {
        const auto hive = ParseBody(std::string("[K]\n\"V\"=\"") + c.Written + "\"\n");
        EXPECT_TRUE(hive->Problems().empty()) << c.Written;
        EXPECT_EQ(Text(ValueAt(*hive, "K", u"V")), c.Expected) << c.Written;
    }
}

// The brackets in the key name are escaped, so the section ends at the last bracket and not after
// "beta". The name is looked up as UTF-16, which keeps the é independent of how bytes are read.
TEST(WineHive, EscapedNamesOfKeysAndValues) {
    const auto hive = ParseBody(
        "[Software\\\\Caf\\x00e9 \\[beta\\]] 1\n"
        "\"Name \\\"with\\\" quote\\\\slash\"=\"1\"\n"
        "\"Nul\\x00e9\"=\"2\"\n");
    EXPECT_TRUE(hive->Problems().empty());
    const TWineKey* key = hive->FindKey(std::u16string_view(u"Software\\Caf\u00e9 [beta]"));
    ASSERT_NE(key, nullptr);
    EXPECT_NE(key->FindValue(u"Name \"with\" quote\\slash"), nullptr);
    EXPECT_NE(key->FindValue(u"Nul\u00e9"), nullptr);
}

// The digits are hexadecimal, in either case, and may be fewer than eight. The number is stored
// with its low byte first, so DEADBEEF becomes ef be ad de.
TEST(WineHive, DwordValues) {
    const auto hive = ParseBody(
        "[K]\n"
        "\"Answer\"=dword:0000002a\n"
        "\"All\"=dword:ffffffff\n"
        "\"Short\"=dword:5\n"
        "\"Upper\"=dword:DEADBEEF\n");
    EXPECT_TRUE(hive->Problems().empty());
    EXPECT_EQ(ValueAt(*hive, "K", u"Answer").Type, WineRegType::Dword);
    EXPECT_EQ(ValueAt(*hive, "K", u"Answer").Data, Bytes({0x2a, 0, 0, 0}));
    EXPECT_EQ(ValueAt(*hive, "K", u"All").Data, Bytes({0xff, 0xff, 0xff, 0xff}));
    EXPECT_EQ(ValueAt(*hive, "K", u"Short").Data, Bytes({5, 0, 0, 0}));
    EXPECT_EQ(ValueAt(*hive, "K", u"Upper").Data, Bytes({0xef, 0xbe, 0xad, 0xde}));
}

TEST(WineHive, HexValuesWithContinuationLines) {
    // A backslash at the end of a line continues the bytes on the next one, whether the line ends
    // in "\n" or "\r\n", and the blanks or tab that start the next line are skipped. The number in
    // brackets is the type in hexadecimal, so b is 11, and a type without a name of its own is
    // kept as it is. "After" shows that reading goes on at the right line.
    const auto hive = ParseBody(
        "[K]\n"
        "\"Blob\"=hex:01,02,03,\\\n"
        "  04,05,\\\r\n"
        "\t06\n"
        "\"Empty\"=hex:\n"
        "\"Spaces\"=hex:0a , 0b ,0c\n"
        "\"Qword\"=hex(b):9a,78,56,34,12,00,00,00\n"
        "\"RawExpand\"=hex(2):25,00,41,00,25,00,00,00\n"
        "\"None\"=hex(0):\n"
        "\"Device\"=hex(ffff0012):5c,00,00,00\n"
        "\"After\"=\"still read\"\n");
    EXPECT_TRUE(hive->Problems().empty());
    EXPECT_EQ(ValueAt(*hive, "K", u"Blob").Type, WineRegType::Binary);
    EXPECT_EQ(ValueAt(*hive, "K", u"Blob").Data, Bytes({1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(ValueAt(*hive, "K", u"Empty").Data.empty());
    EXPECT_EQ(ValueAt(*hive, "K", u"Spaces").Data, Bytes({0x0a, 0x0b, 0x0c}));
    EXPECT_EQ(ValueAt(*hive, "K", u"Qword").Type, WineRegType::Qword);
    EXPECT_EQ(ValueAt(*hive, "K", u"Qword").Data, Bytes({0x9a, 0x78, 0x56, 0x34, 0x12, 0, 0, 0}));
    EXPECT_EQ(ValueAt(*hive, "K", u"RawExpand").Type, WineRegType::ExpandString);
    // Bytes written as hex are stored unchanged, without an added zero. The last two bytes, 00,00,
    // are the terminator that Text() takes off.
    EXPECT_EQ(Text(ValueAt(*hive, "K", u"RawExpand")), u"%A%");
    EXPECT_EQ(ValueAt(*hive, "K", u"None").Type, WineRegType::None);
    EXPECT_EQ(ValueAt(*hive, "K", u"Device").Type, 0xffff0012u);
    EXPECT_EQ(Text(ValueAt(*hive, "K", u"After")), u"still read");
}

// "v" counts as the same name as "V", so the second line replaces the type and the data together
// and leaves no second entry.
TEST(WineHive, LaterValueOfTheSameNameReplacesTheFirst) {
    const auto hive = ParseBody("[K]\n\"V\"=\"one\"\n\"v\"=dword:00000002\n");
    const TWineKey* key = hive->FindKey(std::string_view("K"));
    ASSERT_EQ(key->Values().size(), 1u);
    EXPECT_EQ(key->Values()[0].Type, WineRegType::Dword);
}

TEST(WineHive, MalformedLinesAreSkippedAndListed) {
    const auto hive = ParseBody(
        "\"Orphan\"=\"value without key\"\n"  // line 4
        "[K]\n"
        "\"Good\"=\"1\"\n"
        "garbage\n"                      // line 7
        "\"NoEquals\" \"x\"\n"           // line 8
        "\"Unknown\"=float:1.5\n"        // line 9
        "\"BadHex\"=hex:123,45\n"        // line 10
        "\"BadEnd\"=hex:01;02\n"         // line 11
        "\"Open\"=\"no closing quote\n"  // line 12
        "\"Unclosed name=\"x\"\n"        // line 13: name ends at the 2nd quote
        "[Broken\n"                      // line 14
        "\"Lost\"=\"1\"\n"               // line 15: belongs to no key
        "[L]\n"
        "\"Fine\"=dword:1\n"
        "\"Cut\"=hex:01,\\\n");  // line 18: continued past the end
    ASSERT_TRUE(hive->Valid());
    std::vector<int> lines;
    for (const auto& p : hive->Problems()) lines.push_back(p.Line);
    EXPECT_EQ(lines, (std::vector<int>{4, 7, 8, 9, 10, 11, 12, 13, 14, 15, 18}));
    const TWineKey* k = hive->FindKey(std::string_view("K"));
    ASSERT_NE(k, nullptr);
    // Only "Good" is left: a line that fails halfway, such as "01;02", stores nothing of what was
    // read before the fault.
    EXPECT_EQ(k->Values().size(), 1u);
    EXPECT_NE(k->FindValue(u"Good"), nullptr);
    ASSERT_NE(hive->FindKey(std::string_view("L")), nullptr);
    EXPECT_NE(hive->FindKey(std::string_view("L"))->FindValue(u"Fine"), nullptr);
    EXPECT_EQ(hive->FindKey(std::string_view("L"))->FindValue(u"Cut"), nullptr);
}

TEST(WineHive, HexBytesFollowTheTagDirectly) {
    // As in Wine: "hex:" followed by a blank is malformed, blanks between bytes are not.
    const auto hive = ParseBody("[K]\n\"A\"=hex: 01\n\"B\"=hex:01 , 02\n");
    ASSERT_EQ(hive->Problems().size(), 1u);
    EXPECT_EQ(hive->Problems()[0].Line, 5);
    EXPECT_EQ(hive->FindKey(std::string_view("K"))->FindValue(u"A"), nullptr);
    EXPECT_EQ(ValueAt(*hive, "K", u"B").Data, Bytes({1, 2}));
}

TEST(WineHive, ManySubKeysAndValuesAreFoundWithoutCase) {
    std::string body = "[Many]\n";
    // The decimal digits of i are read as hexadecimal, so Value42 holds 0x42 and not 42, as
    // checked below. With i below 100, each number is a valid dword text.
    for (int i = 0; i < 100; ++i)
        body += "\"Value" + std::to_string(i) + "\"=dword:" + std::to_string(i) + "\n";
    for (int i = 0; i < 100; ++i)
        body += "[Many\\\\Sub" + std::to_string(i) + "]\n\"N\"=\"" + std::to_string(i) + "\"\n";
    // This reopens Sub7 in another case and adds two values. VALUE7 belongs to Sub7, not to Many,
    // so Many keeps 100 values with its own Value7 unchanged, and Sub7 has three: N, Extra and
    // VALUE7.
    body += "[many\\\\SUB7]\n\"Extra\"=\"x\"\n\"VALUE7\"=\"again\"\n";
    const auto hive = ParseBody(body);
    EXPECT_TRUE(hive->Problems().empty());
    const TWineKey* many = hive->FindKey(std::string_view("MANY"));
    ASSERT_NE(many, nullptr);
    EXPECT_EQ(many->SubKeys().size(), 100u);
    EXPECT_EQ(many->Values().size(), 100u);
    EXPECT_EQ(ValueAt(*hive, "many", u"value42").Data, Bytes({0x42, 0, 0, 0}));
    EXPECT_EQ(Text(ValueAt(*hive, "many\\sub99", u"n")), u"99");
    EXPECT_EQ(ValueAt(*hive, "Many\\Sub7", u"N").Type, WineRegType::String);
    EXPECT_EQ(Text(ValueAt(*hive, "Many\\Sub7", u"Value7")), u"again");
    EXPECT_EQ(hive->FindKey(std::string_view("Many\\Sub7"))->Values().size(), 3u);
    EXPECT_EQ(hive->FindKey(std::string_view("Many\\Sub100")), nullptr);
}

// The carriage return must not get into a value or spoil a section line, and a backslash before
// "\r\n" still continues the hex bytes.
TEST(WineHive, WindowsLineEnds) {
    const auto hive = TWineHive::Parse(
        "WINE REGISTRY Version 2\r\n\r\n[K] 5\r\n\"V\"=\"x\"\r\n\"B\"=hex:01,\\\r\n  02\r\n");
    ASSERT_TRUE(hive->Valid());
    EXPECT_TRUE(hive->Problems().empty());
    EXPECT_EQ(Text(ValueAt(*hive, "K", u"V")), u"x");
    EXPECT_EQ(ValueAt(*hive, "K", u"B").Data, Bytes({1, 2}));
}

namespace {

// The hex(6) text of a link target as Wine writes it.
std::string LinkValue(std::u16string_view target) {
    std::string text = "\"SymbolicLinkValue\"=hex(6):";
    char buffer[8];
    bool first = true;
    for (char16_t unit : target) {
        // Each unit is written low byte first, and a comma goes before each byte but the first.
        // The target "\R" gives 5c,00,52,00. No terminating zero is written, as the loop covers
        // only the units of the target.
        for (int b : {unit & 0xFF, unit >> 8}) {
            std::snprintf(buffer, sizeof buffer, first ? "%02x" : ",%02x", b);
            text += buffer;
            first = false;
        }
    }
    return text + "\n";
}

}  // namespace

// Targets are full registry paths, so the hive's own place, REGISTRY\Machine, is taken off without
// regard to case before the rest is searched from the root. Alias takes two steps: it leads to
// CurrentControlSet\Control, whose first part is itself a link to ControlSet001.
TEST(WineHive, SymbolicLinksWithinTheHiveAreFollowed) {
    const auto hive = ParseBody(
        "[System\\\\ControlSet001\\\\Control\\\\Keyboard Layouts\\\\00000415]\n"
        "\"Layout Text\"=\"Polish (Programmers)\"\n"
        "[System\\\\CurrentControlSet]\n#link\n" +
        LinkValue(u"\\REGISTRY\\Machine\\System\\ControlSet001") + "[Alias]\n#link\n" +
        LinkValue(u"\\Registry\\MACHINE\\System\\CurrentControlSet\\Control") +
        "[Elsewhere]\n#link\n" + LinkValue(u"\\REGISTRY\\User\\S-1-5-21\\Software") +
        "[Loop1]\n#link\n" + LinkValue(u"\\REGISTRY\\Machine\\Loop2") + "[Loop2]\n#link\n" +
        LinkValue(u"\\REGISTRY\\Machine\\Loop1") + "[NoTarget]\n#link\n");
    EXPECT_TRUE(hive->Problems().empty());
    const TWineKey* real = hive->FindKey(
        std::string_view("System\\ControlSet001\\Control\\Keyboard Layouts\\00000415"));
    ASSERT_NE(real, nullptr);
    EXPECT_EQ(hive->FindKey(std::string_view(
                  "\\SYSTEM\\CurrentControlSet\\Control\\Keyboard Layouts\\00000415")),
              real);
    EXPECT_EQ(hive->FindKey(std::string_view("System\\CurrentControlSet")),
              hive->FindKey(std::string_view("System\\ControlSet001")));
    EXPECT_EQ(hive->FindKey(std::string_view("Alias\\Keyboard Layouts\\00000415")), real);
    // The key found through a link is the target itself, so its path is that of the target and not
    // the one asked for.
    EXPECT_TRUE(hive->FindKey(std::string_view("System\\CurrentControlSet"))->Path() ==
                u"System\\ControlSet001");
    // A link gives no key when its target lies under another place (REGISTRY\User), when links
    // lead back to each other, or when it has no target value. The loop must end in nullptr rather
    // than run on. None of these counts as a problem of the text.
    EXPECT_EQ(hive->FindKey(std::string_view("Elsewhere")), nullptr);
    EXPECT_EQ(hive->FindKey(std::string_view("Loop1")), nullptr);
    EXPECT_EQ(hive->FindKey(std::string_view("NoTarget")), nullptr);
}

TEST(WineHive, LinksNeedTheHivesPlace) {
    // Without the ";;" line the hive does not know which part of a full path to take off, so the
    // link finds nothing even though the key T exists.
    const auto hive = TWineHive::Parse("WINE REGISTRY Version 2\n[T]\n[L]\n#link\n" +
                                       LinkValue(u"\\REGISTRY\\Machine\\T"));
    EXPECT_EQ(hive->FindKey(std::string_view("L")), nullptr);
}

TEST(WineHive, EscapeWritesAsWine) {
    using WineHive::EscapeKeyPath;
    using WineHive::EscapeString;
    // The two functions differ in what they escape: a string has its quotes escaped and its
    // brackets left alone, a key path the other way round. Both double the backslash.
    EXPECT_EQ(EscapeString(u"C:\\Program Files\\"), R"(C:\\Program Files\\)");
    EXPECT_EQ(EscapeString(u"a \"b\" [c]"), R"(a \"b\" [c])");
    EXPECT_EQ(EscapeKeyPath(u"a \"b\" [c]\\d"), R"(a "b" \[c\]\\d)");
    EXPECT_EQ(EscapeString(u"\a\b\t\n\v\f\r\x1b"), R"(\a\b\t\n\v\f\r\e)");
    EXPECT_EQ(EscapeString(std::u16string(u"a\0b\0", 4)), R"(a\0b\0)");
    // The literal is split because C++ would otherwise read the 5 as part of the hex escape. The
    // escaper faces the same question in its output: before a digit the octal form is padded to
    // three places, while a zero before "b" is written short as "\0".
    EXPECT_EQ(EscapeString(u"\x01"
                           "5"),
              R"(\0015)");
    EXPECT_EQ(EscapeString(u"M\u00fcller \u20acuro \u4e2d\u6587"),
              R"(M\xfcller \x20acuro \x4e2d\x6587)");
    // The short form "\xe9" would take in a following f as a third hex digit, so the é is padded
    // to four digits there. Before g, which is no hex digit, the short form is enough.
    EXPECT_EQ(EscapeString(u"\u00e9f \u00e9g"), R"(\x00e9f \xe9g)");
}

TEST(WineHive, EscapeAndParseAreInverse) {
    std::u16string all;
    // Every unit from 1 to 0x2FFF goes in, and with them the quote, the backslash, the line ends
    // and the other control characters. Zero is left out.
    for (char32_t unit = 1; unit < 0x3000; ++unit) all += static_cast<char16_t>(unit);
    // In the run above, an escaped character is not followed by a digit it could swallow. These
    // pairs supply that: é before "a" and before "0", and the control character 1 before "7".
    all +=
        u"0123456789abcdefABCDEF\u00e9"
        u"a\u00e9"
        u"0\x01"
        u"7";
    const auto hive = ParseBody("[" + WineHive::EscapeKeyPath(u"Key [x] \u00e9\\Sub") + "]\n\"" +
                                WineHive::EscapeString(u"name \"q\" \\") + "\"=\"" +
                                WineHive::EscapeString(all) + "\"\n");
    EXPECT_TRUE(hive->Problems().empty());
    const TWineKey* key = hive->FindKey(std::u16string_view(u"Key [x] \u00e9\\Sub"));
    ASSERT_NE(key, nullptr);
    const TWineValue* value = key->FindValue(u"name \"q\" \\");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(Text(*value), all);
}

TEST(WineHive, ReadsAFileWrittenByWine8) {
    const auto hive = TWineHive::Parse(ReadDataFile("wine8-user.reg"));
    ASSERT_TRUE(hive->Valid());
    EXPECT_TRUE(hive->Problems().empty());
    EXPECT_EQ(hive->Arch(), "win64");
    EXPECT_EQ(hive->RelativeTo(), u"REGISTRY\\User\\S-1-5-21-0-0-0-1000");
    const std::string_view client = "Software\\Kestrava\\Orbanel\\Client";
    EXPECT_EQ(Text(ValueAt(*hive, client, u"Version")), u"3.1");
    EXPECT_EQ(Text(ValueAt(*hive, client, u"RootDir")),
              u"C:\\Program Files\\Kestrava\\Orbanel Client\\");
    EXPECT_EQ(Text(ValueAt(*hive, client, u"ServerAddress")),
              u"http://orb.example:8080/a \"quoted\" path");
    EXPECT_EQ(Text(ValueAt(*hive, client, u"Owner")),
              u"M\u00fcller \u20acuro \u4e2d\u6587 tab\tend");
    EXPECT_EQ(ValueAt(*hive, client, u"TempDir").Type, WineRegType::ExpandString);
    EXPECT_EQ(ValueAt(*hive, client, u"Servers").Type, WineRegType::MultiString);
    // The length and the last byte are checked together: 0x24 is 36, the same as the count, so a
    // tail lost in reading would show.
    EXPECT_EQ(ValueAt(*hive, client, u"Blob").Data.size(), 36u);
    EXPECT_EQ(ValueAt(*hive, client, u"Blob").Data.back(), 0x24);
    EXPECT_EQ(ValueAt(*hive, client, u"Big").Type, WineRegType::Qword);
    EXPECT_EQ(ValueAt(*hive, client, u"Count").Data, Bytes({0xff, 0xff, 0xff, 0xff}));
    EXPECT_EQ(Text(ValueAt(*hive, client, u"")), u"default text");
    EXPECT_EQ(ValueAt(*hive, "Software\\Microsoft\\Windows\\CurrentVersion\\Internet settings",
                      u"ProxyEnable")
                  .Data,
              Bytes({1, 0, 0, 0}));
    EXPECT_EQ(hive->FindKey(std::string_view("Software\\Kestrava\\Orbanel\\Client"))->Modified(),
              1797308287);
}

TEST(WineHive, ReadsASystemFileWrittenByWine8) {
    const auto hive = TWineHive::Parse(ReadDataFile("wine8-system.reg"));
    ASSERT_TRUE(hive->Valid());
    EXPECT_TRUE(hive->Problems().empty());
    EXPECT_EQ(hive->RelativeTo(), u"REGISTRY\\Machine");
    const std::string_view firebird =
        "Software\\Wow6432Node\\Firebird Project\\Firebird Server\\Instances";
    EXPECT_EQ(Text(ValueAt(*hive, firebird, u"DefaultInstance")),
              u"C:\\Program Files\\Firebird\\Firebird_2_5\\");
    EXPECT_EQ(ValueAt(*hive, firebird, u"UsageCount").Data, Bytes({3, 0, 0, 0}));
    // The link key has to be reached step by step with FindSubKey, which returns the key itself.
    // FindKey would follow the link and, as the target is absent, return nullptr.
    const TWineKey* link = hive->Root()
                               .FindSubKey(u"Software")
                               ->FindSubKey(u"Classes")
                               ->FindSubKey(u"Wow6432Node")
                               ->FindSubKey(u"AppId");
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->IsLink());
    EXPECT_EQ(link->FindValue(u"SymbolicLinkValue")->Type, WineRegType::Link);
    EXPECT_EQ(link->FindValue(u"SymbolicLinkValue")->Units(),
              u"\\Registry\\Machine\\Software\\Classes\\AppId");
    // The target is not in this excerpt, so the link leads nowhere.
    EXPECT_EQ(hive->FindKey(std::string_view("Software\\Classes\\Wow6432Node\\AppId")), nullptr);
    const std::string_view bus = "System\\CurrentControlSet\\Enum\\ROOT\\WINE\\WINEBUS";
    EXPECT_EQ(ValueAt(*hive, bus, u"HardwareId").Type, WineRegType::MultiString);
    // The length is 12 units for the first text, two zeros and 14 for the second, 28 in all. There
    // is no closing zero in this data, so Units() is compared directly rather than through Text().
    EXPECT_EQ(ValueAt(*hive, bus, u"HardwareId").Units(),
              std::u16string(u"root\\winebus\0\0C:\\windows\\inf", 28));
}
