#pragma once
// The version blocks of program files, with the meaning of the Windows version API.

#include <cstdint>
#include <string>

#include "HostRoots.h"

// The Windows header maps these names to its ANSI or wide functions; after this header they name
// the functions below. Include this header after that one.
#ifdef _WIN32
#undef GetFileVersionInfoSize
#undef GetFileVersionInfo
#undef VerQueryValue
#undef GetModuleFileName
#endif

// The fixed file information of a version block, as VerQueryValue gives it for "\".
struct TFixedFileInfo {
    uint32_t Signature;  // kFixedFileInfoSignature
    uint32_t StrucVersion;
    uint32_t FileVersionMS;
    uint32_t FileVersionLS;
    uint32_t ProductVersionMS;
    uint32_t ProductVersionLS;
    uint32_t FileFlagsMask;
    uint32_t FileFlags;
    uint32_t FileOS;
    uint32_t FileType;
    uint32_t FileSubtype;
    uint32_t FileDateMS;
    uint32_t FileDateLS;
};
static_assert(sizeof(TFixedFileInfo) == 52);

inline constexpr uint32_t kFixedFileInfoSignature = 0xFEEF04BD;

// One entry of the translation table "\VarFileInfo\Translation".
struct TVersionTranslation {
    uint16_t Language;
    uint16_t CodePage;
};
static_assert(sizeof(TVersionTranslation) == 4);

// Size of File's version block and the companion value for GetFileVersionInfo; 0 when the file
// has no block or is not found. A bare file name is looked up along the library search path.
// Linux: Windows paths and the library search go through the Wine prefix of Roots.
uint32_t GetFileVersionInfoSize(const std::string& fileName, uint32_t& handle,
                                const THostRoots& roots = THostRoots::System());
// Copies the version block into Buffer of Size bytes; false on failure (also when Size is smaller
// than GetFileVersionInfoSize reported).
bool GetFileVersionInfo(const std::string& fileName, uint32_t handle, uint32_t size, void* buffer,
                        const THostRoots& roots = THostRoots::System());
// Finds the part of Block addressed by SubBlock ("\", "\VarFileInfo\Translation",
// "\StringFileInfo\040904B0\FileVersion"); false when it does not exist. Texts are ANSI and
// zero-terminated; Length counts characters with the terminator, bytes for other parts.
bool VerQueryValue(const void* block, const std::string& subBlock, const void*& buffer,
                   uint32_t& length);
// Full path of the running program file.
std::string GetModuleFileName();
// The file the functions above read for FileName, after the library search for a bare name;
// empty when there is no such file.
std::string LocateVersionFile(const std::string& fileName,
                              const THostRoots& roots = THostRoots::System());
