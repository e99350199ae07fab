#include "WineHiveIndex.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "WineHive.h"
#include "WineText.h"

// The index must answer every key exactly as the whole-tree reader does, on good and on damaged
// files alike; these tests compare the two.

namespace {

// The first line marks the format, the second names the branch the keys belong to. Four
// backslashes in a literal are two in the file, and those stand for one in the name.
const std::string kHeader =
    "WINE REGISTRY Version 2\n;; All keys relative to REGISTRY\\\\Machine\n";

std::string ReadDataFile(const std::string& name) {
    std::ifstream file(std::string(ORB_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    // A file that cannot be opened gives an empty string, so callers check the result before they
    // compare anything.
    text << file.rdbuf();
    return text.str();
}

// The hex(6) text of a link target as Wine writes it.
std::string LinkValue(std::u16string_view target) {
    std::string text = "\"SymbolicLinkValue\"=hex(6):";
    char buffer[8];
    for (std::size_t i = 0; i < target.size(); ++i) {
        // Each UTF-16 unit goes low byte first, so T becomes 54,00. The longest piece has a
        // leading comma, six characters and a terminator in all, which fits in the eight.
        std::snprintf(buffer, sizeof buffer, i ? ",%02x,%02x" : "%02x,%02x", target[i] & 0xFF,
                      target[i] >> 8);
        text += buffer;
    }
    return text + "\n";
}

// Puts what is compared about a key into one text, so a mismatch prints both sides in full. Values
// keep the order the reader gives them, so a difference in order counts too.
std::string Describe(const TWineKey* key) {
    if (!key) return "(missing)";
    std::ostringstream out;
    out << "link=" << key->IsLink() << " time=" << key->Modified()
        << " class=" << WineText::AnsiFromUtf16(key->ClassName()) << "\n";
    for (const TWineValue& value : key->Values()) {
        out << WineText::AnsiFromUtf16(value.Name) << " type=" << value.Type << " data=";
        // Without the cast a byte would print as a character.
        for (uint8_t byte : value.Data) out << int(byte) << ',';
        out << "\n";
    }
    return out.str();
}

// Every key of the whole tree, and for each the same path upper-cased and with a missing name
// below it, answers alike in both readers; the index reads the text in pieces of PieceSize.
void ExpectSameAnswersInPieces(const std::string& text, const std::vector<std::u16string>& extraPaths,
                               const std::string& label, std::size_t pieceSize) {
    const auto hive = TWineHive::Parse(text);
    const auto index = TWineHiveIndex::FromText(text, pieceSize);
    ASSERT_EQ(index->Valid(), hive->Valid()) << label;
    EXPECT_EQ(index->Arch(), hive->Arch()) << label;
    EXPECT_TRUE(index->RelativeTo() == hive->RelativeTo()) << label;
    std::vector<std::u16string> paths = extraPaths;
    std::vector<const TWineKey*> pending{&hive->Root()};
    while (!pending.empty()) {
        const TWineKey* key = pending.back();
        pending.pop_back();
        const std::u16string path = key->Path();
        paths.push_back(path);
        paths.push_back(WineText::UpCaseText(path));
        paths.push_back(path + u"\\No such key");
        for (const auto& sub : key->SubKeys()) pending.push_back(sub.get());
    }
    for (const std::u16string& path : paths) {
        const std::string shown = WineText::AnsiFromUtf16(path);
        EXPECT_EQ(Describe(index->FindKey(path)), Describe(hive->FindKey(path)))
            << label << " in pieces of " << pieceSize << ": " << shown;
    }
}

// As ExpectSameAnswersInPieces, with the text read whole and in pieces so small that lines and
// markers lie across their edges.
void ExpectSameAnswers(const std::string& text, const std::vector<std::u16string>& extraPaths,
                       const std::string& label) {
    for (const std::size_t pieceSize : {TWineHiveIndex::kDefaultPieceSize, std::size_t{3}, std::size_t{100}})
        ExpectSameAnswersInPieces(text, extraPaths, label, pieceSize);
}

}  // namespace

TEST(WineHiveIndex, AnswersAsTheWholeTreeOnFilesWrittenByWine) {
    for (const char* name : {"wine8-system.reg", "wine8-user.reg"}) {
        const std::string text = ReadDataFile(name);
        ASSERT_FALSE(text.empty()) << name;
        ExpectSameAnswers(text, {}, name);
    }
}

TEST(WineHiveIndex, AnswersAsTheWholeTreeOnDamagedAndHostileFiles) {
    using namespace std::string_literals;
    const std::string megabyte(1 << 20, 'x');
    struct TCase {
        const char* Label;
        std::string Text;
        std::vector<std::u16string> Paths;
    };
    // The NUL case needs the s suffix and the explicit length 4, or the texts would end at their
    // first NUL. The key times straddle 9223372036854775807, the largest signed 64-bit number.
    // Among the links, L1 leads to L2 and that to T, Loop leads to itself, Root leads to the top
    // of the hive, and Bad has a string in place of hex(6) data.
    const std::vector<TCase> cases = {
        {"not a hive", "REGEDIT4\n[K]\n\"V\"=\"1\"\n", {u"K"}},
        {"empty", "", {u"K"}},
        {"header only", "WINE REGISTRY Version 2", {u"", u"K"}},
        {"key line without its bracket",
         kHeader + "[A]\n\"V\"=\"1\"\n[Broken\\\\Key\n\"Lost\"=\"1\"\n#link\n[A]\n\"W\"=\"2\"\n",
         {u"Broken", u"Broken\\Key"}},
        {"values before any key",
         kHeader + "\"V\"=\"1\"\n@=\"d\"\n#class=\"c\"\n[K]\n\"W\"=\"2\"\n",
         {}},
        {"arch after a broken key line counts",
         kHeader + "[K\n#arch=win32\n[L]\n#arch=win64\n",
         {}},
        {"a line of a megabyte",
         kHeader + "[K]\n\"Long\"=\"" + megabyte + "\"\n\"" + megabyte + "\"=dword:1\n[" +
             megabyte + "]\n\"V\"=\"2\"\n" + megabyte + "\n[L]\n\"W\"=hex:" + megabyte + "\n",
         {}},
        {"NUL bytes",
         kHeader + "[K\0ey]\n\"V\0\"=\"a\0b\"\n[N]\n\0\"X\"=\"1\"\n\"Y\"=\"\0\"\n"s,
         {std::u16string(u"K\0ey", 4)}},
        {"key line inside continued hex data",
         kHeader + "[K]\n\"B\"=hex:01,\\\n[Hidden]\n\"V\"=\"1\"\n\"C\"=hex:02,\\ junk\n  03\n"
                   "\"D\"=\"C:\\\\path\"\n\"E\"=hex:04,\\\n",
         {u"Hidden"}},
        {"the same key in several sections, spelled differently",
         kHeader + "[A\\\\B] 5\n\"V\"=\"1\"\n[a\\\\c]\n[A\\\\b] 7\n\"v\"=dword:2\n#class=\"x\"\n"
                   "[\\\\A\\\\\\\\B\\\\]\n\"W\"=\"3\"\n",
         {}},
        {"values on the root", kHeader + "[]\n\"V\"=\"1\"\n[\\\\]\n\"W\"=\"2\"\n", {}},
        {"key times beyond any clock",
         kHeader + "[A] 99999999999999999999\n[B] 9223372036854775807\n[C] 9223372036854775808\n",
         {}},
        {"escaped brackets and backslashes in names",
         kHeader + "[A\\\\B\\]x\\[y\\\\C] 1\n\"V\"=\"1\"\n[Caf\\xe9\\\\\\x00e9t\\xc9]\n",
         {u"A\\B]x[y\\C", u"CAF\u00c9\\\u00c9T\u00e9"}},
        {"links in chains and loops",
         kHeader + "[T\\\\X]\n\"V\"=\"1\"\n[L1]\n#link\n" + LinkValue(u"\\REGISTRY\\Machine\\L2") +
             "[L2]\n#link\n" + LinkValue(u"\\REGISTRY\\Machine\\T") + "[Loop]\n#link\n" +
             LinkValue(u"\\REGISTRY\\Machine\\Loop") + "[Root]\n#link\n" +
             LinkValue(u"\\REGISTRY\\Machine") + "[Bad]\n#link\n\"SymbolicLinkValue\"=\"T\"\n",
         {u"L1\\X", u"l2\\x", u"Loop\\X", u"Root\\T\\X", u"Root\\L1\\X", u"Bad", u"L1\\Missing"}},
    };
    for (const TCase& c : cases) ExpectSameAnswers(c.Text, c.Paths, c.Label);
}

// The pass that opens a file only looks at lines that begin with "[", ";" or "#arch="; these
// are the lines it must not take for what they are not.
TEST(WineHiveIndex, MarkerLinesAnswerAsTheWholeTree) {
    // What a line means depends on the one before it. A backslash at the end of hex data carries
    // the data on, so [Hidden] comes where more bytes are due. The string in the second case ends
    // in an escaped backslash and a quote, which carries nothing on, so [B] after it is a key
    // line.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"key lines with no blank line between them",
         kHeader + "[A\\\\B]\n[A\\\\C]\n\"V\"=\"1\"\n[A\\\\C\\\\D]\n"},
        {"a key line after a string holding backslashes",
         kHeader + "[A]\n\"P\"=\"C:\\\\dir\\\\\"\n[B]\n\"V\"=\"2\"\n"},
        {"a key line after hex data continued with a trailing backslash",
         kHeader + "[A]\n\"B\"=hex:01,02,\\\n  03,\\\n[Hidden]\n\"V\"=\"1\"\n[C]\n"},
        {"a key line after a string value naming hex",
         kHeader + "[A]\n\"hex\"=\"a\\\\b\"\n[B]\n\"V\"=\"2\"\n"},
        {"comment and arch lines as continued data",
         kHeader + "#arch=win32\n[A]\n\"B\"=hex:01,\\\n;; All keys relative to X\n"
                   "\"C\"=hex:02,\\\n#arch=win64\n[B]\n"},
        {"comment lines among the keys",
         kHeader + "[A]\n;; All keys relative to REGISTRY\\\\User\\\\S-1\n[B]\n; other\n"},
        {"arch lines inside keys and after a broken key line",
         kHeader + "#arch=win32\n[A]\n#arch=win64\n  #arch=x\n[B\n  \t#arch=win16\n[C]\n"
                   "#arch=y\n"},
        {"marker characters inside lines",
         kHeader + "[A]\n\"V[\"=\"x[y;z#arch=1\"\n @=\"[B]\"\n[C] ;x\n"},
        {"indented key lines and CR LF line ends",
         kHeader + "  [A]\r\n\"V\"=\"1\"\r\n\t[A\\\\B]\r\n\r\n\v[C]\r\n"},
        {"names beyond ASCII, raw and escaped",
         kHeader + "[Caf\xe9\\\\Sub]\n\"V\"=\"1\"\n[CAF\\xc9\\\\sub\\\\Deep]\n[I]\n"},
        {"doubled and trailing separators",
         kHeader + "[\\\\A\\\\\\\\B\\\\]\n\"V\"=\"1\"\n[A\\\\B\\\\\\]\n[A\\\\Bx]\n"},
        {"a key line ending in an escape", kHeader + "[A\\\\B\\]\n[A\\\\B\\\n"},
    };
    // Each case is asked for all of these, present or not. The dotless i and the plain i are tried
    // against the key I, where rules for upper-casing could part the readers.
    const std::vector<std::u16string> paths = {u"A\\B", u"a\\b", u"C", u"Caf\u00e9\\sub",
                                               u"caf\u00c9\\SUB\\deep", u"\u0131", u"i",
                                               u"Hidden", u"B"};
    for (const auto& [label, text] : cases) ExpectSameAnswers(text, paths, label);
}

