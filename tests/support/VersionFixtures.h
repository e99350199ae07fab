#pragma once
// Program files with version blocks for tests, made in memory: PE images (32- and 64-bit
// optional headers) with a resource section, ELF images (32/64-bit, either byte order) with the
// version section, the usual version trees, and a temporary folder to write them into.
// Header-only; any system.
//
// A PE image made here: DOS header (e_lfanew 0x80), "PE\0\0", COFF header, optional header with
// 16 data directories (the third one, resources, pointing at .rsrc), two sections: .text (RVA
// 0x1000, file 0x200, 0x200 bytes) and .rsrc (RVA 0x2000, file 0x400). The resource section holds
// the type directory with an icon type (3) and, unless there are no version entries, the version
// type (16); one name entry per version entry, each with its own language directory, data entry
// and data.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "VersionResourceWriter.h"

namespace VersionFixtures {

inline void Put16(std::vector<uint8_t>& b, size_t at, uint16_t v, bool big = false) {
    if (b.size() < at + 2) b.resize(at + 2);
    b[at + (big ? 1 : 0)] = static_cast<uint8_t>(v);
    b[at + (big ? 0 : 1)] = static_cast<uint8_t>(v >> 8);
}
inline void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v, bool big = false) {
    Put16(b, at + (big ? 2 : 0), static_cast<uint16_t>(v), big);
    Put16(b, at + (big ? 0 : 2), static_cast<uint16_t>(v >> 16), big);
}
inline void Put64(std::vector<uint8_t>& b, size_t at, uint64_t v, bool big = false) {
    Put32(b, at + (big ? 4 : 0), static_cast<uint32_t>(v), big);
    Put32(b, at + (big ? 0 : 4), static_cast<uint32_t>(v >> 32), big);
}
inline uint32_t Get32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t{b[at + 3]} << 24;
}

// ---- Version trees ----

// The version block most tests start from: file version 2.1.0.345, product version 2.1.0.0,
// translation 040904B0 (U.S. English, UTF-16), FileVersion "2.1.0.345", ProductVersion "2.1".
inline TVersionResourceInfo StandardInfo() {
    TVersionResourceInfo info;
    info.FileVersion = {2, 1, 0, 345};
    info.ProductVersion = {2, 1, 0, 0};
    info.FileType = 2;
    info.FileOS = 0x40004;
    info.Language = 0x0409;
    info.CodePage = 1200;
    info.Strings = {{"CompanyName", "Kestrava"},
                    {"FileDescription", "Mail service"},
                    {"FileVersion", "2.1.0.345"},
                    {"ProductName", "Orbanel"},
                    {"ProductVersion", "2.1"}};
    return info;
}

inline std::vector<uint8_t> Resource(const TVersionNode& root) {
    return WriteVersionNode(root);
}
inline std::vector<uint8_t> Resource(const TVersionResourceInfo& info) {
    return WriteVersionNode(MakeVersionTree(info));
}

// The child of Node with Key; throws when there is none.
inline TVersionNode& Child(TVersionNode& node, const std::u16string& key) {
    for (TVersionNode& child : node.Children)
        if (child.Key == key) return child;
    throw std::logic_error("VersionFixtures: no such child");
}

// ---- PE images ----

enum class TPeKind { Pe32, Pe32Plus };

// One name entry of the version type: an identifier, or a name (a string entry) when Name is
// not empty.
struct TPeVersionEntry {
    uint16_t Id = 1;
    std::u16string Name;
    std::vector<uint8_t> Data;
    uint16_t Language = 0x0409;
};

// File offsets of the parts of an image, so that tests can damage them.
struct TPeLayout {
    size_t PeHeader = 0x80;
    size_t OptionalHeader = 0;
    size_t ResourceDirectoryEntry = 0;  // RVA and size of the resources in the optional header
    size_t SectionTable = 0;
    size_t ResourceSection = 0x400;
    size_t TypeDirectory = 0;
    size_t NameDirectory = 0;      // of the version type
    size_t LanguageDirectory = 0;  // of the first version entry
    size_t DataEntry = 0;          // of the first version entry
    size_t Data = 0;               // of the first version entry
};

struct TPeImage {
    std::vector<uint8_t> Bytes;
    TPeLayout Layout;
};

constexpr uint32_t kTextRva = 0x1000, kRsrcRva = 0x2000;
constexpr size_t kTextFile = 0x200, kRsrcFile = 0x400;

