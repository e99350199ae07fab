/*
 * Writes small executables with version resources into a temporary folder and reads them back
 * through CreateVersionInfo. A table case starts from StandardInfo, may change it, turns it into a
 * resource tree, may change that too, and wraps the result in a PE image for the reader to open. A
 * reader is returned even when the file has no usable version block: Valid then gives false, the
 * texts are empty and the number getters throw.
 */
#include "KvVerInf.h"

#include <gtest/gtest.h>

#include <functional>

#include "KvErrors.h"
#include "VersionFixtures.h"

using namespace VersionFixtures;

namespace {

// A fixture file: StandardInfo after ChangeInfo, made into a tree, after ChangeTree, in a PE image.
struct FileCase {
    const char* name;
    // Either change may be nullptr, which leaves that stage of the fixture as it is.
    std::function<void(TVersionResourceInfo&)> changeInfo;
    std::function<void(TVersionNode&)> changeTree;
    const char* translation;
    const char* fileVersion;
    const char* productVersion;
    const char* specialBuild;
    const char* fileNumbers;  // nullptr: the number getters raise
    const char* productNumbers;
};

// Overwrites the value of an existing key, so that the block does not end up with the same key
// twice; a new key goes to the end.
void SetString(TVersionResourceInfo& info, const std::string& key, const std::string& value) {
    for (auto& [k, v] : info.Strings)
        if (k == key) {
            v = value;
            return;
        }
    info.Strings.emplace_back(key, value);
}

const FileCase kFiles[] = {
    {"ordinary", nullptr, nullptr, "040904B0", "2.1.0.345", "2.1", "", "2.1.0.345", "2.1.0.0"},
    {"text kept as stored", [](auto& info) { SetString(info, "FileVersion", "2, 1, 0, 345"); },
     nullptr, "040904B0", "2, 1, 0, 345", "2.1", "", "2.1.0.345", "2.1.0.0"},
    {"empty texts fall back to the fixed numbers",
     [](auto& info) {
         // A string that is present but empty is treated like a missing one, so both versions come
         // from the numbers.
         SetString(info, "FileVersion", "");
         SetString(info, "ProductVersion", "");
     },
     nullptr, "040904B0", "2.1.0.345", "2.1.0.0", "", "2.1.0.345", "2.1.0.0"},
    {"special build", [](auto& info) { SetString(info, "SpecialBuild", "hotfix 7 \xC2\xB7 test"); },
     nullptr, "040904B0", "2.1.0.345", "2.1", "hotfix 7 \xB7 test", "2.1.0.345", "2.1.0.0"},
    {"Polish code page 1250",
     [](auto& info) {
         // The translation is the language and the code page as four hexadecimal digits each: 1250
         // is 0x04E2, hence "041504E2".
         info.Language = 0x0415;
         info.CodePage = 1250;
     },
     nullptr, "041504E2", "2.1.0.345", "2.1", "", "2.1.0.345", "2.1.0.0"},
    {"strings under a translation other than the first", nullptr,
     [](auto& root) {
         // The strings stay under 040904B0, but the table now names 041504E2 first. Only the first
         // entry is used for the lookup, so no string is found and the product version falls back
         // to 2.1.0.0.
         auto& table = Child(root, u"VarFileInfo").Children[0];
         table.Value = {0x15, 0x04, 0xE2, 0x04, 0x09, 0x04, 0xB0, 0x04};  // 041504E2, 040904B0
         table.ValueLength = 8;
     },
     "041504E2", "2.1.0.345", "2.1.0.0", "", "2.1.0.345", "2.1.0.0"},
    {"no translation table", nullptr, [](auto& root) { root.Children.pop_back(); }, "", "2.1.0.345",
     "2.1.0.0", "", "2.1.0.345", "2.1.0.0"},
    {"empty translation table", nullptr,
     [](auto& root) {
         // Bytes and length are cleared together, leaving a table without entries. The translation
         // is then empty, and the versions come from the fixed numbers.
         auto& table = Child(root, u"VarFileInfo").Children[0];
         table.Value.clear();
         table.ValueLength = 0;
     },
     "", "2.1.0.345", "2.1.0.0", "", "2.1.0.345", "2.1.0.0"},
    {"fixed information without signature",
     [](auto& info) { SetString(info, "ProductVersion", ""); },
     [](auto& root) { root.Value[3] = 0; }, "040904B0", "2.1.0.345", "2.1.0.0", "", "2.1.0.345",
     "2.1.0.0"},
    {"high parts above 32767",
     [](auto& info) {
         // Each part is an unsigned 16-bit number; read as signed, 65535 would turn into -1.
         info.FileVersion = {65535, 40000, 32768, 1};
         SetString(info, "FileVersion", "");
     },
     nullptr, "040904B0", "65535.40000.32768.1", "2.1", "", "65535.40000.32768.1", "2.1.0.0"},
};

TEST(KvVerInf, ReadsEachKindOfVersionBlock) {
    TTempFolder folder;
    for (const FileCase& c : kFiles) {
        SCOPED_TRACE(c.name);
        TVersionResourceInfo info = StandardInfo();
        // The tree is built from the information, so changes to the information must come before
        // MakeVersionTree and changes to the tree after it.
        if (c.changeInfo) c.changeInfo(info);
        TVersionNode root = MakeVersionTree(info);
        if (c.changeTree) c.changeTree(root);
        // All cases use the same file name. The reader lives inside the loop body and is gone
        // before the next case overwrites the file.
        std::string path = folder.Write("case.exe", MakePeImage(Resource(root)).Bytes);

        std::unique_ptr<TKvVersionInfo> reader = CreateVersionInfo(path);
        EXPECT_EQ(reader->FileName(), path);
        ASSERT_TRUE(reader->Valid());
        EXPECT_GT(reader->BlockSize(), 0u);
        EXPECT_EQ(reader->GetTranslation(), c.translation);
        EXPECT_EQ(reader->GetFileVersion(), c.fileVersion);
        EXPECT_EQ(reader->GetProductVersion(), c.productVersion);
        // The fixture takes UTF-8, but the reader gives one byte per character: the middle dot
        // goes in as C2 B7 and comes back as B7.
        EXPECT_EQ(reader->GetSpecialBuild(), c.specialBuild);
        EXPECT_EQ(reader->GetFixedInfo().has_value(), c.fileNumbers != nullptr);
        if (c.fileNumbers) {
            // The numbers are read even when the signature of the fixed information is damaged, as
            // in the case that clears byte 3.
            EXPECT_EQ(FormatVersionNumbers(reader->GetFileVersionNumbers()), c.fileNumbers);
            EXPECT_EQ(FormatVersionNumbers(reader->GetProductVersionNumbers()), c.productNumbers);
        } else {
            EXPECT_THROW(reader->GetFileVersionNumbers(), EKvIntError);
            EXPECT_THROW(reader->GetProductVersionNumbers(), EKvIntError);
        }
    }
}

TEST(KvVerInf, FilesWithoutBlockGiveReadersThatAreNotValid) {
    TTempFolder folder;
    const std::string noBlock =
        folder.Write("plain.exe", MakePeImage(std::vector<TPeVersionEntry>{}).Bytes);
    std::vector<uint8_t> corrupt = MakePeImage(Resource(StandardInfo())).Bytes;
    // Keeps the start of the image but cuts off its last 600 bytes, so the file opens as an
    // executable whose version data cannot be read in full.
    corrupt.resize(corrupt.size() - 600);
    const std::string truncated = folder.Write("truncated.exe", corrupt);

    for (const std::string& name :
         {noBlock, truncated, folder.Path() + "/missing.exe", std::string("no-such-library.dll")}) {
        SCOPED_TRACE(name);
        std::unique_ptr<TKvVersionInfo> reader;
        // Creating a reader for a missing or damaged file must not throw; the lines below also
        // need the pointer it assigns.
        ASSERT_NO_THROW(reader = CreateVersionInfo(name));
        EXPECT_FALSE(reader->Valid());
        EXPECT_EQ(reader->BlockSize(), 0u);
        EXPECT_TRUE(reader->GetTranslationTable().empty());
        EXPECT_FALSE(reader->GetFixedInfo());
        for (const std::string& text :
             {reader->GetTranslation(), reader->GetStringValue("FileVersion"),
              reader->GetFileVersion(), reader->GetProductVersion(), reader->GetSpecialBuild()})
            EXPECT_EQ(text, "");
        EXPECT_THROW(reader->GetFileVersionNumbers(), EKvIntError);
        EXPECT_THROW(reader->GetProductVersionNumbers(), EKvIntError);
    }
}

TEST(KvVerInf, QueryPathsLongerThan255CharactersFindNothing) {
    // The query path puts 25 characters in front of the key: "StringFileInfo" with 14, the
    // translation with 8, and three backslashes. A key of 230 therefore reaches exactly 255, and
    // one of 231 goes over the limit.
    const std::string longest(230, 'k'), tooLong(231, 'k');
    TVersionResourceInfo info = StandardInfo();
    info.Strings.emplace_back(longest, "fits");
    info.Strings.emplace_back(tooLong, "does not fit");
    TTempFolder folder;
    auto reader = CreateVersionInfo(folder.Write("long.exe", MakePeImage(Resource(info)).Bytes));
    EXPECT_EQ(reader->GetStringValue(longest), "fits");
    EXPECT_EQ(reader->GetStringValue(tooLong), "");
    // Keys are found without regard to case, and the failed query before this one does not disturb
    // the reader.
    EXPECT_EQ(reader->GetStringValue("companyname"), "Kestrava");
}

TEST(KvVerInf, TranslationTableListsEveryEntryAndTheFirstNamesTheTranslation) {
    TVersionNode root = MakeVersionTree(StandardInfo());
    auto& table = Child(root, u"VarFileInfo").Children[0];
    // Each entry is two little-endian 16-bit words, language then code page: 09 04 B0 04 is 0x0409
    // and 0x04B0, or 1033 and 1200. Nine bytes hold two entries, and the odd byte is ignored.
    table.Value = {0x09, 0x04, 0xB0, 0x04, 0x15, 0x04, 0xE2, 0x04, 0xFF};
    table.ValueLength = 9;  // a stray byte after two whole entries
    TTempFolder folder;
    auto reader = CreateVersionInfo(folder.Write("two.exe", MakePeImage(Resource(root)).Bytes));
    std::vector<TVersionTranslation> entries = reader->GetTranslationTable();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Language, 1033);
    EXPECT_EQ(entries[0].CodePage, 1200);
    EXPECT_EQ(entries[1].Language, 0x0415);
    EXPECT_EQ(entries[1].CodePage, 1250);
    EXPECT_EQ(reader->GetTranslation(), "040904B0");
}

TEST(KvVerInf, FormatVersionNumbersTakesHighPartsFirst) {
    // Each 32-bit value holds two parts, the upper half first: 0x00020001 gives 2 and 1, and
    // 0x00000159 gives 0 and 345.
    EXPECT_EQ(FormatVersionNumbers({0x00020001, 0x00000159}), "2.1.0.345");
    EXPECT_EQ(FormatVersionNumbers({0xFFFF8000, 0x0000FFFF}), "65535.32768.0.65535");
    EXPECT_EQ(FormatVersionNumbers({}), "0.0.0.0");
}

TEST(KvVerInf, ModuleReaderIsForTheRunningProgram) {
    EXPECT_EQ(GetModulePath(), GetModuleFileName());
    EXPECT_FALSE(GetModulePath().empty());
    // Only the path is compared, so the test does not depend on the test program having a version
    // block of its own.
    EXPECT_EQ(CreateModuleVersionInfo()->FileName(), GetModulePath());
}

}  // namespace
