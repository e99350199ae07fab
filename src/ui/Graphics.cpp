/*
 * Translates stored colour, character set and cursor numbers to and from their names, and into
 * what Qt paints. The type tables pair names with numbers. ColorToQColor is the centre of the
 * colour part: it splits a number into a fixed colour or an index into kSystemRoles, and the two
 * Apply functions write its result into a widget's palette. The role a widget paints with is
 * passed along, because one system colour can stand for two palette roles. The tables are
 * constant, so the results depend on the arguments and, for system colours, on the application
 * palette at the time of the call.
 */
#include "Graphics.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>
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

// Where a system colour comes from: a role of the application palette, and a second role the
// same scheme entry also serves.
struct TSystemRole {
    // The group picks the state whose colour is wanted: an inactive caption uses the same role as
    // an active one, but from the Inactive group.
    QPalette::ColorGroup Group;
    QPalette::ColorRole Role;
    QPalette::ColorRole AlsoRole = QPalette::NoRole;
};

constexpr QPalette::ColorGroup kActive = QPalette::Active;

// By index of the scheme entry; index 25 is unused.
const TSystemRole kSystemRoles[] = {
    {kActive, QPalette::Midlight},                               // clScrollBar
    {kActive, QPalette::Dark},                                   // clBackground
    {kActive, QPalette::Highlight},                              // clActiveCaption
    {QPalette::Inactive, QPalette::Highlight},                   // clInactiveCaption
    {kActive, QPalette::Window},                                 // clMenu
    {kActive, QPalette::Base},                                   // clWindow
    {kActive, QPalette::Shadow},                                 // clWindowFrame
    {kActive, QPalette::WindowText, QPalette::Text},             // clMenuText
    {kActive, QPalette::WindowText, QPalette::Text},             // clWindowText
    {kActive, QPalette::HighlightedText},                        // clCaptionText
    {kActive, QPalette::Window},                                 // clActiveBorder
    {kActive, QPalette::Window},                                 // clInactiveBorder
    {kActive, QPalette::Mid},                                    // clAppWorkSpace
    {kActive, QPalette::Highlight},                              // clHighlight
    {kActive, QPalette::HighlightedText},                        // clHighlightText
    {kActive, QPalette::Button, QPalette::Window},               // clBtnFace
    {kActive, QPalette::Dark},                                   // clBtnShadow
    {QPalette::Disabled, QPalette::WindowText, QPalette::Text},  // clGrayText
    {kActive, QPalette::ButtonText},                             // clBtnText
    {QPalette::Inactive, QPalette::HighlightedText},             // clInactiveCaptionText
    {kActive, QPalette::Light},                                  // clBtnHighlight
    {kActive, QPalette::Shadow},                                 // cl3DDkShadow
    {kActive, QPalette::Midlight},                               // cl3DLight
    {kActive, QPalette::ToolTipText},                            // clInfoText
    {kActive, QPalette::ToolTipBase},                            // clInfoBk
    {kActive, QPalette::NoRole},                                 // unused
    {kActive, QPalette::Link},                                   // clHotLight
    {kActive, QPalette::Highlight},                              // clGradientActiveCaption
    {QPalette::Inactive, QPalette::Highlight},                   // clGradientInactiveCaption
    {kActive, QPalette::Highlight},                              // clMenuHighlight
    {kActive, QPalette::Window},                                 // clMenuBar
};

// A combo box counts as a text area just when the user can type in it; a pure drop-down list falls
// through to IsButtonFace. Lists and multi-line edits are covered by QAbstractScrollArea.
bool IsTextArea(const QWidget& widget) {
    if (auto* box = qobject_cast<const QComboBox*>(&widget)) return box->isEditable();
    return qobject_cast<const QLineEdit*>(&widget) ||
           qobject_cast<const QAbstractScrollArea*>(&widget) ||
           qobject_cast<const QAbstractSpinBox*>(&widget);
}

// Check boxes and radio buttons derive from QAbstractButton too, so they have to be ruled out
// first; otherwise their background would be set in the Button role instead of the role behind
// their text. Editable combo boxes also pass this test, so callers need to ask IsTextArea before
// it.
bool IsButtonFace(const QWidget& widget) {
    if (qobject_cast<const QCheckBox*>(&widget) || qobject_cast<const QRadioButton*>(&widget))
        return false;
    return qobject_cast<const QAbstractButton*>(&widget) || qobject_cast<const QComboBox*>(&widget);
}

