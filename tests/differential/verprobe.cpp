// Prints what the version API answers for program files, in a form that the Linux and the
// Windows build print alike: the translation table, the fixed information and the usual string
// values under every translation, each with the length the API reports.
//
// Usage: orb_verprobe FILE...

#include <cstdio>
#include <string>
#include <vector>

#include "ProbeText.h"
#include "VersionApi.h"

namespace {

const char* const kStringNames[] = {
    "Comments",     "CompanyName",    "FileDescription", "FileVersion",
    "InternalName", "LegalCopyright", "LegalTrademarks", "OriginalFilename",
    "PrivateBuild", "ProductName",    "ProductVersion",  "SpecialBuild",
};

void Probe(const std::string& file) {
    uint32_t handle = 0;
    const uint32_t size = GetFileVersionInfoSize(file, handle);
    std::printf("file %s: %s\n", file.c_str(), size ? "block" : "no block");
    if (size == 0) return;
    std::vector<uint8_t> block(size);
    if (!GetFileVersionInfo(file, handle, size, block.data())) {
        std::printf("  read failed\n");
        return;
    }
    const void* value = nullptr;
    uint32_t length = 0;
    if (VerQueryValue(block.data(), "\\", value, length))
        std::printf("  fixed (%u): %s\n", length, Hex(value, length).c_str());
    else
        std::printf("  fixed: none\n");
    std::vector<TVersionTranslation> translations;
    if (VerQueryValue(block.data(), "\\VarFileInfo\\Translation", value, length)) {
        std::printf("  translations (%u): %s\n", length, Hex(value, length).c_str());
        const auto* entries = static_cast<const TVersionTranslation*>(value);
        translations.assign(entries, entries + length / sizeof(TVersionTranslation));
    } else {
        std::printf("  translations: none\n");
    }
    for (const TVersionTranslation& t : translations) {
        char key[16];
        std::snprintf(key, sizeof key, "%04X%04X", t.Language, t.CodePage);
        for (const char* name : kStringNames) {
            const std::string path = std::string("\\StringFileInfo\\") + key + "\\" + name;
            if (VerQueryValue(block.data(), path, value, length))
                std::printf("  %s\\%s (%u): \"%s\"\n", key, name, length,
                            Escaped(static_cast<const char*>(value)).c_str());
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: orb_verprobe FILE...\n");
        return 2;
    }
    for (int i = 1; i < argc; ++i) Probe(argv[i]);
    return 0;
}
