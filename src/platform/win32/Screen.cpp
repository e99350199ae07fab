// The primary screen's metrics.

#include <windows.h>

#include <algorithm>

#include "SystemInfo.h"
#include "WinHandles.h"

TScreenInfo ScreenInfo() {
    TScreenInfo info;
    info.Width = GetSystemMetrics(SM_CXSCREEN);
    info.Height = GetSystemMetrics(SM_CYSCREEN);
    const win32::TScreenDC screen(GetDC(nullptr));
    // Without a device context the depth and resolution keep the defaults of TScreenInfo.
    if (screen) {
        // Depth is bits per plane times planes, so 32 bits on 1 plane give 32.
        info.ColorDepth = std::clamp(
            GetDeviceCaps(screen.get(), BITSPIXEL) * GetDeviceCaps(screen.get(), PLANES), 0, 255);
        info.PixelsPerInch = GetDeviceCaps(screen.get(), LOGPIXELSY);
    }
    return info;
}
