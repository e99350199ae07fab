#pragma once
// The drawing calls of the panes the core paints, on a device context.

#include "WinApi.h"

#include "NativeWidget.h"
#include "Win32Gdi.h"

class TWin32Painter : public INativePainter {
public:
    TWin32Painter(HDC dc, TGdiCache& gdi) : dc_(dc), gdi_(gdi) {}
    void FillRect(const TRect& rect, TColor color) override;
    void DrawText(int32_t left, int32_t top, const std::string& text, const TFontLook& font,
                  TColor color, TColor background) override;

private:
    HDC dc_;
    TGdiCache& gdi_;
};