inline TPeImage MakePeImage(const std::vector<TPeVersionEntry>& entries,
                            TPeKind kind = TPeKind::Pe32Plus) {
    constexpr uint32_t kSubdirectory = 0x80000000u;
    const bool plus = kind == TPeKind::Pe32Plus;
    TPeImage image;
    TPeLayout& l = image.Layout;

    // The resource section, offsets relative to its start.
    std::vector<uint8_t> rsrc;
    auto directory = [&](size_t at, uint16_t named, uint16_t ids) {
        Put16(rsrc, at + 12, named);
        Put16(rsrc, at + 14, ids);
        return at + 16;
    };
    auto align = [&](size_t n) { return (n + 3) & ~size_t{3}; };
    bool version = !entries.empty();
    size_t typeEntries = directory(0, 0, version ? 2 : 1);
    size_t iconNames = typeEntries + (version ? 16 : 8);
    size_t next = directory(iconNames, 0, 1);
    size_t iconLanguages = next + 8;
    Put32(rsrc, typeEntries, 3);
    Put32(rsrc, typeEntries + 4, kSubdirectory | static_cast<uint32_t>(iconNames));
    Put32(rsrc, next, 1);
    Put32(rsrc, next + 4, kSubdirectory | static_cast<uint32_t>(iconLanguages));
    next = directory(iconLanguages, 0, 1);
    size_t iconEntry = next + 8;
    Put32(rsrc, next, 0x0409);
    Put32(rsrc, next + 4, static_cast<uint32_t>(iconEntry));
    size_t iconData = iconEntry + 16;
    Put32(rsrc, iconEntry, kRsrcRva + static_cast<uint32_t>(iconData));
    Put32(rsrc, iconEntry + 4, 16);
    rsrc.resize(iconData + 16, 0xAA);
    next = iconData + 16;

    if (version) {
        l.TypeDirectory = kRsrcFile;
        size_t names = next;
        l.NameDirectory = kRsrcFile + names;
        Put32(rsrc, typeEntries + 8, 16);
        Put32(rsrc, typeEntries + 12, kSubdirectory | static_cast<uint32_t>(names));
        uint16_t named = 0;
        for (const auto& e : entries) named += e.Name.empty() ? 0 : 1;
        size_t nameEntries = directory(names, named, static_cast<uint16_t>(entries.size() - named));
        next = nameEntries + 8 * entries.size();
        for (size_t i = 0; i < entries.size(); ++i) {
            const TPeVersionEntry& e = entries[i];
            size_t entry = nameEntries + 8 * i;
            if (e.Name.empty()) {
                Put32(rsrc, entry, e.Id);
            } else {
                size_t text = next;
                Put16(rsrc, text, static_cast<uint16_t>(e.Name.size()));
                for (size_t k = 0; k < e.Name.size(); ++k) Put16(rsrc, text + 2 + 2 * k, e.Name[k]);
                next = align(text + 2 + 2 * e.Name.size());
                Put32(rsrc, entry, kSubdirectory | static_cast<uint32_t>(text));
            }
            size_t languages = next;
            Put32(rsrc, entry + 4, kSubdirectory | static_cast<uint32_t>(languages));
            size_t languageEntry = directory(languages, 0, 1);
            size_t dataEntry = languageEntry + 8;
            Put32(rsrc, languageEntry, e.Language);
            Put32(rsrc, languageEntry + 4, static_cast<uint32_t>(dataEntry));
            size_t data = dataEntry + 16;
            Put32(rsrc, dataEntry, kRsrcRva + static_cast<uint32_t>(data));
            Put32(rsrc, dataEntry + 4, static_cast<uint32_t>(e.Data.size()));
            rsrc.resize(data);
            rsrc.insert(rsrc.end(), e.Data.begin(), e.Data.end());
            next = align(rsrc.size());
            if (i == 0) {
                l.LanguageDirectory = kRsrcFile + languages;
                l.DataEntry = kRsrcFile + dataEntry;
                l.Data = kRsrcFile + data;
            }
        }
    }
    rsrc.resize(next);
    const uint32_t rsrcVirtualSize = static_cast<uint32_t>(rsrc.size());
    rsrc.resize((rsrc.size() + 0x1FF) & ~size_t{0x1FF});

    // Headers.
    std::vector<uint8_t>& b = image.Bytes;
    b.assign(kRsrcFile, 0);
    b[0] = 'M';
    b[1] = 'Z';
    Put32(b, 0x3C, static_cast<uint32_t>(l.PeHeader));
    b[l.PeHeader] = 'P';
    b[l.PeHeader + 1] = 'E';
    size_t coff = l.PeHeader + 4;
    const uint16_t optionalSize = plus ? 240 : 224;
    Put16(b, coff, plus ? 0x8664 : 0x014C);
    Put16(b, coff + 2, 2);
    Put16(b, coff + 16, optionalSize);
    Put16(b, coff + 18, 0x2022);
    l.OptionalHeader = coff + 20;
    size_t o = l.OptionalHeader;
    Put16(b, o, plus ? 0x20B : 0x10B);
    Put32(b, o + 32, 0x1000);                                            // section alignment
    Put32(b, o + 36, 0x200);                                             // file alignment
    Put32(b, o + 56, kRsrcRva + ((rsrcVirtualSize + 0xFFF) & ~0xFFFu));  // size of image
    Put32(b, o + 60, 0x200);                                             // size of headers
    Put16(b, o + 68, 2);                                                 // subsystem
    size_t directories = o + (plus ? 112 : 96);
    Put32(b, o + (plus ? 108 : 92), 16);
    l.ResourceDirectoryEntry = directories + 16;
    Put32(b, l.ResourceDirectoryEntry, kRsrcRva);
    Put32(b, l.ResourceDirectoryEntry + 4, rsrcVirtualSize);
    l.SectionTable = o + optionalSize;
    // Characteristics as a linker sets them: the system's loader maps a section without the
    // read flag inaccessible, and then finds no resources in it.
    constexpr uint32_t kCodeSection = 0x60000020;      // code, execute, read
    constexpr uint32_t kResourceSection = 0x40000040;  // initialised data, read
    auto section = [&](size_t at, const char* name, uint32_t virtualSize, uint32_t rva,
                       uint32_t rawSize, uint32_t rawOffset, uint32_t characteristics) {
        for (size_t k = 0; name[k]; ++k) b[at + k] = static_cast<uint8_t>(name[k]);
        Put32(b, at + 8, virtualSize);
        Put32(b, at + 12, rva);
        Put32(b, at + 16, rawSize);
        Put32(b, at + 20, rawOffset);
        Put32(b, at + 36, characteristics);
    };
    section(l.SectionTable, ".text", 0x10, kTextRva, 0x200, kTextFile, kCodeSection);
    section(l.SectionTable + 40, ".rsrc", rsrcVirtualSize, kRsrcRva,
            static_cast<uint32_t>(rsrc.size()), kRsrcFile, kResourceSection);
    for (size_t k = kTextFile; k < kTextFile + 0x10; ++k) b[k] = 0xC3;
    b.insert(b.end(), rsrc.begin(), rsrc.end());
    return image;
}

