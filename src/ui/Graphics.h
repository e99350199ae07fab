#pragma once
// Colours, character sets and mouse cursors as stored definitions write them.

#include <cstdint>
#include <string>

#include "Screen.h"
#include "TagPropInfo.h"

// A colour: $00BBGGRR for a fixed colour, or kSystemColor | index for an entry of the desktop's
// colour scheme, which the back end looks up when the colour is shown.
using TColor = int32_t;
inline constexpr TColor kSystemColor = INT32_MIN;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clMoneyGreen = 0xC0DCC0;
inline constexpr TColor clSkyBlue = 0xF0CAA6;
inline constexpr TColor clCream = 0xF0FBFF;
inline constexpr TColor clMedGray = 0xA4A0A0;
// No colour: nothing is painted.
inline constexpr TColor clNone = 0x1FFFFFFF;
// The widget's own colour: nothing is changed.
inline constexpr TColor clDefault = 0x20000000;

inline constexpr TColor clScrollBar = kSystemColor | 0;
inline constexpr TColor clBackground = kSystemColor | 1;
inline constexpr TColor clActiveCaption = kSystemColor | 2;
inline constexpr TColor clInactiveCaption = kSystemColor | 3;
inline constexpr TColor clMenu = kSystemColor | 4;
inline constexpr TColor clWindow = kSystemColor | 5;
inline constexpr TColor clWindowFrame = kSystemColor | 6;
inline constexpr TColor clMenuText = kSystemColor | 7;
inline constexpr TColor clWindowText = kSystemColor | 8;
inline constexpr TColor clCaptionText = kSystemColor | 9;
inline constexpr TColor clActiveBorder = kSystemColor | 10;
inline constexpr TColor clInactiveBorder = kSystemColor | 11;
inline constexpr TColor clAppWorkSpace = kSystemColor | 12;
inline constexpr TColor clHighlight = kSystemColor | 13;
inline constexpr TColor clHighlightText = kSystemColor | 14;
inline constexpr TColor clBtnFace = kSystemColor | 15;
inline constexpr TColor clBtnShadow = kSystemColor | 16;
inline constexpr TColor clGrayText = kSystemColor | 17;
inline constexpr TColor clBtnText = kSystemColor | 18;
inline constexpr TColor clInactiveCaptionText = kSystemColor | 19;
inline constexpr TColor clBtnHighlight = kSystemColor | 20;
inline constexpr TColor cl3DDkShadow = kSystemColor | 21;
inline constexpr TColor cl3DLight = kSystemColor | 22;
inline constexpr TColor clInfoText = kSystemColor | 23;
inline constexpr TColor clInfoBk = kSystemColor | 24;
inline constexpr TColor clHotLight = kSystemColor | 26;
inline constexpr TColor clGradientActiveCaption = kSystemColor | 27;
inline constexpr TColor clGradientInactiveCaption = kSystemColor | 28;
inline constexpr TColor clMenuHighlight = kSystemColor | 29;
inline constexpr TColor clMenuBar = kSystemColor | 30;

// The integer type of colour properties: the identifiers above, or a number.
const TTypeData& ColorTypeInfo();
// The identifier of Color, or "$00BBGGRR" for a colour without one.
std::string ColorToString(TColor color);

// Whether Color is an entry of the desktop's colour scheme; its index then.
inline bool IsSystemColor(TColor color) { return (color & kSystemColor) != 0; }
inline int32_t SystemColorIndex(TColor color) { return static_cast<int32_t>(color & 0xFFFF); }

// Character sets of fonts, as numbers of the platform's font tables.
inline constexpr int32_t ANSI_CHARSET = 0;
inline constexpr int32_t DEFAULT_CHARSET = 1;
inline constexpr int32_t EASTEUROPE_CHARSET = 238;
// The integer type of font character sets: ANSI_CHARSET, DEFAULT_CHARSET, ... or a number.
const TTypeData& CharsetTypeInfo();

// Mouse cursors; crDefault and crHourGlass come with the screen services.
using TCursor = int;
inline constexpr TCursor crNone = -1;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crCross = -3;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crSizeNESW = -6;
inline constexpr TCursor crSizeNS = -7;
inline constexpr TCursor crSizeNWSE = -8;
inline constexpr TCursor crSizeWE = -9;
inline constexpr TCursor crUpArrow = -10;
inline constexpr TCursor crDrag = -12;
inline constexpr TCursor crNoDrop = -13;
inline constexpr TCursor crHSplit = -14;
inline constexpr TCursor crVSplit = -15;
inline constexpr TCursor crMultiDrag = -16;
inline constexpr TCursor crSQLWait = -17;
inline constexpr TCursor crNo = -18;
inline constexpr TCursor crAppStart = -19;
inline constexpr TCursor crHelp = -20;
inline constexpr TCursor crHandPoint = -21;
inline constexpr TCursor crSizeAll = -22;
inline constexpr TCursor crSize = crSizeAll;

// The integer type of cursor properties: crDefault, crArrow, ... or a number.
const TTypeData& CursorTypeInfo();
