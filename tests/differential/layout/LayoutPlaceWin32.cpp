/*
 * Asks the window manager for the rectangle and returns it as corner and size.
 */
#include "WinApi.h"

#include "LayoutPlace.h"
#include "Win32NativeWidget.h"

TRect NativePlaceInWindow(const INativeWidget& native, const INativeWidget& window) {
    HWND handle = Win32HwndOf(&native);
    HWND top = Win32HwndOf(&window);
    RECT rect{};
    if (handle == top) {
        GetClientRect(top, &rect);
    } else {
        GetWindowRect(handle, &rect);
        // GetWindowRect answers in screen coordinates; both corners are mapped as two points.
        MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&rect), 2);
    }
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}
