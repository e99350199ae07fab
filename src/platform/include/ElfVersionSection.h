#pragma once
// Locating the version block that the build puts into the programs of ELF systems.

#include <cstdint>
#include <optional>
#include <span>

// Name of the section that carries a program's version block (the same layout as the version
// resource of Windows program files).
inline constexpr char kElfVersionSectionName[] = ".orb_version";

// The bytes of the section named .orb_version in Image (ELF, 32- or 64-bit, either byte order).
// None when Image is no ELF file, has no such section, or the header, the section table, the
// section names or the section's data lie outside the image.
std::optional<std::span<const uint8_t>> FindElfVersionSection(std::span<const uint8_t> image);
