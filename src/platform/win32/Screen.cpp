// The primary screen's metrics.

#include <windows.h>

#include <algorithm>

#include "SystemInfo.h"
#include "WinHandles.h"

TScreenInfo ScreenInfo() {
    TScreenInfo info;
    info.Width = GetSystemMetrics(SM_CXSCREEN);
    info.Height = GetSystemMetrics(SM_CYSCREEN);
    win32::TScreenDC screen;
    if (screen.Get()) {
        info.ColorDepth = std::clamp(
            GetDeviceCaps(screen.Get(), BITSPIXEL) * GetDeviceCaps(screen.Get(), PLANES), 0, 255);
        info.PixelsPerInch = GetDeviceCaps(screen.Get(), LOGPIXELSY);
    }
    return info;
}
