// The primary screen, from the X server when there is one.

#include <algorithm>
#include <cstdlib>

#include "SystemInfo.h"
#include "XDisplay.h"

namespace hostinfo {

// The result falls back to 96 when the resource is missing, holds no leading number, or gives one
// below 1 or above 10000. Text after the number is ignored, so "120x" gives 120.
int LogicalPixelsPerInch(const std::string& resources) {
    constexpr int kDefaultPixelsPerInch = 96;
    const auto value = XResourceValue(resources, "Xft.dpi");
    if (!value) return kDefaultPixelsPerInch;
    char* end = nullptr;
    const double dpi = std::strtod(value->c_str(), &end);
    if (end == value->c_str() || dpi < 1 || dpi > 10000) return kDefaultPixelsPerInch;
    // Adding a half before the cast rounds to the nearest integer: 95.6 becomes 96.1, then 96.
    return static_cast<int>(dpi + 0.5);
}

}  // namespace hostinfo

TScreenInfo ScreenInfo() {
    const auto display = hostinfo::TXDisplay::Open();
    if (!display) return {};
    TScreenInfo info;
    info.Width = display->Width();
    info.Height = display->Height();
    info.ColorDepth = std::clamp(display->BitsPerPixel(), 0, 255);
    info.PixelsPerInch = hostinfo::LogicalPixelsPerInch(display->Resources());
    return info;
}
