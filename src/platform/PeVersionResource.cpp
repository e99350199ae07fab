#include "PeVersionResource.h"

#include <algorithm>
#include <vector>

#include "ByteReader.h"

namespace {

constexpr uint16_t kDosMagic = 0x5A4D;         // "MZ"
constexpr uint64_t kNewHeaderPointer = 0x3C;   // where the DOS header keeps the PE header offset
constexpr uint32_t kPeSignature = 0x00004550;  // "PE\0\0"
constexpr uint64_t kCoffHeaderSize = 20;
constexpr uint16_t kPe32Magic = 0x10B;
constexpr uint16_t kPe32PlusMagic = 0x20B;
constexpr uint32_t kResourceDirectoryIndex = 2;  // third data directory
constexpr uint64_t kSectionHeaderSize = 40;
constexpr uint64_t kDirectoryHeaderSize = 16;
constexpr uint64_t kDirectoryEntrySize = 8;
constexpr uint64_t kDataEntrySize = 16;
constexpr uint32_t kHighBit = 0x80000000u;

struct Section {
    uint32_t virtualAddress;
    uint32_t virtualSize;
    uint32_t rawSize;
    uint32_t rawOffset;
};

// The headers and section table of a PE file, and access to its data by relative virtual address.
class PeImage {
public:
    explicit PeImage(std::span<const uint8_t> image) : reader_(image) {}

    // Reads the headers; false when Image is no PE file or they do not fit in it.
    bool ReadHeaders() {
        if (reader_.U16(0) != kDosMagic) return false;
        uint64_t pe = reader_.U32(kNewHeaderPointer);
        if (!reader_.Ok() || reader_.U32(pe) != kPeSignature) return false;
        uint64_t coff = pe + 4;
        uint16_t sectionCount = reader_.U16(coff + 2);
        uint16_t optionalSize = reader_.U16(coff + 16);
        uint64_t optional = coff + kCoffHeaderSize;
        uint16_t magic = reader_.U16(optional);
        if (!reader_.Ok()) return false;

        uint64_t countField = 0, directories = 0;
        if (magic == kPe32Magic) {
            countField = 92;
            directories = 96;
        } else if (magic == kPe32PlusMagic) {
            countField = 108;
            directories = 112;
        } else {
            return false;
        }
        uint64_t resourceEntry = directories + 8 * kResourceDirectoryIndex;
        if (resourceEntry + 8 > optionalSize) return false;
        uint32_t directoryCount = reader_.U32(optional + countField);
        resourceRva_ = reader_.U32(optional + resourceEntry);
        if (!reader_.Ok() || directoryCount <= kResourceDirectoryIndex || resourceRva_ == 0)
            return false;

        uint64_t table = optional + optionalSize;
        if (!reader_.Has(table, sectionCount * kSectionHeaderSize)) return false;
        for (uint64_t i = 0; i < sectionCount; ++i) {
            uint64_t header = table + i * kSectionHeaderSize;
            sections_.push_back({reader_.U32(header + 12), reader_.U32(header + 8),
                                 reader_.U32(header + 16), reader_.U32(header + 20)});
        }
        return reader_.Ok();
    }

    uint32_t ResourceRva() const { return resourceRva_; }

    // The Length bytes at Rva; none unless they lie in the file data of the section holding Rva.
    std::optional<std::span<const uint8_t>> At(uint64_t rva, uint64_t length) const {
        for (const Section& s : sections_) {
            uint64_t mapped = s.virtualSize != 0 ? s.virtualSize : s.rawSize;
            if (rva < s.virtualAddress || rva - s.virtualAddress >= mapped) continue;
            uint64_t inSection = rva - s.virtualAddress;
            uint64_t inFile = std::min<uint64_t>(mapped, s.rawSize);
            if (inSection >= inFile || length > inFile - inSection) return std::nullopt;
            return reader_.Range(uint64_t{s.rawOffset} + inSection, length);
        }
        return std::nullopt;
    }

private:
    TByteReader reader_;
    std::vector<Section> sections_;
    uint32_t resourceRva_ = 0;
};

struct DirectoryEntry {
    uint32_t name;  // an identifier, or with the high bit a named entry
    uint32_t
        target;  // with the high bit a subdirectory, else a data entry (offsets in the section)
};

bool IsSubdirectory(const DirectoryEntry& entry) {
    return (entry.target & kHighBit) != 0;
}
uint32_t TargetOffset(const DirectoryEntry& entry) {
    return entry.target & ~kHighBit;
}

// The entries of the resource directory at Offset from the start of the resources; none when the
// directory does not lie in the image.
std::optional<std::vector<DirectoryEntry>> ReadDirectory(const PeImage& pe, uint64_t offset) {
    uint64_t at = uint64_t{pe.ResourceRva()} + offset;
    auto header = pe.At(at, kDirectoryHeaderSize);
    if (!header) return std::nullopt;
    TByteReader headerReader(*header);
    uint64_t count = uint64_t{headerReader.U16(12)} + headerReader.U16(14);
    auto bytes = pe.At(at + kDirectoryHeaderSize, count * kDirectoryEntrySize);
    if (!bytes) return std::nullopt;
    TByteReader reader(*bytes);
    std::vector<DirectoryEntry> entries;
    entries.reserve(count);
    for (uint64_t i = 0; i < count; ++i)
        entries.push_back(
            {reader.U32(i * kDirectoryEntrySize), reader.U32(i * kDirectoryEntrySize + 4)});
    return entries;
}

const DirectoryEntry* FindId(const std::vector<DirectoryEntry>& entries, uint32_t id) {
    for (const DirectoryEntry& e : entries)
        if ((e.name & kHighBit) == 0 && e.name == id) return &e;
    return nullptr;
}

}  // namespace

std::optional<std::span<const uint8_t>> FindPeVersionResource(std::span<const uint8_t> image,
                                                              uint16_t userLanguage) {
    PeImage pe(image);
    if (!pe.ReadHeaders()) return std::nullopt;

    // Three levels: type, name, language. Each level is read at a fixed depth, so a directory
    // entry that points back to an upper directory ends the search rather than looping.
    auto types = ReadDirectory(pe, 0);
    if (!types) return std::nullopt;
    const DirectoryEntry* type = FindId(*types, kVersionResourceType);
    if (!type || !IsSubdirectory(*type)) return std::nullopt;

    auto names = ReadDirectory(pe, TargetOffset(*type));
    if (!names || names->empty()) return std::nullopt;
    const DirectoryEntry* name = FindId(*names, kVersionResourceName);
    if (!name) name = &names->front();
    if (!IsSubdirectory(*name)) return std::nullopt;

    auto languages = ReadDirectory(pe, TargetOffset(*name));
    if (!languages || languages->empty()) return std::nullopt;
    // The system's loader's choice among languages: neutral, the user's language, that language
    // without its sublanguage, English (United States), else the first entry.
    const DirectoryEntry* language = nullptr;
    for (uint32_t id : {0u, uint32_t{userLanguage}, uint32_t{userLanguage} & 0x3FFu, 0x409u}) {
        if ((language = FindId(*languages, id))) break;
    }
    if (!language) language = &languages->front();
    if (IsSubdirectory(*language)) return std::nullopt;

    auto dataEntry = pe.At(uint64_t{pe.ResourceRva()} + TargetOffset(*language), kDataEntrySize);
    if (!dataEntry) return std::nullopt;
    TByteReader reader(*dataEntry);
    uint32_t dataRva = reader.U32(0);
    uint32_t dataSize = reader.U32(4);
    if (dataSize == 0) return std::nullopt;
    return pe.At(dataRva, dataSize);
}
