#include "Win32Painter.h"

#include "WinUiText.h"

void TWin32Painter::FillRect(const TRect& rect, TColor color) {
    if (color == clNone || color == clDefault) return;
    const RECT area{rect.Left, rect.Top, rect.Right(), rect.Bottom()};
    ::FillRect(dc_, &area, gdi_.Brush(ColorRefOf(color, 0)));
}

void TWin32Painter::DrawText(int32_t left, int32_t top, const std::string& text,
                             const TFontLook& font, TColor color, TColor background) {
    const std::wstring shown = ToWide(text);
    const win32::TSelectScope selected(dc_, gdi_.Font(font));
    SetTextColor(dc_, ColorRefOf(color, GetSysColor(COLOR_WINDOWTEXT)));
    if (background == clNone) {
        SetBkMode(dc_, TRANSPARENT);
    } else {
        SetBkMode(dc_, OPAQUE);
        SetBkColor(dc_, ColorRefOf(background, GetSysColor(COLOR_BTNFACE)));
    }
    TextOutW(dc_, left, top, shown.c_str(), static_cast<int>(shown.size()));
}
