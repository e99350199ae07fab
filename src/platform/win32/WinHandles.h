#pragma once
// Owners of the Windows handles the back end opens.

#include <windows.h>

namespace win32 {

// A kernel object handle (process, snapshot); INVALID_HANDLE_VALUE and null both mean none.
class TKernelHandle {
public:
    TKernelHandle() = default;
    explicit TKernelHandle(HANDLE handle) : handle_(handle) {}
    ~TKernelHandle() {
        if (Valid()) CloseHandle(handle_);
    }
    TKernelHandle(const TKernelHandle&) = delete;
    TKernelHandle& operator=(const TKernelHandle&) = delete;

    bool Valid() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return handle_; }

private:
    HANDLE handle_ = nullptr;
};

// A search started by FindFirstFileA.
class TFindHandle {
public:
    explicit TFindHandle(HANDLE handle) : handle_(handle) {}
    ~TFindHandle() {
        if (handle_ != INVALID_HANDLE_VALUE) FindClose(handle_);
    }
    TFindHandle(const TFindHandle&) = delete;
    TFindHandle& operator=(const TFindHandle&) = delete;
    bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

// An open registry key.
class TRegKeyHandle {
public:
    explicit TRegKeyHandle(HKEY key) : key_(key) {}
    ~TRegKeyHandle() {
        if (key_) RegCloseKey(key_);
    }
    TRegKeyHandle(const TRegKeyHandle&) = delete;
    TRegKeyHandle& operator=(const TRegKeyHandle&) = delete;
    HKEY Get() const { return key_; }

private:
    HKEY key_;
};

// The screen's device context.
class TScreenDC {
public:
    TScreenDC() : dc_(GetDC(nullptr)) {}
    ~TScreenDC() {
        if (dc_) ReleaseDC(nullptr, dc_);
    }
    TScreenDC(const TScreenDC&) = delete;
    TScreenDC& operator=(const TScreenDC&) = delete;
    HDC Get() const { return dc_; }

private:
    HDC dc_;
};

}  // namespace win32
