#include "Graphics.h"

#include <cstdio>
#include <iterator>
#include <utility>
#include <vector>

namespace {

using TIdentifiers = std::vector<std::pair<std::string, int32_t>>;

// Fills in just the name and the identifiers and leaves the other members of TTypeData at their
// defaults. The order of the identifiers is kept, which matters where two of them share a value.
TTypeData IntegerType(const char* name, TIdentifiers identifiers) {
    TTypeData type;
    type.Name = name;
    type.Identifiers = std::move(identifiers);
    return type;
}

}  // namespace

// The table is built on the first call and shared afterwards. clSilver stands before clLtGray and
// clGray before clDkGray, so 0x808080 is written as clGray although both names can be read.
const TTypeData& ColorTypeInfo() {
    // Where two names share a value the first is the one written back.
    static const TTypeData type =
        IntegerType("TColor", {{"clBlack", clBlack},
                               {"clMaroon", clMaroon},
                               {"clGreen", clGreen},
                               {"clOlive", clOlive},
                               {"clNavy", clNavy},
                               {"clPurple", clPurple},
                               {"clTeal", clTeal},
                               {"clGray", clGray},
                               {"clSilver", clSilver},
                               {"clRed", clRed},
                               {"clLime", clLime},
                               {"clYellow", clYellow},
                               {"clBlue", clBlue},
                               {"clFuchsia", clFuchsia},
                               {"clAqua", clAqua},
                               {"clWhite", clWhite},
                               {"clMoneyGreen", clMoneyGreen},
                               {"clSkyBlue", clSkyBlue},
                               {"clCream", clCream},
                               {"clMedGray", clMedGray},
                               {"clLtGray", clSilver},
                               {"clDkGray", clGray},
                               {"clNone", clNone},
                               {"clDefault", clDefault},
                               {"clScrollBar", clScrollBar},
                               {"clBackground", clBackground},
                               {"clActiveCaption", clActiveCaption},
                               {"clInactiveCaption", clInactiveCaption},
                               {"clMenu", clMenu},
                               {"clWindow", clWindow},
                               {"clWindowFrame", clWindowFrame},
                               {"clMenuText", clMenuText},
                               {"clWindowText", clWindowText},
                               {"clCaptionText", clCaptionText},
                               {"clActiveBorder", clActiveBorder},
                               {"clInactiveBorder", clInactiveBorder},
                               {"clAppWorkSpace", clAppWorkSpace},
                               {"clHighlight", clHighlight},
                               {"clHighlightText", clHighlightText},
                               {"clBtnFace", clBtnFace},
                               {"clBtnShadow", clBtnShadow},
                               {"clGrayText", clGrayText},
                               {"clBtnText", clBtnText},
                               {"clInactiveCaptionText", clInactiveCaptionText},
                               {"clBtnHighlight", clBtnHighlight},
                               {"cl3DDkShadow", cl3DDkShadow},
                               {"cl3DLight", cl3DLight},
                               {"clInfoText", clInfoText},
                               {"clInfoBk", clInfoBk},
                               {"clHotLight", clHotLight},
                               {"clGradientActiveCaption", clGradientActiveCaption},
                               {"clGradientInactiveCaption", clGradientInactiveCaption},
                               {"clMenuHighlight", clMenuHighlight},
                               {"clMenuBar", clMenuBar}});
    return type;
}

// Searches the table from the front, so the first name with the value wins. A colour without a
// name is printed as eight hexadecimal digits: 0x123456 becomes $00123456. The cast to unsigned
// makes a system colour, which is negative, print its bits, so index 25 gives $80000019. That is
// nine characters and a terminator, well within the buffer.
std::string ColorToString(TColor color) {
    for (const auto& [name, value] : ColorTypeInfo().Identifiers)
        if (value == color) return name;
    char text[16];
    std::snprintf(text, sizeof text, "$%.8X", static_cast<unsigned>(color));
    return text;
}

// The numbers written out here are those for which the header has no constant. A character set can
// be read by name or, as the header says, by its number.
const TTypeData& CharsetTypeInfo() {
    static const TTypeData type =
        IntegerType("TFontCharset", {{"ANSI_CHARSET", ANSI_CHARSET},
                                     {"DEFAULT_CHARSET", DEFAULT_CHARSET},
                                     {"SYMBOL_CHARSET", 2},
                                     {"MAC_CHARSET", 77},
                                     {"SHIFTJIS_CHARSET", 128},
                                     {"HANGEUL_CHARSET", 129},
                                     {"JOHAB_CHARSET", 130},
                                     {"GB2312_CHARSET", 134},
                                     {"CHINESEBIG5_CHARSET", 136},
                                     {"GREEK_CHARSET", 161},
                                     {"TURKISH_CHARSET", 162},
                                     {"VIETNAMESE_CHARSET", 163},
                                     {"HEBREW_CHARSET", 177},
                                     {"ARABIC_CHARSET", 178},
                                     {"BALTIC_CHARSET", 186},
                                     {"RUSSIAN_CHARSET", 204},
                                     {"THAI_CHARSET", 222},
                                     {"EASTEUROPE_CHARSET", EASTEUROPE_CHARSET},
                                     {"OEM_CHARSET", 255}});
    return type;
}

// crSize has the same value as crSizeAll, -22, and stands after it, so a search from the front
// finds crSizeAll, as with the shared colour names.
const TTypeData& CursorTypeInfo() {
    static const TTypeData type =
        IntegerType("TCursor", {{"crDefault", crDefault},     {"crNone", crNone},
                                {"crArrow", crArrow},         {"crCross", crCross},
                                {"crIBeam", crIBeam},         {"crSizeAll", crSizeAll},
                                {"crSize", crSize},           {"crSizeNESW", crSizeNESW},
                                {"crSizeNS", crSizeNS},       {"crSizeNWSE", crSizeNWSE},
                                {"crSizeWE", crSizeWE},       {"crUpArrow", crUpArrow},
                                {"crHourGlass", crHourGlass}, {"crDrag", crDrag},
                                {"crNoDrop", crNoDrop},       {"crHSplit", crHSplit},
                                {"crVSplit", crVSplit},       {"crMultiDrag", crMultiDrag},
                                {"crSQLWait", crSQLWait},     {"crNo", crNo},
                                {"crAppStart", crAppStart},   {"crHelp", crHelp},
                                {"crHandPoint", crHandPoint}});
    return type;
}
