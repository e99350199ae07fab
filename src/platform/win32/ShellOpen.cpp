// The shell's "open" verb and the system's error messages.

#include "ShellOpen.h"

#include <windows.h>

// After the system header, which it needs.
#include <shellapi.h>

#include <memory>

#include "WineText.h"

TShellOpenResult SystemShellOpen(const std::string& target, TWindowHandle owner) {
    SetLastError(0);
    // A file's or folder's host path (UTF-8; a URL is ASCII) as the system's UTF-16.
    const std::u16string wide = WineText::Utf16FromUtf8(target);
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(reinterpret_cast<HWND>(owner), L"open",
                      reinterpret_cast<const wchar_t*>(wide.c_str()), nullptr, nullptr,
                      SW_SHOWNORMAL));
    if (result > 32) return {true, 0, {}};
    const int code = static_cast<int>(GetLastError());
    return {false, code, SystemErrorText(code)};
}

std::string SystemErrorText(int code) {
    char* text = nullptr;
    // With ALLOCATE_BUFFER the system writes the address of its own buffer into text.
    // IGNORE_INSERTS leaves %1 and the like alone, as no arguments are given.
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<char*>(&text), 0, nullptr);
    // Takes the buffer before the checks, so each return frees it.
    const std::unique_ptr<char, decltype(&LocalFree)> owner(text, &LocalFree);
    if (length == 0 || !text) return {};
    std::string message(text, length);
    // System messages usually end in a line break, which would spoil text shown inline.
    while (!message.empty() &&
           (message.back() == '\n' || message.back() == '\r' || message.back() == ' '))
        message.pop_back();
    return message;
}
