// The version API of the system itself.

#include "VersionApi.h"

#include <windows.h>

#include <vector>

// The system header maps these names to its ANSI or wide functions; here they name ours.
#undef GetFileVersionInfoSize
#undef GetFileVersionInfo
#undef VerQueryValue
#undef GetModuleFileName

// A size of 0 means that the file has no version information or cannot be read.
uint32_t GetFileVersionInfoSize(const std::string& fileName, uint32_t& handle,
                                const THostRoots& /*roots*/) {
    DWORD zero = 0;
    const DWORD size = GetFileVersionInfoSizeA(fileName.c_str(), &zero);
    handle = zero;
    return size;
}

bool GetFileVersionInfo(const std::string& fileName, uint32_t handle, uint32_t size, void* buffer,
                        const THostRoots& /*roots*/) {
    // The buffer must hold at least size bytes, normally the number GetFileVersionInfoSize gave
    // for the same file.
    return GetFileVersionInfoA(fileName.c_str(), handle, size, buffer) != FALSE;
}

// On success buffer points into block, so it is valid only as long as block is. On failure both
// outputs keep their old values.
bool VerQueryValue(const void* block, const std::string& subBlock, const void*& buffer,
                   uint32_t& length) {
    void* found = nullptr;
    UINT size = 0;
    if (!VerQueryValueA(const_cast<void*>(block), subBlock.c_str(), &found, &size)) return false;
    buffer = found;
    length = size;
    return true;
}

std::string GetModuleFileName() {
    std::vector<char> path(MAX_PATH);
    for (;;) {
        const DWORD length =
            GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        // A path that does not fit is cut and returns the full buffer size, so only a smaller
        // length proves it whole. The buffer doubles from 260 to 520 and so on.
        if (length < path.size()) return std::string(path.data(), length);
        path.resize(path.size() * 2);
    }
}

std::string LocateVersionFile(const std::string& fileName, const THostRoots& /*roots*/) {
    if (fileName.empty()) return {};
    std::vector<char> path(MAX_PATH);
    for (;;) {
        char* filePart = nullptr;
        // With a null path the system's own search order applies.
        const DWORD length = SearchPathA(nullptr, fileName.c_str(), nullptr,
                                         static_cast<DWORD>(path.size()), path.data(), &filePart);
        if (length == 0) return {};
        if (length < path.size()) {
            // The search can also match a folder, which has no version data and is turned down.
            const DWORD attributes = GetFileAttributesA(path.data());
            if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
                return {};
            return std::string(path.data(), length);
        }
        // When the buffer is too small, length is the size needed, so the next pass normally fits.
        path.resize(length + 1);
    }
}
