// The system's ANSI code page and its own conversions for the code pages without a table of ours.

#include "AnsiCodePage.h"

#include <windows.h>

unsigned SystemAnsiCodePage() {
    return GetACP();
}

std::u16string SystemAnsiToUtf16(std::string_view text, unsigned codePage) {
    if (text.empty()) return {};
    const int length = static_cast<int>(text.size());
    const int size = MultiByteToWideChar(codePage, 0, text.data(), length, nullptr, 0);
    if (size <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), length, wide.data(), size);
    return std::u16string(wide.begin(), wide.end());
}

std::string SystemUtf16ToAnsi(std::u16string_view text, unsigned codePage) {
    if (text.empty()) return {};
    const std::wstring wide(text.begin(), text.end());
    const int length = static_cast<int>(wide.size());
    // The UTF code pages (a system set to UTF-8) take neither flags nor a default character.
    const bool utf = codePage == CP_UTF7 || codePage == CP_UTF8;
    const DWORD flags = utf ? 0 : WC_NO_BEST_FIT_CHARS;
    const char* missing = utf ? nullptr : "?";
    const int size =
        WideCharToMultiByte(codePage, flags, wide.data(), length, nullptr, 0, missing, nullptr);
    if (size <= 0) return {};
    std::string result(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(codePage, flags, wide.data(), length, result.data(), size, missing,
                        nullptr);
    return result;
}
