#pragma once
// The fonts and brushes the windows use, made once per font and colour and kept for the
// program's run; the core's colours as the system's COLORREF.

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

private:
    std::map<std::tuple<std::string, int32_t, uint32_t>, win32::TFontHandle> fonts_;
    std::map<COLORREF, win32::TBrushHandle> brushes_;
};
