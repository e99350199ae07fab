#pragma once
// Owners of the Windows handles the back end opens.

#include <windows.h>

#include "UniqueHandle.h"

namespace win32 {

// A kernel object handle (process, snapshot); INVALID_HANDLE_VALUE and null both mean none.
struct TKernelHandleTraits {
    using THandle = HANDLE;
    static HANDLE Invalid() noexcept { return nullptr; }
    static bool IsValid(HANDLE handle) noexcept {
        return handle != nullptr && handle != INVALID_HANDLE_VALUE;
    }
    static void Close(HANDLE handle) noexcept { CloseHandle(handle); }
};
using TKernelHandle = TUniqueHandle<TKernelHandleTraits>;

// A search started by FindFirstFileA.
struct TFindHandleTraits {
    using THandle = HANDLE;
    static HANDLE Invalid() noexcept { return INVALID_HANDLE_VALUE; }
    static void Close(HANDLE handle) noexcept { FindClose(handle); }
};
using TFindHandle = TUniqueHandle<TFindHandleTraits>;

// An open registry key.
struct TRegKeyTraits {
    using THandle = HKEY;
    static HKEY Invalid() noexcept { return nullptr; }
    static void Close(HKEY key) noexcept { RegCloseKey(key); }
};
using TRegKeyHandle = TUniqueHandle<TRegKeyTraits>;

// The screen's device context, from GetDC(nullptr).
struct TScreenDCTraits {
    using THandle = HDC;
    static HDC Invalid() noexcept { return nullptr; }
    static void Close(HDC dc) noexcept { ReleaseDC(nullptr, dc); }
};
using TScreenDC = TUniqueHandle<TScreenDCTraits>;

// A library loaded with LoadLibraryA.
struct TModuleTraits {
    using THandle = HMODULE;
    static HMODULE Invalid() noexcept { return nullptr; }
    static void Close(HMODULE module) noexcept { FreeLibrary(module); }
};
using TModuleHandle = TUniqueHandle<TModuleTraits>;

}  // namespace win32
