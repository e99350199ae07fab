#pragma once
// The MD5 digest (RFC 1321) from the system's cryptography library.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

using TMd5Digest = std::array<uint8_t, 16>;

// The digest of Data; none when the system's library refuses the computation.
std::optional<TMd5Digest> Md5Digest(std::string_view data);
