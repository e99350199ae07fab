#include "WinUiText.h"

#include "WinApi.h"

#include "AnsiCodePage.h"

std::wstring ToWide(std::string_view text) {
    const std::u16string wide = AnsiToUtf16(text);
    return {wide.begin(), wide.end()};
}

std::string FromWide(std::wstring_view text) {
    return Utf16ToAnsi(std::u16string(text.begin(), text.end()));
}

std::wstring HostPathToWide(std::string_view path) {
    if (path.empty()) return {};
    const int size = static_cast<int>(path.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, path.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, path.data(), size, wide.data(), length);
    return wide;
}

std::optional<std::string> HostPathFromWide(std::wstring_view path) {
    if (path.empty()) return std::string();
    const int size = static_cast<int>(path.size());
    const int length = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, path.data(), size,
                                           nullptr, 0, nullptr, nullptr);
    if (length <= 0) return std::nullopt;
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, path.data(), size, narrow.data(), length,
                        nullptr, nullptr);
    return narrow;
}
