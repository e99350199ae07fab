#pragma once
// Owners of the window system's handles the back end makes: windows, GDI objects, global memory,
// and scopes for what is taken and given back within one call (a selected object, an open
// clipboard, a paint).

#include "WinApi.h"

#include "UniqueHandle.h"

namespace win32 {

// A window made by CreateWindowExW.
struct TWindowTraits {
    using THandle = HWND;
    static HWND Invalid() noexcept { return nullptr; }
    static void Close(HWND window) noexcept { DestroyWindow(window); }
};
using TWindowHandle = TUniqueHandle<TWindowTraits>;

// A font, brush or other GDI object.
template <typename TObject>
struct TGdiObjectTraits {
    using THandle = TObject;
    static TObject Invalid() noexcept { return nullptr; }
    static void Close(TObject object) noexcept { DeleteObject(object); }
};
using TFontHandle = TUniqueHandle<TGdiObjectTraits<HFONT>>;
using TBrushHandle = TUniqueHandle<TGdiObjectTraits<HBRUSH>>;

// A memory device context made by CreateCompatibleDC.
struct TMemoryDcTraits {
    using THandle = HDC;
    static HDC Invalid() noexcept { return nullptr; }
    static void Close(HDC dc) noexcept { DeleteDC(dc); }
};
using TMemoryDc = TUniqueHandle<TMemoryDcTraits>;

// Memory from GlobalAlloc, until the clipboard takes it.
struct TGlobalMemoryTraits {
    using THandle = HGLOBAL;
    static HGLOBAL Invalid() noexcept { return nullptr; }
    static void Close(HGLOBAL memory) noexcept { GlobalFree(memory); }
};
using TGlobalMemory = TUniqueHandle<TGlobalMemoryTraits>;

// Object selected into a device context for the scope; the one before comes back at its end.
class TSelectScope {
public:
    TSelectScope(HDC dc, HGDIOBJ object) : dc_(dc), previous_(object ? SelectObject(dc, object) : nullptr) {}
    ~TSelectScope() {
        if (previous_) SelectObject(dc_, previous_);
    }
    TSelectScope(const TSelectScope&) = delete;
    TSelectScope& operator=(const TSelectScope&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// BeginPaint .. EndPaint.
class TPaintScope {
public:
    explicit TPaintScope(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
    ~TPaintScope() { EndPaint(window_, &paint_); }
    TPaintScope(const TPaintScope&) = delete;
    TPaintScope& operator=(const TPaintScope&) = delete;
    HDC Dc() const { return dc_; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

// The clipboard opened for the scope; Opened() is false when another program holds it.
class TClipboardScope {
public:
    explicit TClipboardScope(HWND owner) : opened_(OpenClipboard(owner) != FALSE) {}
    ~TClipboardScope() {
        if (opened_) CloseClipboard();
    }
    TClipboardScope(const TClipboardScope&) = delete;
    TClipboardScope& operator=(const TClipboardScope&) = delete;
    bool Opened() const { return opened_; }

private:
    bool opened_;
};

// Memory locked by GlobalLock for the scope.
class TGlobalLock {
public:
    explicit TGlobalLock(HGLOBAL memory) : memory_(memory), data_(memory ? GlobalLock(memory) : nullptr) {}
    ~TGlobalLock() {
        if (data_) GlobalUnlock(memory_);
    }
    TGlobalLock(const TGlobalLock&) = delete;
    TGlobalLock& operator=(const TGlobalLock&) = delete;
    void* Data() const { return data_; }

private:
    HGLOBAL memory_;
    void* data_;
};

}  // namespace win32
