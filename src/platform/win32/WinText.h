#pragma once
// Text conversions the back end needs where the system answers in UTF-16.

#include <windows.h>

#include <string>

namespace win32 {

// Text in the ANSI code page; characters it lacks become '?'.
inline std::string AnsiFromWide(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return {};
    std::string result(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, -1, result.data(), size, nullptr, nullptr);
    result.resize(static_cast<std::size_t>(size - 1));
    return result;
}

}  // namespace win32
