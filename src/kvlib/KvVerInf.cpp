/*
 * Loads a file's version block into memory once and answers later queries from that copy. The
 * constructor asks for the size, allocates the block and fills it; the outcome is kept in valid_,
 * which the queries test before they touch the block. String lookups first need the translation,
 * since its eight digits form part of the query path. The version texts prefer the string entry
 * and fall back to the fixed numbers, while the numeric getters raise when those numbers are
 * missing.
 */
#include "KvVerInf.h"

#include <cstdio>
#include <cstring>

#include "KvErrors.h"

namespace {

constexpr size_t kQueryPathBuffer = 256;  // the query path and its terminator

std::string TextAt(const void* buffer, uint32_t length) {
    const auto* text = static_cast<const char*>(buffer);
    // The search stops at length, so a value without a terminator is taken whole and one with
    // padding ends at its first zero.
    const void* end = std::memchr(text, 0, length);
    return std::string(text, end ? static_cast<const char*>(end) - text : length);
}

}  // namespace

TKvVersionInfo::TKvVersionInfo(const std::string& fileName, const THostRoots& roots)
    : fileName_(fileName) {
    blockSize_ = GetFileVersionInfoSize(fileName_, handle_, roots);
    // Leaves block_ null and valid_ false. If the size is known but the read below fails,
    // blockSize_ stays nonzero, so valid_ is the flag to test and not the size.
    if (blockSize_ == 0) return;
    block_ = std::make_unique<uint8_t[]>(blockSize_);
    valid_ = GetFileVersionInfo(fileName_, handle_, blockSize_, block_.get(), roots);
}

TKvVersionInfo::~TKvVersionInfo() = default;

std::vector<TVersionTranslation> TKvVersionInfo::GetTranslationTable() const {
    const void* buffer = nullptr;
    uint32_t length = 0;
    if (!valid_ || !VerQueryValue(block_.get(), "\\VarFileInfo\\Translation", buffer, length))
        return {};
    // The division rounds down, so a trailing part of an entry is dropped and the copy below stays
    // within the reported length.
    std::vector<TVersionTranslation> table(length / sizeof(TVersionTranslation));
    // An empty table has no storage, and memcpy may not be given a null pointer.
    if (!table.empty())
        std::memcpy(table.data(), buffer, table.size() * sizeof(TVersionTranslation));
    return table;
}

std::string TKvVersionInfo::GetTranslation() const {
    std::vector<TVersionTranslation> table = GetTranslationTable();
    if (table.empty()) return {};
    // Eight digits and the terminator.
    char text[9];
    std::snprintf(text, sizeof text, "%04X%04X", table[0].Language, table[0].CodePage);
    return text;
}

std::optional<TFixedFileInfo> TKvVersionInfo::GetFixedInfo() const {
    const void* buffer = nullptr;
    uint32_t length = 0;
    // The length test comes before the copy because a shorter value would make memcpy read past
    // its end.
    if (!valid_ || !VerQueryValue(block_.get(), "\\", buffer, length) ||
        length < sizeof(TFixedFileInfo))
        return std::nullopt;
    TFixedFileInfo info;
    std::memcpy(&info, buffer, sizeof info);
    return info;
}

TFixedFileInfo TKvVersionInfo::FixedInfoOrRaise() const {
    std::optional<TFixedFileInfo> info = GetFixedInfo();
    if (!info)
        throw EKvIntError("No version information in \"" + fileName_ + "\"",
                          kKvDefaultErrorOptions);
    return *info;
}

TKvVersionNumbers TKvVersionInfo::GetFileVersionNumbers() const {
    TFixedFileInfo info = FixedInfoOrRaise();
    return {info.FileVersionMS, info.FileVersionLS};
}

TKvVersionNumbers TKvVersionInfo::GetProductVersionNumbers() const {
    TFixedFileInfo info = FixedInfoOrRaise();
    return {info.ProductVersionMS, info.ProductVersionLS};
}

std::string TKvVersionInfo::GetStringValue(const std::string& key) const {
    if (!valid_) return {};
    std::string path = "\\StringFileInfo\\" + GetTranslation() + "\\" + key;
    // The fixed parts take 16 + 8 + 1 = 25 characters when there is a translation, which leaves
    // 230 for the key. A longer key is answered like one that is not found.
    if (path.size() >= kQueryPathBuffer) return {};
    const void* buffer = nullptr;
    uint32_t length = 0;
    if (!VerQueryValue(block_.get(), path, buffer, length)) return {};
    return TextAt(buffer, length);
}

std::string TKvVersionInfo::GetFileVersion() const {
    std::string text = GetStringValue("FileVersion");
    // An entry that is present but blank counts as missing here, so it too falls back to the fixed
    // numbers. GetFixedInfo is used rather than FixedInfoOrRaise so that a file without them gives
    // an empty text and no exception.
    if (text.empty() && valid_) {
        if (auto info = GetFixedInfo())
            text = FormatVersionNumbers({info->FileVersionMS, info->FileVersionLS});
    }
    return text;
}

std::string TKvVersionInfo::GetProductVersion() const {
    std::string text = GetStringValue("ProductVersion");
    if (text.empty() && valid_) {
        if (auto info = GetFixedInfo())
            text = FormatVersionNumbers({info->ProductVersionMS, info->ProductVersionLS});
    }
    return text;
}

std::string TKvVersionInfo::GetSpecialBuild() const {
    return GetStringValue("SpecialBuild");
}

std::string FormatVersionNumbers(const TKvVersionNumbers& numbers) {
    char text[24];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", numbers.MS >> 16, numbers.MS & 0xFFFF,
                  numbers.LS >> 16, numbers.LS & 0xFFFF);
    return text;
}

std::string GetModulePath() {
    return GetModuleFileName();
}

std::unique_ptr<TKvVersionInfo> CreateVersionInfo(const std::string& fileName,
                                                  const THostRoots& roots) {
    return std::make_unique<TKvVersionInfo>(fileName, roots);
}

std::unique_ptr<TKvVersionInfo> CreateModuleVersionInfo() {
    return CreateVersionInfo(GetModulePath());
}