// Several cursors may share one shape: crHourGlass and crSQLWait both show WaitCursor, crNoDrop
// and crNo both ForbiddenCursor. The cursor value is the key, so a second entry for the same value
// would never be reached.
const std::pair<TCursor, Qt::CursorShape> kCursorShapes[] = {
    {crNone, Qt::BlankCursor},         {crArrow, Qt::ArrowCursor},
    {crCross, Qt::CrossCursor},        {crIBeam, Qt::IBeamCursor},
    {crSizeNESW, Qt::SizeBDiagCursor}, {crSizeNS, Qt::SizeVerCursor},
    {crSizeNWSE, Qt::SizeFDiagCursor}, {crSizeWE, Qt::SizeHorCursor},
    {crUpArrow, Qt::UpArrowCursor},    {crHourGlass, Qt::WaitCursor},
    {crDrag, Qt::DragMoveCursor},      {crNoDrop, Qt::ForbiddenCursor},
    {crHSplit, Qt::SplitHCursor},      {crVSplit, Qt::SplitVCursor},
    {crMultiDrag, Qt::DragCopyCursor}, {crSQLWait, Qt::WaitCursor},
    {crNo, Qt::ForbiddenCursor},       {crAppStart, Qt::BusyCursor},
    {crHelp, Qt::WhatsThisCursor},     {crHandPoint, Qt::PointingHandCursor},
    {crSizeAll, Qt::SizeAllCursor},
};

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

// The two special values are tested first because neither has the system bit set. Without these
// tests clNone, 0x1FFFFFFF, would come out as white and clDefault, 0x20000000, as black. Callers
// tell clDefault from a real colour by isValid.
QColor ColorToQColor(TColor color, QPalette::ColorRole role) {
    if (color == clDefault) return {};
    if (color == clNone) return QColor(Qt::transparent);
    if (color & kSystemColor) {
        // The low 16 bits are the index: clBtnFace is 0x8000000F and gives 15, the entry for
        // Button and Window.
        const unsigned index = static_cast<unsigned>(color) & 0xFFFFu;
        // The table ends at index 30, and the unused entry 25 holds NoRole. Both cases give black,
        // so the lookup below needs no further range check.
        if (index >= std::size(kSystemRoles) || kSystemRoles[index].Role == QPalette::NoRole)
            return QColor(Qt::black);
        const TSystemRole& entry = kSystemRoles[index];
        const QPalette palette = QApplication::palette();
        // Entries without a second role store NoRole there, which is also the default argument, so
        // NoRole must not count as a match. For clBtnFace, asking for Window gives the Window
        // colour, while asking for Base or for nothing gives the Button colour.
        const bool second = role != QPalette::NoRole && role == entry.AlsoRole;
        return palette.color(entry.Group, second ? entry.AlsoRole : entry.Role);
    }
    // Red is in the lowest byte, the reverse of the usual RRGGBB. clSkyBlue, 0xF0CAA6, becomes red
    // 166, green 202, blue 240.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// The order decides for editable combo boxes, which satisfy both tests: they are painted as text
// areas, in Base.
QPalette::ColorRole BackgroundRoleOf(const QWidget& widget) {
    if (IsTextArea(widget)) return QPalette::Base;
    if (IsButtonFace(widget)) return QPalette::Button;
    return widget.backgroundRole();
}

// The role is found first, since it is needed twice: to choose between the two meanings of a
// system colour and to know which palette entry to replace. On a plain panel clBtnFace thus takes
// the palette's Window colour. The colour is stored as a fixed value for all colour groups, so a
// system colour has to be applied again to follow a later change of the application palette.
void ApplyBackgroundColor(QWidget& widget, TColor color) {
    const QPalette::ColorRole role = BackgroundRoleOf(widget);
    const QColor shown = ColorToQColor(color, role);
    if (!shown.isValid()) return;
    QPalette palette = widget.palette();
    palette.setColor(role, shown);
    widget.setPalette(palette);
    // Plain widgets inside a window paint no background of their own.
    if (role == QPalette::Window && !widget.isWindow()) widget.setAutoFillBackground(true);
}

// Three roles are set because widgets differ in the one they draw text with: labels use
// WindowText, edits Text and push buttons ButtonText. The colour is looked up anew for each role.
// With clWindowText, the Text role gets the palette's Text colour, while WindowText and ButtonText
// both get its WindowText colour.
void ApplyTextColor(QWidget& widget, TColor color) {
    if (!ColorToQColor(color).isValid()) return;
    QPalette palette = widget.palette();
    // Disabled widgets keep the palette's grey text.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            palette.setColor(group, role, ColorToQColor(color, role));
    widget.setPalette(palette);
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

// The empty result keeps "no shape of its own" apart from an explicit arrow: crArrow gives
// ArrowCursor, crDefault gives nothing. crSize needs no entry, because its value finds the one for
// crSizeAll.
std::optional<Qt::CursorShape> CursorShapeOf(TCursor cursor) {
    for (const auto& [value, shape] : kCursorShapes)
        if (value == cursor) return shape;
    return std::nullopt;
}
