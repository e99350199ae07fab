/*
 * Builds small executables in temporary folders and reads their version blocks back in the order a
 * caller uses: ask for the size, fetch the block, query a value by its path. The running test
 * program serves as a second source, with the project's own version in it. The later tests check
 * which file a name leads to, with and without a Wine prefix. They tell the candidates apart by
 * the FileVersion text put into each one.
 */
#include "VersionApi.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>

#include "OrbVersion.h"
#include "VersionFixtures.h"
#include "WinePaths.h"

using namespace VersionFixtures;
namespace fs = std::filesystem;

namespace {

// A Wine prefix in a temporary folder: drive_c/windows/system32 and the link dosdevices/c:.
struct FakePrefix {
    // Must stay ahead of systemFolder, whose initializer reads it: members are initialized in the
    // order of their declaration.
    TTempFolder folder;
    std::string systemFolder = folder.Path() + "/drive_c/windows/system32";
    FakePrefix() {
        fs::create_directories(systemFolder);
        fs::create_directories(folder.Path() + "/dosdevices");
        // The link's target is relative to dosdevices, so it leads to the drive_c beside it
        // wherever the temporary folder lies.
        fs::create_directory_symlink("../drive_c", folder.Path() + "/dosdevices/c:");
    }
};

std::vector<uint8_t> ReadBlock(const std::string& name,
                               const THostRoots& roots = THostRoots::System()) {
    // Starts at a value other than zero, so the check below shows that the size call itself clears
    // it.
    uint32_t handle = 7;
    uint32_t size = GetFileVersionInfoSize(name, handle, roots);
    EXPECT_EQ(handle, 0u);
    std::vector<uint8_t> block(size);
    if (size != 0 && !GetFileVersionInfo(name, handle, size, block.data(), roots)) block.clear();
    return block;
}

std::string StringValue(const std::vector<uint8_t>& block, const std::string& path) {
    const void* buffer = nullptr;
    uint32_t length = 0;
    if (block.empty() || !VerQueryValue(block.data(), path, buffer, length)) return "<none>";
    return static_cast<const char*>(buffer);
}

TVersionResourceInfo InfoWithFileVersion(const std::string& text) {
    TVersionResourceInfo info = StandardInfo();
    // Replaces the whole string list, so FileVersion is the one string left to tell the files
    // apart.
    info.Strings = {{"FileVersion", text}};
    return info;
}

TEST(VersionApi, ReadsTheBlocksOfFilesOnDisk) {
    TTempFolder folder;
    const std::string service =
        folder.Write("service.exe", MakePeImage(Resource(StandardInfo())).Bytes);
    // A proper image whose list of version entries is empty, unlike the text file below, which is
    // no image at all.
    const std::string plain =
        folder.Write("plain.exe", MakePeImage(std::vector<TPeVersionEntry>{}).Bytes);
    const std::string text = folder.Write("notes.txt", {'h', 'i'});

    std::vector<uint8_t> block = ReadBlock(service);
    ASSERT_FALSE(block.empty());
    EXPECT_EQ(StringValue(block, "\\StringFileInfo\\040904B0\\FileVersion"), "2.1.0.345");

    uint32_t handle = 0;
    for (const std::string& name :
         {plain, text, folder.Path() + "/missing.exe", folder.Path(), std::string()})
        EXPECT_EQ(GetFileVersionInfoSize(name, handle), 0u) << name;

    // One byte less than the block needs: the fetch must refuse it rather than hand over a
    // shortened block.
    std::vector<uint8_t> small(block.size() - 1);
    EXPECT_FALSE(GetFileVersionInfo(service, 0, static_cast<uint32_t>(small.size()), small.data()));
    EXPECT_FALSE(GetFileVersionInfo(service, 0, 1000, nullptr));
    EXPECT_FALSE(GetFileVersionInfo(plain, 0, 1000, small.data()));
}

TEST(VersionApi, OwnProgramCarriesTheProjectVersion) {
    const std::string self = GetModuleFileName();
    EXPECT_EQ(self, fs::read_symlink("/proc/self/exe").string());

    std::vector<uint8_t> block = ReadBlock(self);
    ASSERT_FALSE(block.empty());
    const std::string table = "\\StringFileInfo\\040904E4\\";
    EXPECT_EQ(StringValue(block, table + "FileVersion"), kProjectVersion);
    EXPECT_EQ(StringValue(block, table + "ProductVersion"), kProjectVersion);
    EXPECT_EQ(StringValue(block, table + "ProductName"), "Orbanel");
    EXPECT_EQ(StringValue(block, table + "OriginalFilename"), "platform_tests");

    std::array<uint16_t, 4> expected{};
    ASSERT_TRUE(ParseVersionNumbers(kProjectVersion, expected));
    const void* buffer = nullptr;
    uint32_t length = 0;
    ASSERT_TRUE(VerQueryValue(block.data(), "\\", buffer, length));
    TFixedFileInfo fixed;
    // Copied out, because the pointer into the byte block promises no alignment for the structure.
    std::memcpy(&fixed, buffer, sizeof fixed);
    EXPECT_EQ(fixed.FileVersionMS, uint32_t{expected[0]} << 16 | expected[1]);
    EXPECT_EQ(fixed.FileVersionLS, uint32_t{expected[2]} << 16 | expected[3]);
    EXPECT_EQ(fixed.ProductVersionMS, fixed.FileVersionMS);
}

TEST(VersionApi, BareNamesAreLookedForInThePrefixSystemFolderThenBesideTheProgram) {
    const std::string self = GetModuleFileName();
    const std::string selfName = fs::path(self).filename().string();
    FakePrefix prefix;
    const std::string library =
        prefix.folder.Write("drive_c/windows/system32/comctl32.dll",
                            MakePeImage(Resource(InfoWithFileVersion("6.10"))).Bytes);
    // Named like the running program, so this name exists in both places searched and the text
    // shows which one won.
    prefix.folder.Write("drive_c/windows/system32/" + selfName,
                        MakePeImage(Resource(InfoWithFileVersion("from the prefix"))).Bytes);

    {
        THostRoots roots;
        roots.WinePrefix = prefix.folder.Path();
        // Compares the files and not the spellings, since a path that runs through the c: link
        // differs from the one the fixture returned.
        EXPECT_TRUE(fs::equivalent(LocateVersionFile("comctl32.dll", roots), library));
        EXPECT_TRUE(fs::equivalent(LocateVersionFile("COMCTL32.DLL", roots), library));
        EXPECT_TRUE(fs::equivalent(LocateVersionFile("C:\\Windows\\System32\\comctl32.dll", roots),
                                   library));
        EXPECT_EQ(StringValue(ReadBlock("comctl32.dll", roots),
                              "\\StringFileInfo\\040904B0\\FileVersion"),
                  "6.10");
        EXPECT_EQ(
            StringValue(ReadBlock(selfName, roots), "\\StringFileInfo\\040904B0\\FileVersion"),
            "from the prefix");
        EXPECT_EQ(LocateVersionFile("msvcrt.dll", roots), "");
    }
    {
        // With no prefix folder to search, the library is found nowhere, while the program's own
        // name now leads to the program itself.
        THostRoots none;
        none.WinePrefix = prefix.folder.Path() + "/no-such-prefix";
        EXPECT_EQ(LocateVersionFile("comctl32.dll", none), "");
        EXPECT_EQ(LocateVersionFile(selfName, none), self);
        EXPECT_EQ(StringValue(ReadBlock(selfName, none), "\\StringFileInfo\\040904E4\\FileVersion"),
                  kProjectVersion);
    }
}

TEST(VersionApi, HostPathsAreTakenAsTheyAre) {
    TTempFolder folder;
    const std::string path =
        folder.Write("Service.exe", MakePeImage(Resource(StandardInfo())).Bytes);
    EXPECT_EQ(LocateVersionFile(path), path);
    // A host path gets no matching without case: service.exe does not find Service.exe. A folder
    // is no version file either.
    EXPECT_EQ(LocateVersionFile(folder.Path() + "/service.exe"), "");
    EXPECT_EQ(LocateVersionFile(folder.Path()), "");
}

}  // namespace
