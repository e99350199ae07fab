#pragma once
// Reader of a program file's version block: the first translation, string values under it, and
// the fixed file and product version numbers.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "HostRoots.h"
#include "RtlObject.h"
#include "VersionApi.h"

// Two 32-bit words, the most significant first; each holds two 16-bit parts, the high part
// first: major, minor, release, build.
struct TKvVersionNumbers {
    uint32_t MS = 0;
    uint32_t LS = 0;
};

// Reads the version block of a file once, when created, and answers queries on it. A file that
// is missing or has no block gives a reader that is not valid.
class TKvVersionInfo : public TObject {
public:
    // Copies the name and reads the block; only running out of memory raises. Linux: Windows
    // paths and bare library names are looked up through the Wine prefix of Roots.
    explicit TKvVersionInfo(const std::string& fileName,
                            const THostRoots& roots = THostRoots::System());
    ~TKvVersionInfo() override;

    const std::string& FileName() const { return fileName_; }
    bool Valid() const { return valid_; }
    // Size of the block the system reported; 0 when the file has none.
    uint32_t BlockSize() const { return blockSize_; }

    // The translation table; empty when not valid or when the block has none.
    std::vector<TVersionTranslation> GetTranslationTable() const;
    // The first translation as 8 upper-case hexadecimal digits, language first ("040904B0");
    // empty when there is no table.
    std::string GetTranslation() const;
    // The fixed file information; none when not valid or when the block has none.
    std::optional<TFixedFileInfo> GetFixedInfo() const;
    // The fixed file and product versions; raise EKvIntError when there is no fixed information.
    TKvVersionNumbers GetFileVersionNumbers() const;
    TKvVersionNumbers GetProductVersionNumbers() const;
    // The value of Key under the first translation; empty when not found or when the query path
    // exceeds 255 characters.
    std::string GetStringValue(const std::string& key) const;
    // "FileVersion" text, else the fixed file version formatted, else empty.
    std::string GetFileVersion() const;
    // "ProductVersion" text, else the fixed product version formatted, else empty.
    std::string GetProductVersion() const;
    // "SpecialBuild" text, else empty.
    std::string GetSpecialBuild() const;

private:
    TFixedFileInfo FixedInfoOrRaise() const;

    std::string fileName_;
    bool valid_ = false;
    uint32_t blockSize_ = 0;
    std::unique_ptr<uint8_t[]> block_;
    uint32_t handle_ = 0;
};

// "%d.%d.%d.%d" of major, minor, release and build.
std::string FormatVersionNumbers(const TKvVersionNumbers& numbers);
// Full path of the running program file.
std::string GetModulePath();
std::unique_ptr<TKvVersionInfo> CreateVersionInfo(const std::string& fileName,
                                                  const THostRoots& roots = THostRoots::System());
// A reader for the running program file.
std::unique_ptr<TKvVersionInfo> CreateModuleVersionInfo();