// Edits at random places with the characters that matter to the syntax; fixed seeds, so a
// failure names a file that can be made again.
TEST(WineHiveIndex, RandomEditsAnswerAsTheWholeTree) {
    const std::string original = ReadDataFile("wine8-user.reg");
    ASSERT_GT(original.size(), 1000u);
    const std::string alphabet = "[]\\;#\n\r \t\"@=,:x0aAhex(7)\xe9";
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        std::string text = original;
        uint32_t state = seed * 2654435761u;
        const auto next = [&state](uint32_t bound) {
            state = state * 1664525u + 1013904223u;
            // The low bits of such a generator repeat after few steps, so they are dropped before
            // the remainder is taken.
            return (state >> 8) % bound;
        };
        for (int edit = 0; edit < 12; ++edit) {
            const std::size_t at = next(static_cast<uint32_t>(text.size()));
            switch (next(3)) {
                case 0:
                    text.insert(at, 1, alphabet[next(static_cast<uint32_t>(alphabet.size()))]);
                    break;
                case 1:
                    // Twelve edits take away at most 36 characters of more than 1000, so the text
                    // cannot run empty and the remainder in next has no zero divisor. Close to the
                    // end, erase takes what is left.
                    text.erase(at, 1 + next(3));
                    break;
                default:
                    text[at] = alphabet[next(static_cast<uint32_t>(alphabet.size()))];
                    break;
            }
        }
        ExpectSameAnswers(text, {}, "seed " + std::to_string(seed));
    }
}

