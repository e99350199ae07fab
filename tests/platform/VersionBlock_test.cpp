/*
 * Tests how a version resource is checked, turned into a block and queried by path. Resource bytes
 * go through MakeVersionBlock, which gives an empty block for a resource it refuses;
 * QueryVersionBlock then follows the keys of a path separated by backslashes. Answers point into
 * the block, so it has to outlive them. Texts come out in the ANSI code page in use, which some
 * tests override. The later tests damage the resource to see it refused, or answered within its
 * block.
 */
#include "VersionBlock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "AnsiCodePage.h"
#include "VersionFixtures.h"

using namespace VersionFixtures;

namespace {

struct Answer {
    bool found = false;
    const void* buffer = nullptr;
    uint32_t length = 0;
};

// The query receives only a pointer, without the block's size, so it has to find its limits in the
// block itself.
Answer Query(const std::vector<uint8_t>& block, const std::string& path) {
    Answer a;
    a.found = QueryVersionBlock(block.data(), path, a.buffer, a.length);
    return a;
}

// Reads up to the first NUL and not by the length, so it suits text values only. The marker for a
// missing value keeps it apart from an empty text.
std::string Text(const std::vector<uint8_t>& block, const std::string& path) {
    Answer a = Query(block, path);
    return a.found ? std::string(static_cast<const char*>(a.buffer)) : "<not found>";
}

uint32_t DWordAt(const void* p, size_t index) {
    uint32_t v;
    // The index counts four-byte words, so 2 reads bytes 8 to 11. Copying the bytes makes no
    // demand on the pointer's alignment.
    std::memcpy(&v, static_cast<const uint8_t*>(p) + 4 * index, 4);
    return v;
}

TEST(VersionBlock, AnswersFixedInfoTranslationAndStringsOfAnOrdinaryBlock) {
    std::vector<uint8_t> block = MakeVersionBlock(Resource(StandardInfo()));
    ASSERT_FALSE(block.empty());

    Answer fixed = Query(block, "\\");
    ASSERT_TRUE(fixed.found);
    EXPECT_EQ(fixed.length, 52u);
    EXPECT_EQ(DWordAt(fixed.buffer, 0), 0xFEEF04BDu);
    EXPECT_EQ(DWordAt(fixed.buffer, 2), 0x00020001u);  // file version 2.1
    EXPECT_EQ(DWordAt(fixed.buffer, 3), 345u);         // 0.345
    EXPECT_EQ(DWordAt(fixed.buffer, 5), 0u);           // product version 2.1.0.0
    EXPECT_TRUE(Query(block, "").found);

    Answer translation = Query(block, "\\VarFileInfo\\Translation");
    ASSERT_TRUE(translation.found);
    ASSERT_EQ(translation.length, 4u);
    // The language is in the low word and the code page in the high one. The table key 040904B0
    // spells the same pair, since 0x04B0 is 1200.
    EXPECT_EQ(DWordAt(translation.buffer, 0), 1200u << 16 | 0x0409u);

    Answer fileVersion = Query(block, "\\StringFileInfo\\040904B0\\FileVersion");
    ASSERT_TRUE(fileVersion.found);
    EXPECT_STREQ(static_cast<const char*>(fileVersion.buffer), "2.1.0.345");
    // Nine characters and the terminator.
    EXPECT_EQ(fileVersion.length, 10u);
    EXPECT_EQ(Text(block, "\\StringFileInfo\\040904B0\\ProductVersion"), "2.1");
}

TEST(VersionBlock, PathsMatchKeysIgnoringCaseAndMissingPartsAreNotFound) {
    std::vector<uint8_t> block = MakeVersionBlock(Resource(StandardInfo()));
    EXPECT_EQ(Text(block, "\\stringfileinfo\\040904b0\\FILEVERSION"), "2.1.0.345");
    EXPECT_EQ(Text(block, "\\StringFileInfo\\040904B0\\ProductVersion\\"), "2.1");
    EXPECT_TRUE(Query(block, "\\varfileinfo\\translation").found);
    // In turn: another code page, a string that is not there, an empty part, a left-out table, a
    // key short of its last letter, a part below a string, and an unknown first part.
    for (const char* path :
         {"\\StringFileInfo\\040904E4\\FileVersion", "\\StringFileInfo\\040904B0\\SpecialBuild",
          "\\StringFileInfo\\\\FileVersion", "\\StringFileInfo\\FileVersion",
          "\\StringFileInfo\\040904B0\\FileVersio", "\\StringFileInfo\\040904B0\\FileVersion\\More",
          "\\Nothing"})
        EXPECT_FALSE(Query(block, path).found) << path;
    const void* buffer = nullptr;
    uint32_t length = 0;
    EXPECT_FALSE(QueryVersionBlock(nullptr, "\\", buffer, length));
}

TEST(VersionBlock, TextsComeInCodePage1252) {
    TAnsiCodePageOverride western(1252);
    TVersionResourceInfo info = StandardInfo();
    // The texts are given in UTF-8. A literal is broken before a d, because that letter is a hex
    // digit and would be read as part of the escape.
    info.Strings = {{"LegalCopyright",
                     "\xC2\xA9 2024 \xE2\x82\xAC \xC5\x81\xC3\xB3"
                     "d\xC5\xBA"},
                    {"Comments", "smile \xF0\x9F\x98\x80!"},
                    {"\xC3\x84nderung", "key with a letter outside ASCII"}};
    std::vector<uint8_t> block = MakeVersionBlock(Resource(info));
    const std::string table = "\\StringFileInfo\\040904B0\\";
    // Code page 1252 has © at 0xA9, € at 0x80 and ó at 0xF3; Ł and ź have no place in it and
    // become question marks.
    EXPECT_EQ(Text(block, table + "LegalCopyright"),
              "\xA9 2024 \x80 ?\xF3"
              "d?");
    EXPECT_EQ(Text(block, table + "Comments"), "smile ?!");  // a surrogate pair is one character
    EXPECT_EQ(Text(block, table + "\xE4nderung"), "key with a letter outside ASCII");
}

// Texts come in the code page in use when the block is made; keys are found by its letters,
// without case.
TEST(VersionBlock, TextsAndKeysFollowTheCodePageInUse) {
    TVersionResourceInfo info = StandardInfo();
    info.Strings = {{"LegalCopyright",
                     "\xC2\xA9 2024 \xE2\x82\xAC \xC5\x81\xC3\xB3"
                     "d\xC5\xBA"},                                          // © 2024 € Łódź
                    {"\xC5\x81\xC3\xB3\x64\xC5\xBA", "city"},               // Łódź
                    {"\xD0\x93\xD0\xBE\xD1\x80\xD0\xBE\xD0\xB4",            // Город
                     "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0"}};  // Москва
    const char* const lowerLodz = "\xB3\xF3\x64\x9F";                       // łódź in 1250
    const char* const lowerGorod = "\xE3\xEE\xF0\xEE\xE4";                  // город in 1251
    // The key holds bytes of the case's own code page, or of the other one to get a miss: 1250 has
    // no Cyrillic letters, and 1251 lacks Ł, ó and ź, so such a key cannot match there.
    struct Case {
        unsigned codePage;
        std::string key;
        std::string text;
    } const cases[] = {
        {1250, "LegalCopyright", "\xA9 2024 \x80 \xA3\xF3\x64\x9F"},
        {1250, lowerLodz, "city"},
        {1250, lowerGorod, "<not found>"},
        {1251, "LegalCopyright", "\xA9 2024 \x88 ??d?"},
        {1251, lowerGorod, "\xCC\xEE\xF1\xEA\xE2\xE0"},
        {1251, lowerLodz, "<not found>"},
    };
    for (const Case& c : cases) {
        // Set before the block is made and kept through the query, so that storing and matching
        // see the same code page.
        TAnsiCodePageOverride codePage(c.codePage);
        const std::vector<uint8_t> block = MakeVersionBlock(Resource(info));
        EXPECT_EQ(Text(block, "\\StringFileInfo\\040904B0\\" + c.key), c.text)
            << c.codePage << " " << c.key;
    }
}

TEST(VersionBlock, EmptyAndOddlyCountedTexts) {
    TVersionNode root = MakeVersionTree(StandardInfo());
    // A reference into root, so the nodes pushed below become part of the tree that is written
    // out.
    TVersionNode& table = Child(Child(root, u"StringFileInfo"), u"040904B0");
    TVersionNode empty = TextVersionNode(u"Comments", u"");
    // The bytes and their count are separate fields, so both are cleared. The node then lacks even
    // a terminator, yet the answer has to be a terminated empty text.
    empty.Value.clear();
    empty.ValueLength = 0;
    table.Children.push_back(empty);
    // Some resource compilers count a text's length in bytes rather than characters.
    TVersionNode counted = TextVersionNode(u"PrivateBuild", u"by bytes");
    // UTF-16 takes two bytes for each of these characters, so this count is twice the usual one
    // and would reach beyond the text if taken as characters.
    counted.ValueLength = static_cast<uint16_t>(counted.Value.size());
    table.Children.push_back(counted);
    TVersionNode binary = TextVersionNode(u"InternalName", u"typed binary");
    binary.Type = 0;
    binary.ValueLength = static_cast<uint16_t>(binary.Value.size());
    table.Children.push_back(binary);

    std::vector<uint8_t> block = MakeVersionBlock(Resource(root));
    ASSERT_FALSE(block.empty());
    Answer a = Query(block, "\\StringFileInfo\\040904B0\\Comments");
    ASSERT_TRUE(a.found);
    EXPECT_EQ(a.length, 0u);
    EXPECT_STREQ(static_cast<const char*>(a.buffer), "");
    EXPECT_EQ(Text(block, "\\StringFileInfo\\040904B0\\PrivateBuild"), "by bytes");
    EXPECT_EQ(Text(block, "\\StringFileInfo\\040904B0\\InternalName"), "typed binary");
}

TEST(VersionBlock, FixedInfoNeedsItsFullSizeButNotItsSignature) {
    TVersionNode root = MakeVersionTree(StandardInfo());
    root.Value[0] = 0;
    std::vector<uint8_t> block = MakeVersionBlock(Resource(root));
    ASSERT_FALSE(block.empty());
    EXPECT_TRUE(Query(block, "\\").found);
    EXPECT_EQ(Text(block, "\\StringFileInfo\\040904B0\\FileVersion"), "2.1.0.345");

    root = MakeVersionTree(StandardInfo());
    root.Value.resize(48);
    root.ValueLength = 48;
    // Only found may be looked at: the block is a temporary, and the buffer pointer dies with it.
    EXPECT_FALSE(Query(MakeVersionBlock(Resource(root)), "\\").found);
}

TEST(VersionBlock, ResourceMayBeLongerThanItsRoot) {
    std::vector<uint8_t> resource = Resource(StandardInfo());
    // The root's own length still ends before these bytes, so they lie outside the tree and must
    // not matter.
    resource.resize(resource.size() + 64, 0xEE);
    std::vector<uint8_t> block = MakeVersionBlock(resource);
    ASSERT_FALSE(block.empty());
    EXPECT_EQ(Text(block, "\\StringFileInfo\\040904B0\\FileVersion"), "2.1.0.345");
}

// Offsets in the standard resource: the root's key starts at 6, its value at 40, the first
// child (StringFileInfo) at 92.
constexpr size_t kFirstChild = 92;

TEST(VersionBlock, MalformedTreesAreRefused) {
    const std::vector<uint8_t> good = Resource(StandardInfo());
    // The root key takes bytes 6 to 38 with its terminator and is padded to 40; 52 bytes of fixed
    // info then end at 92. A node's key follows three 16-bit header fields, hence the 6.
    ASSERT_EQ(good[kFirstChild + 6], 'S');
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    // A node begins with its total length at 0 and its value's length at 2. A root of 20 bytes
    // leaves 14 for the key: seven characters of VS_VERSION_INFO and no terminator.
    const Case cases[] = {
        {"shorter than a node header", [](auto& r) { r.resize(4); }},
        {"root longer than the resource", [](auto& r) { r.erase(r.end() - 2, r.end()); }},
        {"root key not VS_VERSION_INFO", [](auto& r) { r[6] = 'W'; }},
        {"root key without terminator",
         [](auto& r) { Put16(r, 0, 20); }},  // the key runs to the node's end unterminated
        {"fixed info longer than the root", [](auto& r) { Put16(r, 2, 0xFFF0); }},
        {"child of length zero", [](auto& r) { Put16(r, kFirstChild, 0); }},
        {"child shorter than a header", [](auto& r) { Put16(r, kFirstChild, 6); }},
        {"child past its parent", [&](auto& r) { Put16(r, kFirstChild, uint16_t(r.size())); }},
        {"child key without terminator",
         [](auto& r) {
             // StringFileInfo and its terminator fill the 30 bytes overwritten here. The length 34
             // then leaves 28 bytes after the header, room for 14 letters and no terminator.
             for (size_t at = kFirstChild + 6; at < kFirstChild + 36; at += 2) Put16(r, at, 'x');
             Put16(r, kFirstChild, 34);
         }},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> resource = good;
        c.damage(resource);
        EXPECT_FALSE(IsValidVersionResource(resource)) << c.name;
        EXPECT_TRUE(MakeVersionBlock(resource).empty()) << c.name;
    }
}

TEST(VersionBlock, TreesDeeperThanAnyRealOneAreRefused) {
    auto nested = [](int levels) {
        TVersionNode node{u"leaf", 1, {}, 0, {}};
        // The braces copy the current node into a new parent before the assignment replaces it.
        // With the root and the leaf, 6 makes eight levels and 40 makes 42; an ordinary string
        // lies on the fourth.
        for (int i = 0; i < levels; ++i) node = TVersionNode{u"n", 1, {}, 0, {node}};
        TVersionNode root = MakeVersionTree(StandardInfo());
        root.Children.push_back(node);
        return Resource(root);
    };
    EXPECT_TRUE(IsValidVersionResource(nested(6)));
    EXPECT_FALSE(IsValidVersionResource(nested(40)));
}

// Every accepted variant of a damaged resource answers queries inside its own block.
TEST(VersionBlock, AnswersOfDamagedBlocksStayInsideTheBlock) {
    TVersionResourceInfo info = StandardInfo();
    info.Strings.push_back({"SpecialBuild", "x"});
    const std::vector<uint8_t> good = Resource(info);
    const char* paths[] = {"\\",
                           "\\VarFileInfo\\Translation",
                           "\\StringFileInfo\\040904B0",
                           "\\StringFileInfo\\040904B0\\FileVersion",
                           "\\StringFileInfo\\040904B0\\SpecialBuild",
                           "\\VarFileInfo"};
    int accepted = 0;
    for (size_t at = 0; at < good.size(); ++at) {
        for (uint8_t value : {uint8_t{0x00}, uint8_t{0x01}, uint8_t{0x7F}, uint8_t{0xFF}}) {
            std::vector<uint8_t> resource = good;
            resource[at] = value;
            std::vector<uint8_t> block = MakeVersionBlock(resource);
            if (block.empty()) continue;
            ++accepted;
            const uint8_t* begin = block.data();
            const uint8_t* end = begin + block.size();
            for (const char* path : paths) {
                Answer a = Query(block, path);
                if (!a.found) continue;
                auto p = static_cast<const uint8_t*>(a.buffer);
                ASSERT_TRUE(p >= begin && p + a.length <= end) << "byte " << at << " " << path;
            }
        }
    }
    // If all variants were refused, the checks above would never have run.
    EXPECT_GT(accepted, 0);
}

}  // namespace
