/*
 * Builds small ELF images around a version block and checks that the finder returns exactly the
 * block's bytes, or nothing when the file is of another kind or damaged. Found turns the optional
 * result into a vector for comparison. The patching tests write header fields at fixed offsets,
 * which fit the 64-bit little-endian image that MakeElfImage makes by default.
 */
#include "ElfVersionSection.h"

#include <gtest/gtest.h>

#include <functional>

#include "VersionFixtures.h"

using namespace VersionFixtures;

namespace {

// An absent and an empty section both come out as an empty vector, so a test that expects a match
// needs a block with bytes in it.
std::vector<uint8_t> Found(const std::vector<uint8_t>& image) {
    auto found = FindElfVersionSection(image);
    return found ? std::vector<uint8_t>(found->begin(), found->end()) : std::vector<uint8_t>{};
}

TEST(ElfVersionSection, FindsTheSectionInEveryClassAndByteOrder) {
    const std::vector<uint8_t> block = Resource(StandardInfo());
    for (bool wide : {false, true})
        for (bool big : {false, true}) {
            TElfOptions options;
            options.Wide = wide;
            options.BigEndian = big;
            EXPECT_EQ(Found(MakeElfImage(block, options)), block)
                << (wide ? "64" : "32") << (big ? " big" : " little");
        }
}

TEST(ElfVersionSection, OtherFilesAndOtherSectionsGiveNone) {
    TElfOptions options;
    // A longer and a shorter near miss: the whole section name must match, not just its beginning.
    options.SectionName = ".orb_versions";
    EXPECT_FALSE(FindElfVersionSection(MakeElfImage({1, 2, 3, 4}, options)));
    options.SectionName = ".orb_versio";
    EXPECT_FALSE(FindElfVersionSection(MakeElfImage({1, 2, 3, 4}, options)));
    EXPECT_FALSE(FindElfVersionSection(MakePeImage(Resource(StandardInfo())).Bytes));
    EXPECT_FALSE(FindElfVersionSection(std::vector<uint8_t>{0x7F, 'E', 'L', 'F'}));
}

TEST(ElfVersionSection, ManySectionsKeepTheirCountAndNamesIndexInSectionZero) {
    const std::vector<uint8_t> block = {1, 2, 3, 4};
    std::vector<uint8_t> image = MakeElfImage(block);
    const size_t table = static_cast<size_t>(Get32(image, 40));
    Put16(image, 60, 0);       // count in section 0's size
    Put16(image, 62, 0xFFFF);  // names index in section 0's link
    // Section 0 now carries what the header gave up: its size field says 4 sections, its link
    // field says the names are in section 3. A reader that took the header's 0 as the count would
    // find nothing.
    Put64(image, table + 32, 4);
    Put32(image, table + 40, 3);
    EXPECT_EQ(Found(image), block);
}

TEST(ElfVersionSection, DamagedHeadersAndTablesGiveNone) {
    const std::vector<uint8_t> good = MakeElfImage(Resource(StandardInfo()));
    const size_t table = static_cast<size_t>(Get32(good, 40));
    // A 64-bit section header takes 64 bytes, so section 2, the version block, starts 128 bytes
    // into the table and section 3, the names, 192 bytes.
    const size_t version = table + 2 * 64, names = table + 3 * 64;
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    const Case cases[] = {
        {"unknown class", [](auto& b) { b[4] = 3; }},
        {"unknown byte order", [](auto& b) { b[5] = 0; }},
        {"no section table", [](auto& b) { Put64(b, 40, 0); }},
        {"section table past the end", [](auto& b) { Put64(b, 40, 0xFFFFFFFFFFFFFF00ull); }},
        {"section entries too small", [](auto& b) { Put16(b, 58, 40); }},
        {"more sections than the file holds", [](auto& b) { Put16(b, 60, 0x7FFF); }},
        {"names index out of range", [](auto& b) { Put16(b, 62, 4); }},
        {"names section past the end", [&](auto& b) { Put64(b, names + 24, b.size()); }},
        {"name offset past the names", [&](auto& b) { Put32(b, version, 0x1000); }},
        {"name running into the end of the names",
         [&](auto& b) { Put64(b, names + 32, Get32(b, names + 32) - 11); }},
        {"section data past the end", [&](auto& b) { Put64(b, version + 32, b.size()); }},
        {"section size overflowing", [&](auto& b) { Put64(b, version + 32, ~0ull); }},
        {"section without file data", [&](auto& b) { Put32(b, version + 4, 8); }},
        {"extended count in a missing section zero",
         [&](auto& b) {
             Put16(b, 60, 0);
             // The zero count sends the reader to section 0, but only 32 bytes remain where its
             // 64-byte header should be.
             Put64(b, 40, b.size() - 32);
         }},
    };
    // The undamaged image must be found first, or the cases below could pass for the wrong reason.
    ASSERT_FALSE(Found(good).empty());
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        EXPECT_FALSE(FindElfVersionSection(bytes)) << c.name;
    }
}

TEST(ElfVersionSection, TruncatedFilesNeverReadPastTheirEnd) {
    for (bool wide : {false, true}) {
        TElfOptions options;
        options.Wide = wide;
        const std::vector<uint8_t> image = MakeElfImage(Resource(StandardInfo()), options);
        for (size_t size = 0; size < image.size(); ++size) {
            // The copy has exactly the cut size, so the vector ends where the file would. The full
            // size is left out of the loop because there the section is found.
            std::vector<uint8_t> cut(image.begin(), image.begin() + size);
            ASSERT_FALSE(FindElfVersionSection(cut)) << "size " << size;  // the table is last
        }
    }
}

}  // namespace
