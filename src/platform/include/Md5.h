#pragma once
// The MD5 digest (RFC 1321): libmd on Linux, the system's cryptography library (CNG) on Windows.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

using TMd5Digest = std::array<uint8_t, 16>;

// The digest of Data; none when the Windows library refuses the computation.
std::optional<TMd5Digest> Md5Digest(std::string_view data);
