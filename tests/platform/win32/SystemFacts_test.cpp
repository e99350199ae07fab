// The Windows back end's facts about this computer, this program and its processes.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "FileSystem.h"
#include "Md5.h"
#include "Processes.h"
#include "ShellOpen.h"
#include "SystemInfo.h"
#include "TopLevelWindows.h"
#include "VersionApi.h"
#include "WinePaths.h"

namespace {

// Lets file names be compared without regard to case. The unsigned char parameter matters:
// std::tolower is undefined for negative values, which a plain char above 127 can give.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return text;
}

}  // namespace

TEST(Win32Facts, VersionRecordIsOfTheNtFamily) {
    const auto record = WindowsVersionRecord();
    ASSERT_TRUE(record.has_value());
    // 2 is VER_PLATFORM_WIN32_NT, and major version 5 begins with Windows 2000.
    EXPECT_EQ(record->PlatformId, 2u);
    EXPECT_GE(record->Major, 5u);
    EXPECT_GT(record->Build, 0u);
    EXPECT_EQ(HostOSText(), "");
    EXPECT_TRUE(PlusAvailable());
}

TEST(Win32Facts, NamesFoldersAndFigures) {
    const std::string computer = ComputerName();
    EXPECT_FALSE(computer.empty());
    // 15 characters is the limit of a NetBIOS computer name.
    EXPECT_LE(computer.size(), 15u);
    EXPECT_NE(CurrentUserName(), "(Unknown)");
    EXPECT_EQ(PathDelimiter(), '\\');
    // The tests below append names straight to this folder, so the ending backslash is part of
    // what they rely on.
    EXPECT_EQ(TempFolder().back(), '\\');
    EXPECT_TRUE(std::filesystem::is_directory(WindowsFolder()));
    EXPECT_TRUE(std::filesystem::is_directory(SystemFolder()));
    const TMemoryInfo memory = MemoryInfo();
    EXPECT_GT(memory.PhysTotalKB, 0u);
    EXPECT_LE(memory.PhysFreeKB, memory.PhysTotalKB);
    EXPECT_LE(memory.VirtFreeKB, memory.VirtTotalKB);
    const TProcessorInfo cpu = ProcessorInfo();
    EXPECT_GT(cpu.Count, 0);
    EXPECT_GT(cpu.TypeCode, 0u);
    // Holds on Windows itself: there is no Wine prefix, and a host path is the path as given.
    EXPECT_FALSE(WinePrefix().has_value());
    EXPECT_EQ(HostPathOf("C:\\a\\b.exe"), "C:\\a\\b.exe");
}

TEST(Win32Facts, LocaleAndKeyboard) {
    const TLocaleInfo locale = LocaleInfo();
    EXPECT_NE(locale.Lcid, 0u);
    EXPECT_NE(locale.DecimalSep, '\0');
    // 1033 is 0x0409, English (United States). An identifier that has no language must give
    // nothing rather than a made-up name.
    EXPECT_TRUE(LanguageDisplayName(1033).has_value());
    EXPECT_FALSE(LanguageDisplayName(0x7FFF).has_value());
    const auto layout = KeyboardLayoutName();
    ASSERT_TRUE(layout.has_value());
    // Windows names a layout by eight hexadecimal digits, such as 00000409.
    EXPECT_EQ(layout->size(), 8u);
    EXPECT_TRUE(std::all_of(layout->begin(), layout->end(),
                            [](unsigned char ch) { return std::isxdigit(ch) != 0; }));
}

TEST(Win32Facts, OwnProcessIsInTheSnapshotAndCanBeOpened) {
    std::vector<TProcessEntry> processes;
    ASSERT_TRUE(TakeProcessSnapshot(processes));
    const DWORD self = GetCurrentProcessId();
    // Searches by process id, since another running copy could have the same file name.
    const auto own = std::find_if(processes.begin(), processes.end(),
                                  [&](const TProcessEntry& p) { return p.ProcessId == self; });
    ASSERT_NE(own, processes.end());
    // The name is that of the built test program. Renaming the build target breaks this check and
    // the one in the version test.
    EXPECT_EQ(Lower(own->ExeName), "platform_tests.exe");

    TProcessHandle handle(self);
    ASSERT_TRUE(handle.Valid());
    EXPECT_TRUE(ProcessStillActive(handle.Native()));
    // An id that no process is expected to have must give an invalid handle, and a null handle
    // must count as not active.
    EXPECT_FALSE(TProcessHandle(0xFFFFFFF0u).Valid());
    EXPECT_FALSE(ProcessStillActive(0));
}

