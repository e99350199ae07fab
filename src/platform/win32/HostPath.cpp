// Host paths on Windows: UTF-8 text, UTF-16 for the system, long ones in the "\\?\" form.

#include "HostPath.h"

#include <windows.h>

#include <vector>

namespace {

// Paths this long or longer take the "\\?\" form: the old limit less room for the "\*" of a
// folder listing and a file name of 8.3 characters, as CreateDirectoryW counts it.
constexpr std::size_t kLongPath = MAX_PATH - 12;

std::wstring WideOf(const std::string& text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string Utf8Of(const std::wstring& wide) {
    if (wide.empty()) return {};
    const int size = static_cast<int>(wide.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr,
                                           nullptr);
    std::string text(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, text.data(), length, nullptr, nullptr);
    return text;
}

bool HasPrefix(const std::wstring& path) {
    return path.rfind(L"\\\\?\\", 0) == 0 || path.rfind(L"\\\\.\\", 0) == 0;
}

// The absolute form of Path ("." and ".." resolved, "/" as "\"), which GetFullPathNameW makes
// for paths of any length.
std::wstring FullPath(const std::wstring& path) {
    std::vector<wchar_t> buffer(path.size() + MAX_PATH + 1);
    for (;;) {
        const DWORD length = GetFullPathNameW(path.c_str(), static_cast<DWORD>(buffer.size()),
                                              buffer.data(), nullptr);
        if (length == 0) return path;
        if (length < buffer.size()) return std::wstring(buffer.data(), length);
        buffer.resize(length + 1);
    }
}

}  // namespace

std::filesystem::path SystemPath(const std::string& path) {
    std::wstring wide = WideOf(path);
    if (wide.empty() || HasPrefix(wide)) return std::filesystem::path(std::move(wide));
    // A short relative name may still be long below a long current folder.
    std::wstring full = FullPath(wide);
    if (full.size() < kLongPath) return std::filesystem::path(std::move(wide));
    if (full.rfind(L"\\\\", 0) == 0) return std::filesystem::path(L"\\\\?\\UNC\\" + full.substr(2));
    return std::filesystem::path(L"\\\\?\\" + full);
}

std::string HostPathFromSystem(const std::filesystem::path& path) {
    return Utf8Of(path.native());
}
