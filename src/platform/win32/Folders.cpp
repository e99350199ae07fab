// The Windows and system folders and the folder for temporary files.

#include <windows.h>

#include <vector>

#include "SystemInfo.h"

namespace {

// The text a folder query writes, asked again with a larger buffer when it does not fit.
template <typename Query>
std::string FolderText(Query query) {
    std::vector<char> buffer(MAX_PATH + 1);
    for (;;) {
        const UINT length = query(buffer.data(), static_cast<UINT>(buffer.size()));
        if (length == 0) return {};
        if (length < buffer.size()) return std::string(buffer.data(), length);
        buffer.resize(length + 1);
    }
}

}  // namespace

std::string WindowsFolder(const THostRoots& /*roots*/) {
    return FolderText([](char* text, UINT size) { return GetWindowsDirectoryA(text, size); });
}

std::string SystemFolder(const THostRoots& /*roots*/) {
    return FolderText([](char* text, UINT size) { return GetSystemDirectoryA(text, size); });
}

std::string TempFolder() {
    std::string folder = FolderText(
        [](char* text, UINT size) { return static_cast<UINT>(GetTempPathA(size, text)); });
    if (folder.empty()) folder = WindowsFolder();
    if (!folder.empty() && folder.back() != '\\') folder += '\\';
    return folder;
}