TEST(WineHiveIndex, TruncatedFilesAnswerAsTheWholeTree) {
    const std::string text = ReadDataFile("wine8-system.reg");
    // Steps of size / 97 + 1 give at most 97 cuts: for 9700 bytes the step is 101. The first cut,
    // at 0, is the empty file.
    ASSERT_GT(text.size(), 1000u);
    // Cuts through key lines, names, escapes and continued hex data.
    for (std::size_t cut = 0; cut < text.size(); cut += text.size() / 97 + 1)
        ExpectSameAnswers(text.substr(0, cut), {}, "cut at " + std::to_string(cut));
}

TEST(WineHiveIndex, ManyKeysUnderOneParent) {
    std::string text = kHeader;
    for (int i = 0; i < 5000; ++i)
        text += "[Many\\\\Sub" + std::to_string(i) + "\\\\Leaf]\n\"N\"=dword:" + std::to_string(i) +
                "\n";
    const auto index = TWineHiveIndex::FromText(text);
    const TWineKey* leaf = index->FindKey(u"MANY\\sub4321\\LEAF");
    ASSERT_NE(leaf, nullptr);
    // Digits after dword: are hexadecimal, so the text 4321 means 0x4321, stored low byte first.
    EXPECT_EQ(leaf->FindValue(u"n")->Data, (std::vector<uint8_t>{0x21, 0x43, 0, 0}));
    // Sub0 has no section of its own; it exists because a key below it does, and so it has no
    // values.
    EXPECT_NE(index->FindKey(u"Many\\Sub0"), nullptr);
    EXPECT_TRUE(index->FindKey(u"Many\\Sub0")->Values().empty());
    EXPECT_EQ(index->FindKey(u"Many\\Sub5000"), nullptr);
    EXPECT_EQ(index->FindKey(u"Many\\Sub4999\\Leaf\\Deeper"), nullptr);
}

