#include "Win32Gdi.h"

#include "WinUiText.h"

COLORREF ColorRefOf(TColor color, COLORREF fallback) {
    if (color == clDefault || color == clNone) return fallback;
    if (IsSystemColor(color)) return GetSysColor(static_cast<int>(color & 0xFF));
    return static_cast<COLORREF>(color & 0xFFFFFF);
}

HFONT TGdiCache::Font(const TFontLook& look) {
    const auto key = std::make_tuple(look.Name, look.PixelHeight, look.Style);
    auto found = fonts_.find(key);
    if (found == fonts_.end()) {
        const std::wstring face = ToWide(look.Name).substr(0, LF_FACESIZE - 1);
        HFONT font = CreateFontW(-(look.PixelHeight > 0 ? look.PixelHeight : 11), 0, 0, 0,
                                 (look.Style & 1u) ? FW_BOLD : FW_NORMAL, (look.Style & 2u) != 0,
                                 (look.Style & 4u) != 0, (look.Style & 8u) != 0, DEFAULT_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                 DEFAULT_PITCH | FF_DONTCARE, face.c_str());
        found = fonts_.emplace(key, win32::TFontHandle(font)).first;
    }
    HFONT font = found->second.get();
    return font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

HDC TGdiCache::MeasuringDc() {
    if (!measuring_) measuring_.reset(CreateCompatibleDC(nullptr));
    return measuring_.get();
}

HBRUSH TGdiCache::Brush(COLORREF color) {
    auto found = brushes_.find(color);
    if (found == brushes_.end())
        found = brushes_.emplace(color, win32::TBrushHandle(CreateSolidBrush(color))).first;
    return found->second.get();
}
