#pragma once
// The version resource tree (root "VS_VERSION_INFO" with the fixed file information,
// "StringFileInfo" tables keyed by 8-digit translation, "VarFileInfo" with "Translation") and the
// block that the version functions hand out for it.
//
// Every node: 16-bit total length, 16-bit value length, 16-bit type (1 text, 0 binary), the key
// in UTF-16 with its terminator, padding to 4 bytes, the value, padding to 4 bytes, the children.
// Text values are UTF-16; their value length counts characters.
//
// The block is the resource (padded to 4 bytes) followed by a second area of the same size plus
// 4 bytes holding every text value converted to the ANSI code page in use when the block is made
// (a character the code page lacks becomes '?'), each at the same offset as its UTF-16 original
// in the first area, so queries can point into the block.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Whether Resource holds a well-formed tree: the root key, and every node inside its parent with
// a terminated key and a value inside the node. Resource may be longer than the root's length.
bool IsValidVersionResource(std::span<const uint8_t> resource);

// The block for a valid Resource (see above); empty when Resource is not valid.
std::vector<uint8_t> MakeVersionBlock(std::span<const uint8_t> resource);

// Finds the part of a block made by MakeVersionBlock that Path addresses, with the meaning of the
// Windows VerQueryValue: "\" the fixed file information (only with its signature and full size),
// "\VarFileInfo\Translation" the translation table, "\StringFileInfo\<translation>\<key>" a text
// in the ANSI code page, zero-terminated, Length counting the terminator. Path is 8-bit text in
// the code page in use; keys match ignoring case.
// False when the part does not exist.
bool QueryVersionBlock(const void* block, const std::string& path, const void*& buffer,
                       uint32_t& length);
