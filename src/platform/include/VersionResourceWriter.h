#pragma once
// Writing version resource trees (layout in VersionBlock.h): the programs' own version blocks,
// made at build time, and files for tests.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One node of the tree, written as stored, so that tests can also describe odd trees.
struct TVersionNode {
    std::u16string Key;
    uint16_t Type = 0;           // 1 text, 0 binary
    std::vector<uint8_t> Value;  // the stored bytes; a text is UTF-16 little-endian
    uint16_t ValueLength = 0;    // as stored: characters for a text, bytes for a binary value
    std::vector<TVersionNode> Children;
};

// A text node whose value is Value with its terminator (the length counts the terminator).
TVersionNode TextVersionNode(std::u16string key, std::u16string_view value);
// A binary node holding Value.
TVersionNode BinaryVersionNode(std::u16string key, std::vector<uint8_t> value);
// The bytes of Node with its children; raises Exception when a node exceeds 65535 bytes.
std::vector<uint8_t> WriteVersionNode(const TVersionNode& node);

// What an ordinary version block says.
struct TVersionResourceInfo {
    std::array<uint16_t, 4> FileVersion{};  // major, minor, release, build
    std::array<uint16_t, 4> ProductVersion{};
    uint32_t FileFlags = 0;
    uint32_t FileOS = 0;    // 0 unknown, 0x40004 Windows NT
    uint32_t FileType = 1;  // 1 application, 2 library
    uint16_t Language = 0x0409;
    uint16_t CodePage = 1252;
    std::vector<std::pair<std::string, std::string>> Strings;  // UTF-8 keys and values, in order
};

// The 52-byte fixed file information for Info, with its signature.
std::vector<uint8_t> FixedFileInfoBytes(const TVersionResourceInfo& info);
// The tree: root with the fixed information, one string table under Info's translation, and a
// translation table holding that translation.
TVersionNode MakeVersionTree(const TVersionResourceInfo& info);
// "1.2.0.34" as four numbers; missing parts are 0. False when a part is no number below 65536.
bool ParseVersionNumbers(std::string_view text, std::array<uint16_t, 4>& numbers);
// UTF-8 text as UTF-16; a malformed sequence becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
