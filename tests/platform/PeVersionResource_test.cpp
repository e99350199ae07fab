/*
 * Checks the search for a version resource in an executable image, using images that the fixtures
 * build in memory. The search has to get from the MZ header over the PE header and section table
 * into the resource tree, whose levels are type, name and language, and on to a data entry that
 * says where the bytes lie. The tests cover both header kinds, the choice between several names,
 * damaged fields and truncation; where the path breaks, the result has to be none.
 */
#include "PeVersionResource.h"

#include <gtest/gtest.h>

#include <functional>

#include "VersionFixtures.h"

using namespace VersionFixtures;

namespace {

// Turns none into an empty vector, so results compare directly with expected bytes. None and an
// empty resource look alike here, which is why tests for absence ask the optional itself.
std::vector<uint8_t> Found(const std::vector<uint8_t>& image) {
    auto found = FindPeVersionResource(image);
    return found ? std::vector<uint8_t>(found->begin(), found->end()) : std::vector<uint8_t>{};
}

TEST(PeVersionResource, FindsTheResourceWithEitherOptionalHeader) {
    const std::vector<uint8_t> resource = Resource(StandardInfo());
    for (TPeKind kind : {TPeKind::Pe32, TPeKind::Pe32Plus}) {
        TPeImage image = MakePeImage(resource, kind);
        EXPECT_EQ(Found(image.Bytes), resource) << (kind == TPeKind::Pe32 ? "PE32" : "PE32+");
    }
}

TEST(PeVersionResource, NoVersionTypeOrNoPeFileGivesNone) {
    EXPECT_FALSE(FindPeVersionResource(MakePeImage(std::vector<TPeVersionEntry>{}).Bytes));
    const std::vector<uint8_t> text = {'M', 'Z', 'h', 'e', 'l', 'l', 'o'};
    EXPECT_FALSE(FindPeVersionResource(text));
    EXPECT_FALSE(FindPeVersionResource(std::vector<uint8_t>{}));
    EXPECT_FALSE(FindPeVersionResource(MakeElfImage(Resource(StandardInfo()))));
}

TEST(PeVersionResource, TakesTheEntryNamedOneElseTheFirst) {
    const std::vector<uint8_t> a = {1, 2, 3, 4}, b = {5, 6, 7, 8}, c = {9, 10, 11, 12};
    EXPECT_EQ(Found(MakePeImage({{0, u"NAMED", a}, {1, {}, b}, {7, {}, c}}).Bytes), b);
    EXPECT_EQ(Found(MakePeImage({{0, u"NAMED", a}, {7, {}, c}}).Bytes), a);
    EXPECT_EQ(Found(MakePeImage({{2, {}, b}, {7, {}, c}}).Bytes), b);
}

TEST(PeVersionResource, DamagedHeadersAndDirectoriesGiveNone) {
    const TPeImage good = MakePeImage(Resource(StandardInfo()), TPeKind::Pe32);
    const TPeLayout& l = good.Layout;
    // The COFF header follows the four signature bytes. In it the section count is at 2 and the
    // optional header's size at 16.
    const size_t coff = l.PeHeader + 4;
    // A directory has a 16-byte header and then 8-byte entries of id and offset. Version is the
    // second entry, so its offset field is at typeEntries + 8 + 4.
    const size_t typeEntries = l.TypeDirectory + 16;  // icon (3), then version (16)
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    // The top bit of an entry's offset marks a subdirectory: 0x80000000 leads back to offset 0 of
    // the tree, and clearing the bit turns a directory into a data entry. In PE32 the data
    // directories start at 96 with 8 bytes each, so an optional header of 96 + 16 bytes ends just
    // before the third, the resource entry. Section headers take 40 bytes, so SectionTable + 40 is
    // the second one.
    const Case cases[] = {
        {"no MZ", [](auto& b) { b[0] = 'Z'; }},
        {"PE header offset past the end", [](auto& b) { Put32(b, 0x3C, 0xFFFFFFF0u); }},
        {"PE header offset at the last bytes",
         [](auto& b) { Put32(b, 0x3C, uint32_t(b.size() - 2)); }},
        {"no PE signature", [&](auto& b) { b[l.PeHeader + 1] = 'X'; }},
        {"unknown optional header", [&](auto& b) { Put16(b, l.OptionalHeader, 0x107); }},
        {"two data directories only", [&](auto& b) { Put32(b, l.OptionalHeader + 92, 2); }},
        {"optional header too small for the resource entry",
         [&](auto& b) { Put16(b, coff + 16, 96 + 16); }},
        {"no resources", [&](auto& b) { Put32(b, l.ResourceDirectoryEntry, 0); }},
        {"resources outside every section",
         [&](auto& b) { Put32(b, l.ResourceDirectoryEntry, 0x9000); }},
        {"section table past the end", [&](auto& b) { Put16(b, coff + 2, 0xFFFF); }},
        {"type directory with more entries than the section",
         [&](auto& b) { Put16(b, l.TypeDirectory + 14, 0xFFFF); }},
        {"version type without subdirectory",
         [&](auto& b) { Put32(b, typeEntries + 12, Get32(b, typeEntries + 12) & 0x7FFFFFFF); }},
        {"name directory past the section",
         [&](auto& b) { Put32(b, typeEntries + 12, 0xFFFFFFF0u); }},
        {"language directory past the section",
         [&](auto& b) { Put32(b, l.NameDirectory + 20, 0x80001000u); }},
        {"name entry looping back to the type directory",
         [&](auto& b) { Put32(b, l.NameDirectory + 20, 0x80000000u); }},
        {"language entry pointing at a directory",
         [&](auto& b) { Put32(b, l.LanguageDirectory + 20, 0x80000000u); }},
        {"data entry past the section",
         [&](auto& b) { Put32(b, l.LanguageDirectory + 20, 0x7FFFFFF0u); }},
        {"data outside every section", [&](auto& b) { Put32(b, l.DataEntry, 0x00500000u); }},
        {"data longer than the section", [&](auto& b) { Put32(b, l.DataEntry + 4, 0x10000); }},
        {"data size overflowing", [&](auto& b) { Put32(b, l.DataEntry + 4, 0xFFFFFFFFu); }},
        {"empty data", [&](auto& b) { Put32(b, l.DataEntry + 4, 0); }},
        {"section's file data shorter than the resource",
         [&](auto& b) { Put32(b, l.SectionTable + 40 + 16, 0x40); }},
        {"section's file data past the end of the file",
         [&](auto& b) { Put32(b, l.SectionTable + 40 + 20, 0xFFFFFF00u); }},
    };
    // Without this check, an image that is not found even when undamaged would let the cases below
    // pass.
    ASSERT_FALSE(Found(good.Bytes).empty());
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good.Bytes;
        c.damage(bytes);
        EXPECT_FALSE(FindPeVersionResource(bytes)) << c.name;
    }
}

// A file cut short anywhere gives the resource only when the whole resource is still there.
TEST(PeVersionResource, TruncatedFilesNeverReadPastTheirEnd) {
    const std::vector<uint8_t> resource = Resource(StandardInfo());
    for (TPeKind kind : {TPeKind::Pe32, TPeKind::Pe32Plus}) {
        const TPeImage image = MakePeImage(resource, kind);
        const size_t needed = image.Layout.Data + resource.size();
        for (size_t size = 0; size < image.Bytes.size(); ++size) {
            // A copy of just this size, so a read past the cut leaves the vector instead of
            // meeting the rest of the image.
            std::vector<uint8_t> cut(image.Bytes.begin(), image.Bytes.begin() + size);
            auto found = FindPeVersionResource(cut);
            ASSERT_EQ(found.has_value(), size >= needed) << "size " << size;
        }
    }
}

}  // namespace
