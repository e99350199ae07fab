#pragma once
// Locating the version resource inside the image of a Windows program file (PE/COFF, 32- and
// 64-bit optional headers).

#include <cstdint>
#include <optional>
#include <span>

// Resource type of version blocks, and the name the version block is normally stored under.
inline constexpr uint32_t kVersionResourceType = 16;
inline constexpr uint32_t kVersionResourceName = 1;

// The bytes of the version resource in Image: resource type 16, the entry named 1 (else the first
// name), in the language the system's loader picks for a user of UserLanguage (a Windows language
// identifier): neutral, UserLanguage, its primary language, English (United States), else the
// first one. None when Image is no PE file, has no such resource, or any header,
// directory or data entry on the way lies outside the image or outside its section's file data.
std::optional<std::span<const uint8_t>> FindPeVersionResource(std::span<const uint8_t> image,
                                                              uint16_t userLanguage = 0x409);