// A PE image whose version type has one entry (identifier 1) holding Resource.
inline TPeImage MakePeImage(const std::vector<uint8_t>& resource,
                            TPeKind kind = TPeKind::Pe32Plus) {
    return MakePeImage(std::vector<TPeVersionEntry>{{1, {}, resource}}, kind);
}

// ---- ELF images ----

struct TElfOptions {
    bool Wide = true;  // 64-bit
    bool BigEndian = false;
    std::string SectionName = ".orb_version";
};

// An ELF file with the sections (null), .text, the named section holding Data, and .shstrtab
// (the names, section 3), the section table at the end.
inline std::vector<uint8_t> MakeElfImage(const std::vector<uint8_t>& data,
                                         const TElfOptions& options = {}) {
    const bool w = options.Wide, be = options.BigEndian;
    const size_t headerSize = w ? 64 : 52, entrySize = w ? 64 : 40;
    std::vector<uint8_t> b(headerSize, 0);
    b[0] = 0x7F;
    b[1] = 'E';
    b[2] = 'L';
    b[3] = 'F';
    b[4] = w ? 2 : 1;
    b[5] = be ? 2 : 1;
    b[6] = 1;
    Put16(b, 16, 3, be);           // shared object
    Put16(b, 18, w ? 62 : 3, be);  // x86-64 / i386
    Put32(b, 20, 1, be);

    size_t text = b.size();
    b.insert(b.end(), 16, 0x90);
    size_t version = (b.size() + 3) & ~size_t{3};
    b.resize(version);
    b.insert(b.end(), data.begin(), data.end());
    std::string names =
        std::string("\0.text\0", 7) + options.SectionName + '\0' + ".shstrtab" + '\0';
    size_t namesAt = b.size();
    b.insert(b.end(), names.begin(), names.end());
    size_t table = (b.size() + 7) & ~size_t{7};
    b.resize(table + 4 * entrySize, 0);

    struct Header {
        uint32_t name, type;
        size_t offset, size;
    };
    const Header headers[4] = {
        {0, 0, 0, 0},
        {1, 1, text, 16},
        {7, 1, version, data.size()},
        {static_cast<uint32_t>(8 + options.SectionName.size()), 3, namesAt, names.size()}};
    for (size_t i = 0; i < 4; ++i) {
        size_t at = table + i * entrySize;
        Put32(b, at, headers[i].name, be);
        Put32(b, at + 4, headers[i].type, be);
        if (w) {
            Put64(b, at + 24, headers[i].offset, be);
            Put64(b, at + 32, headers[i].size, be);
        } else {
            Put32(b, at + 16, static_cast<uint32_t>(headers[i].offset), be);
            Put32(b, at + 20, static_cast<uint32_t>(headers[i].size), be);
        }
    }
    if (w) {
        Put64(b, 40, table, be);
        Put16(b, 52, 64, be);
        Put16(b, 58, 64, be);
        Put16(b, 60, 4, be);
        Put16(b, 62, 3, be);
    } else {
        Put32(b, 32, static_cast<uint32_t>(table), be);
        Put16(b, 40, 52, be);
        Put16(b, 46, 40, be);
        Put16(b, 48, 4, be);
        Put16(b, 50, 3, be);
    }
    return b;
}

// ---- Files ----

// The temporary folder to write them into.
using ::TTempFolder;

}  // namespace VersionFixtures
