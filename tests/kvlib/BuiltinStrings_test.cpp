/*
 * Checks the enciphered constants of the built-in strings against the build settings they were
 * made from. The settings arrive as hexadecimal macros and FromHex turns them into bytes. Where
 * the encipher program's path is given, it is run again and its output compared with the header in
 * use.
 */
#include <gtest/gtest.h>

#include <string>

#include "KvEnc02.h"
#include "KvSecUtils.h"
#include "OrbBuiltinStrings.h"
#include "TempFolder.h"
#include "TestHex.h"

TEST(BuiltinStrings, KeyIsTheBuildSetting) {
    EXPECT_EQ(BuiltinCipherKey(), FromHex(ORB_CIPHER_KEY_HEX));
    EXPECT_EQ(BuiltinCipherKey().size(), 9u);
}

TEST(BuiltinStrings, EachConstantDeciphersToItsBuildSetting) {
    const struct {
        const char* enciphered;
        std::string plain;
    } strings[] = {
        {kEncHomePage, FromHex(ORB_HOME_PAGE_URL_HEX)},
        {kEncSupportPage, FromHex(ORB_SUPPORT_PAGE_URL_HEX)},
        {kEncRightsNotice, FromHex(ORB_RIGHTS_NOTICE_HEX)},
        {kEncBugsAddress, FromHex(ORB_BUGS_ADDRESS_HEX)},
    };
    // Comes before the first DecryptProc call below.
    RegisterCipher();
    for (const auto& s : strings) {
        EXPECT_EQ(DecryptProc(BuiltinCipherKey(), s.enciphered), s.plain);
        // The plain text must not stand readable inside the enciphered constant.
        EXPECT_EQ(std::string(s.enciphered).find(s.plain), std::string::npos);
    }
}

#ifdef ORB_ENCIPHER_PATH
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    // Binary mode keeps line ends as they are, so the comparison is byte for byte.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

}  // namespace

TEST(BuiltinStrings, EncipheringAgainGivesTheSameHeader) {
    const TTempFolder folder("orb-builtin-strings-");
    const auto output = std::filesystem::path(folder.Path()) / "builtin_strings_again.h";
    const std::string command =
        std::string("\"") + ORB_ENCIPHER_PATH + "\" \"" + output.string() + "\" " +
        ORB_CIPHER_KEY_HEX + " kEncHomePage=" + ORB_HOME_PAGE_URL_HEX +
        " kEncSupportPage=" + ORB_SUPPORT_PAGE_URL_HEX +
        " kEncRightsNotice=" + ORB_RIGHTS_NOTICE_HEX + " kEncBugsAddress=" + ORB_BUGS_ADDRESS_HEX;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string again = ReadFile(output);
    // ReadFile gives an empty text for a file it can't open, so without this check two unreadable
    // files would compare equal.
    EXPECT_FALSE(again.empty());
    EXPECT_EQ(again, ReadFile(ORB_BUILTIN_HEADER_PATH));
}
#endif
