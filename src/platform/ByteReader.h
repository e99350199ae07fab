#pragma once
// Bounds-checked reading of fixed-size numbers and ranges from a byte image (file headers).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// Reads little- or big-endian numbers at offsets into Bytes. A read outside the bytes gives 0
// and marks the reader failed; the failure sticks, so a parser may read a whole header and ask
// Ok() once before it uses the values.
class TByteReader {
public:
    explicit TByteReader(std::span<const uint8_t> bytes, bool bigEndian = false)
        : bytes_(bytes), bigEndian_(bigEndian) {}

    size_t Size() const { return bytes_.size(); }
    bool Ok() const { return ok_; }
    // Whether Length bytes from Offset lie inside the image (no arithmetic overflow).
    bool Has(uint64_t offset, uint64_t length) const {
        return offset <= bytes_.size() && length <= bytes_.size() - offset;
    }

    uint8_t U8(uint64_t offset) { return static_cast<uint8_t>(Read(offset, 1)); }
    uint16_t U16(uint64_t offset) { return static_cast<uint16_t>(Read(offset, 2)); }
    uint32_t U32(uint64_t offset) { return static_cast<uint32_t>(Read(offset, 4)); }
    uint64_t U64(uint64_t offset) { return Read(offset, 8); }

    // The Length bytes at Offset; none when they do not lie inside the image.
    std::optional<std::span<const uint8_t>> Range(uint64_t offset, uint64_t length) const {
        if (!Has(offset, length)) return std::nullopt;
        return bytes_.subspan(static_cast<size_t>(offset), static_cast<size_t>(length));
    }

private:
    uint64_t Read(uint64_t offset, unsigned width) {
        if (!Has(offset, width)) {
            ok_ = false;
            return 0;
        }
        uint64_t value = 0;
        for (unsigned i = 0; i < width; ++i) {
            unsigned index = bigEndian_ ? i : width - 1 - i;
            value = (value << 8) | bytes_[static_cast<size_t>(offset) + index];
        }
        return value;
    }

    std::span<const uint8_t> bytes_;
    bool bigEndian_;
    bool ok_ = true;
};
