#include "ElfVersionSection.h"

#include <cstring>

#include "ByteReader.h"

namespace {

constexpr uint8_t kElfMagic[] = {0x7F, 'E', 'L', 'F'};
constexpr uint8_t kClass32 = 1, kClass64 = 2;
constexpr uint8_t kLittleEndian = 1, kBigEndian = 2;
constexpr uint32_t kNoBits = 8;              // section type that occupies no file space
constexpr uint16_t kExtendedIndex = 0xFFFF;  // the names' section index is kept in section 0

// Where the fields of the file header and of a section header are, by file class.
struct Layout {
    uint64_t sectionTable, entrySize, count, namesIndex;  // file header fields
    uint64_t minEntrySize;
    uint64_t name, type, offset, size, link;  // section header fields
    bool wide;                                // 64-bit addresses and sizes
};

constexpr Layout kLayout32{32, 46, 48, 50, 40, 0, 4, 16, 20, 24, false};
constexpr Layout kLayout64{40, 58, 60, 62, 64, 0, 4, 24, 32, 40, true};

struct SectionHeader {
    uint32_t name = 0;
    uint32_t type = 0;
    uint64_t offset = 0;
    uint64_t size = 0;
    uint32_t link = 0;
};

class ElfImage {
public:
    ElfImage(std::span<const uint8_t> image, const Layout& layout, bool bigEndian)
        : reader_(image, bigEndian), layout_(layout) {}

    // Reads the file header and checks that the section table lies in the image.
    bool ReadHeader() {
        table_ = Address(layout_.sectionTable);
        entrySize_ = reader_.U16(layout_.entrySize);
        count_ = reader_.U16(layout_.count);
        namesIndex_ = reader_.U16(layout_.namesIndex);
        if (!reader_.Ok() || table_ == 0 || entrySize_ < layout_.minEntrySize) return false;
        if (count_ == 0 || namesIndex_ == kExtendedIndex) {
            // Many sections: section 0 holds the real count and the names' section index.
            SectionHeader first;
            if (!Section(0, first)) return false;
            if (count_ == 0) count_ = first.size;
            if (namesIndex_ == kExtendedIndex) namesIndex_ = first.link;
        }
        return count_ != 0 && reader_.Has(table_, 0) &&
               count_ <= (reader_.Size() - table_) / entrySize_;
    }

    uint64_t Count() const { return count_; }
    uint64_t NamesIndex() const { return namesIndex_; }

    bool Section(uint64_t index, SectionHeader& header) {
        uint64_t at = table_ + index * entrySize_;
        if (!reader_.Has(at, layout_.minEntrySize)) return false;
        header.name = reader_.U32(at + layout_.name);
        header.type = reader_.U32(at + layout_.type);
        header.offset = Address(at + layout_.offset);
        header.size = Address(at + layout_.size);
        header.link = reader_.U32(at + layout_.link);
        return reader_.Ok();
    }

    std::optional<std::span<const uint8_t>> Data(const SectionHeader& header) const {
        if (header.type == kNoBits) return std::nullopt;
        return reader_.Range(header.offset, header.size);
    }

private:
    uint64_t Address(uint64_t at) { return layout_.wide ? reader_.U64(at) : reader_.U32(at); }

    TByteReader reader_;
    const Layout& layout_;
    uint64_t table_ = 0, entrySize_ = 0, count_ = 0, namesIndex_ = 0;
};

// Whether the zero-terminated name at Offset in Names equals Wanted; a name running past the end
// of the names' section matches nothing.
bool NameIs(std::span<const uint8_t> names, uint64_t offset, const char* wanted) {
    size_t length = std::strlen(wanted);
    if (offset >= names.size() || names.size() - offset < length + 1) return false;
    return std::memcmp(names.data() + offset, wanted, length) == 0 &&
           names[static_cast<size_t>(offset) + length] == 0;
}

}  // namespace

std::optional<std::span<const uint8_t>> FindElfVersionSection(std::span<const uint8_t> image) {
    if (image.size() < 16 || std::memcmp(image.data(), kElfMagic, sizeof kElfMagic) != 0)
        return std::nullopt;
    uint8_t fileClass = image[4], byteOrder = image[5];
    if ((fileClass != kClass32 && fileClass != kClass64) ||
        (byteOrder != kLittleEndian && byteOrder != kBigEndian))
        return std::nullopt;

    ElfImage elf(image, fileClass == kClass64 ? kLayout64 : kLayout32, byteOrder == kBigEndian);
    if (!elf.ReadHeader()) return std::nullopt;
    SectionHeader namesHeader;
    if (elf.NamesIndex() >= elf.Count() || !elf.Section(elf.NamesIndex(), namesHeader))
        return std::nullopt;
    auto names = elf.Data(namesHeader);
    if (!names) return std::nullopt;

    for (uint64_t i = 1; i < elf.Count(); ++i) {
        SectionHeader header;
        if (!elf.Section(i, header)) return std::nullopt;
        if (NameIs(*names, header.name, kElfVersionSectionName)) return elf.Data(header);
    }
    return std::nullopt;
}
