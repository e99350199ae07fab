#pragma once
// The fonts and brushes the windows use, made once per font and colour and kept for the
// program's run, and the device context text is measured in; the core's colours as the system's
// COLORREF.

#include "WinApi.h"

#include <map>
#include <string>
#include <tuple>

#include "NativeTypes.h"
#include "WinUiHandles.h"

// The COLORREF Color shows as: a system colour from the system's colour table; Fallback for
// clDefault and clNone.
COLORREF ColorRefOf(TColor color, COLORREF fallback);

class TGdiCache {
public:
    // Font at its pixel height (the character height, without the internal leading) with its
    // style bits; the stored name as the system knows it.
    HFONT Font(const TFontLook& look);
    HBRUSH Brush(COLORREF color);
    // A memory device context of the screen's kind, made once: text measures in it as on the
    // screen, without asking the window system for the screen's context each time.
    HDC MeasuringDc();

private:
    win32::TMemoryDc measuring_;
    std::map<std::tuple<std::string, int32_t, uint32_t>, win32::TFontHandle> fonts_;
    std::map<COLORREF, win32::TBrushHandle> brushes_;
};