TEST(WineHiveIndex, LoadFile) {
    const TTempFolder dir("orb-hive-index-");
    const std::filesystem::path folder(dir.Path());
    const auto path = (folder / "system.reg").string();
    std::ofstream(path, std::ios::binary) << kHeader << "[K]\n\"V\"=\"1\"\n";
    auto index = TWineHiveIndex::LoadFile(path);
    ASSERT_NE(index, nullptr);
    EXPECT_TRUE(index->Valid());
    ASSERT_NE(index->FindKey(u"K"), nullptr);
    EXPECT_NE(index->FindKey(u"K")->FindValue(u"V"), nullptr);
    EXPECT_EQ(TWineHiveIndex::LoadFile((folder / "missing.reg").string()), nullptr);
    // The index keeps its file open, which Windows does not let be removed.
    index.reset();
}

// A file read in several pieces, with key, comment and option lines across the pieces' edges,
// answers as the same text given whole.
TEST(WineHiveIndex, LargeFileReadInPiecesAnswersAsItsText) {
    std::string text = kHeader + "\n#arch=win32\n";
    for (int i = 0; text.size() < 1200 * 1024; ++i) {
        text += "\n[Software\\\\Vendor" + std::to_string(i % 97) + "\\\\Key" + std::to_string(i) +
                "] 1\n#time=1d\n\"V\"=dword:" + std::to_string(i % 10) + "\n";
        if (i % 1000 == 999)
            text += "\n;; All keys relative to REGISTRY\\\\Machine\n[Bad\n#arch=win64\n";
    }
    const TTempFolder dir("orb-hive-index-pieces-");
    const auto path = (std::filesystem::path(dir.Path()) / "system.reg").string();
    std::ofstream(path, std::ios::binary) << text;
    auto read = TWineHiveIndex::LoadFile(path);
    const auto whole = TWineHiveIndex::FromText(text);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Arch(), "win64");
    EXPECT_TRUE(read->RelativeTo() == whole->RelativeTo());
    for (int i = 0; i < 12000; i += 7) {
        const std::u16string key = u"software\\VENDOR" +
                                   WineText::Utf16FromAnsi(std::to_string(i % 97)) + u"\\key" +
                                   WineText::Utf16FromAnsi(std::to_string(i));
        EXPECT_EQ(Describe(read->FindKey(key)), Describe(whole->FindKey(key))) << i;
    }
    // The index keeps its file open, which Windows does not let be removed.
    read.reset();
    ExpectSameAnswers(text.substr(0, 300 * 1024), {}, "the first pieces");
}

// A prefix made by Wine itself, when a developer names one: ORB_TEST_REAL_WINEPREFIX=~/.wine.
TEST(WineHiveIndex, AnswersAsTheWholeTreeOnARealPrefixWhenGiven) {
    const char* real = std::getenv("ORB_TEST_REAL_WINEPREFIX");
    if (!real || !*real)
        GTEST_SKIP() << "set ORB_TEST_REAL_WINEPREFIX to compare the readers on a real prefix";
    for (const char* name : {"system.reg", "user.reg"}) {
        // Opened for reading only, so the prefix stays as it is.
        std::ifstream file(std::string(real) + "/" + name, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        ExpectSameAnswers(text.str(), {}, name);
    }
}