TEST(Win32Facts, FileSizesThroughTheDirectorySearch) {
    // The process id in the name keeps test programs that run at the same time out of each other's
    // folder.
    const std::string folder = TempFolder() + "orb-size-" + std::to_string(GetCurrentProcessId());
    std::filesystem::create_directories(folder);
    const std::string file = folder + "\\Report.XML";
    // The stream is a temporary and closes at the end of the statement, so all 1234 bytes are in
    // the file before its size is asked.
    std::ofstream(file, std::ios::binary) << std::string(1234, 'x');
    EXPECT_EQ(FindFileSize(file), 1234);
    // The pattern must match Report.XML in spite of the different case.
    EXPECT_EQ(FindFileSize(folder + "\\rep*.xml"), 1234);
    EXPECT_EQ(FindFileSize(folder + "\\missing.xml"), -1);
    // A folder exists for the search but is no file, so it answers -1 like a missing name.
    EXPECT_EQ(FindFileSize(folder), -1);
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(FileExists(folder));
    std::filesystem::remove_all(folder);
}

TEST(Win32Facts, OwnVersionBlockThroughTheSystemsVersionApi) {
    const std::string self = GetModuleFileName();
    EXPECT_EQ(Lower(std::filesystem::path(self).filename().string()), "platform_tests.exe");
    EXPECT_EQ(LocateVersionFile(self), self);
    uint32_t handle = 0;
    // The size comes first, because the caller provides the buffer that the next call fills.
    const uint32_t size = GetFileVersionInfoSize(self, handle);
    ASSERT_GT(size, 0u);
    std::vector<uint8_t> block(size);
    ASSERT_TRUE(GetFileVersionInfo(self, handle, size, block.data()));
    const void* value = nullptr;
    uint32_t length = 0;
    // The value points into the block, so the block must stay alive and unchanged while it is
    // read. In the path, 0409 is US English and 04E4 is code page 1252.
    ASSERT_TRUE(
        VerQueryValue(block.data(), "\\StringFileInfo\\040904E4\\FileDescription", value, length));
    EXPECT_STREQ(static_cast<const char*>(value), "Platform layer tests");
    // The root path gives the fixed record instead of text; its signature shows that the pointer
    // is right.
    ASSERT_TRUE(VerQueryValue(block.data(), "\\", value, length));
    EXPECT_EQ(static_cast<const TFixedFileInfo*>(value)->Signature, kFixedFileInfoSignature);
    // The size is used as a truth value: zero, an empty result, is what passes.
    EXPECT_FALSE(LocateVersionFile("no-such-library-here.dll").size());
    EXPECT_FALSE(LocateVersionFile("kernel32.dll").empty());
}

TEST(Win32Facts, Md5OfTheStandardExamples) {
    // The MD5 of empty input begins with D4, so no input is still a valid digest, not a failure.
    EXPECT_EQ(Md5Digest("")->at(0), 0xD4);
    const auto abc = Md5Digest("abc");
    ASSERT_TRUE(abc.has_value());
    const TMd5Digest expected{0x90, 0x01, 0x50, 0x98, 0x3C, 0xD2, 0x4F, 0xB0,
                              0xD6, 0x96, 0x3F, 0x7D, 0x28, 0xE1, 0x7F, 0x72};
    EXPECT_EQ(*abc, expected);
}

TEST(Win32Facts, ShellOpenOfAMissingFileGivesTheSystemsError) {
    const TShellOpenResult result = SystemShellOpen(TempFolder() + "orb-no-such-file.xml", 0);
    EXPECT_FALSE(result.Started);
    EXPECT_EQ(result.ErrorCode, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(result.ErrorText, SystemErrorText(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(SystemErrorText(ERROR_FILE_NOT_FOUND).empty());
    // System messages normally end in a line break, which must be cut off here. The check above
    // makes sure that back() has a character to read.
    EXPECT_NE(SystemErrorText(ERROR_FILE_NOT_FOUND).back(), '\n');
}

TEST(Win32Facts, WindowListingAnswersWithoutADesktop) {
    // An empty list passes, which is what a session without a desktop may give. Any window that is
    // listed needs a non-zero handle.
    for (const TTopLevelWindow& window : ListTopLevelWindows()) EXPECT_NE(window.Handle, 0u);
}
