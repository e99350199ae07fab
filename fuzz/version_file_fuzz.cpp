// Reads arbitrary bytes as a program file's version information, the way the version functions
// do: as a Windows program file (PE), as an ELF program, and as a bare version resource. Each
// reader answers "none" for what it cannot use; a resource found is made into a version block
// and queried like a caller of the version API would. Every part a query hands out must lie
// inside the block, and a text must end with its terminator.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "ElfVersionSection.h"
#include "PeVersionResource.h"
#include "VersionBlock.h"

namespace {

// The string values the collectors and the version command ask for.
const char* const kStringKeys[] = {"CompanyName", "FileDescription", "FileVersion",
                                   "InternalName", "ProductName", "productversion"};
// Translations queried beside those of the block's own table.
constexpr uint32_t kUsualTranslations[] = {0x040904B0, 0x040904E4};
constexpr std::size_t kMaxTranslations = 4;

[[noreturn]] void Finding(const char* what, const std::string& path) {
    std::fprintf(stderr, "%s: query \"%s\"\n", what, path.c_str());
    std::abort();
}

// Queries Path and checks what it hands out; false when the part does not exist.
bool Query(const std::vector<uint8_t>& block, const std::string& path, bool text,
           const void*& buffer, uint32_t& length) {
    if (!QueryVersionBlock(block.data(), path, buffer, length)) return false;
    const auto* start = static_cast<const uint8_t*>(buffer);
    if (start < block.data() || start > block.data() + block.size() ||
        length > static_cast<std::size_t>(block.data() + block.size() - start))
        Finding("a query points outside the block", path);
    if (text && length > 0 && start[length - 1] != 0)
        Finding("a text does not end with its terminator", path);
    return true;
}

std::string TranslationPath(uint32_t translation) {
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08X", static_cast<unsigned>(translation));
    return std::string("\\StringFileInfo\\") + hex;
}

void CheckBlock(std::span<const uint8_t> resource) {
    const bool valid = IsValidVersionResource(resource);
    const std::vector<uint8_t> block = MakeVersionBlock(resource);
    if (valid == block.empty()) {
        std::fprintf(stderr, "a resource's validity and its block disagree\n");
        std::abort();
    }
    if (block.empty()) return;

    const void* buffer = nullptr;
    uint32_t length = 0;
    Query(block, "\\", false, buffer, length);
    std::vector<uint32_t> translations(std::begin(kUsualTranslations),
                                       std::end(kUsualTranslations));
    if (Query(block, "\\VarFileInfo\\Translation", false, buffer, length)) {
        const auto* bytes = static_cast<const uint8_t*>(buffer);
        for (std::size_t at = 0; at + 4 <= length && at < 4 * kMaxTranslations; at += 4) {
            const uint32_t language = bytes[at] | bytes[at + 1] << 8;
            const uint32_t codePage = bytes[at + 2] | bytes[at + 3] << 8;
            translations.push_back(language << 16 | codePage);
        }
    }
    for (uint32_t translation : translations) {
        const std::string table = TranslationPath(translation);
        Query(block, table, false, buffer, length);
        for (const char* key : kStringKeys) Query(block, table + "\\" + key, true, buffer, length);
    }
}

// A part a reader found in Image, which must lie inside it.
void CheckFound(std::span<const uint8_t> image, std::span<const uint8_t> part, const char* reader) {
    if (part.data() < image.data() || part.data() > image.data() + image.size() ||
        part.size() > static_cast<std::size_t>(image.data() + image.size() - part.data())) {
        std::fprintf(stderr, "the %s reader found bytes outside the file\n", reader);
        std::abort();
    }
    CheckBlock(part);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::span<const uint8_t> image(data, size);
    // The user languages the loader's choice depends on: English, Polish, neutral.
    for (uint16_t language : {uint16_t{0x0409}, uint16_t{0x0415}, uint16_t{0}})
        if (auto resource = FindPeVersionResource(image, language))
            CheckFound(image, *resource, "PE");
    if (auto section = FindElfVersionSection(image)) CheckFound(image, *section, "ELF");
    CheckBlock(image);
    return 0;
}
