/*
 * Translates colours and cursors into Qt's terms and puts colours on widgets through their
 * palettes. ColorToQColor sorts out the special values, then looks system colours up in
 * kSystemRoles and the application palette, and takes the rest as plain RGB. The Apply functions
 * leave the widget alone when the result is invalid; otherwise they change a copy of its palette
 * and set it back. The colour is fixed at that moment, so after a change of the application
 * palette a system colour must be applied again to follow it.
 */
#include "QtGraphics.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>
#include <iterator>
#include <utility>

namespace {

// Where a system colour comes from: a role of the application palette, and a second role the
// same scheme entry also serves.
struct TSystemRole {
    // The state whose palette is read, whatever state the widget is in: grey text, for example,
    // comes from the Disabled group even for an enabled widget.
    QPalette::ColorGroup Group;
    QPalette::ColorRole Role;
    // NoRole here means that the entry has no second role.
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

bool IsTextArea(const QWidget& widget) {
    // A combo box is decided here alone: editable it is a text area, and as a drop-down list it is
    // left for IsButtonFace.
    if (auto* box = qobject_cast<const QComboBox*>(&widget)) return box->isEditable();
    return qobject_cast<const QLineEdit*>(&widget) ||
           qobject_cast<const QAbstractScrollArea*>(&widget) ||
           qobject_cast<const QAbstractSpinBox*>(&widget);
}

bool IsButtonFace(const QWidget& widget) {
    // Check boxes and radio buttons are QAbstractButtons too, so they must be ruled out before the
    // general test; they then get their own background role instead of Button.
    if (qobject_cast<const QCheckBox*>(&widget) || qobject_cast<const QRadioButton*>(&widget))
        return false;
    return qobject_cast<const QAbstractButton*>(&widget) || qobject_cast<const QComboBox*>(&widget);
}

// Several cursors share a shape (crNo and crNoDrop, crHourGlass and crSQLWait), so a shape cannot
// be turned back into its cursor.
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

QColor ColorToQColor(TColor color, QPalette::ColorRole role) {
    // clDefault and clNone are compared whole before the system flag is tested, so neither can be
    // taken for a table index or a plain colour.
    if (color == clDefault) return {};
    if (color == clNone) return QColor(Qt::transparent);
    if (color & kSystemColor) {
        const unsigned index = static_cast<unsigned>(color) & 0xFFFFu;
        // The size test must come first, as it guards the table access after it. An index past the
        // end, or the unused 25, gives black.
        if (index >= std::size(kSystemRoles) || kSystemRoles[index].Role == QPalette::NoRole)
            return QColor(Qt::black);
        const TSystemRole& entry = kSystemRoles[index];
        const QPalette palette = QApplication::palette();
        // Entry 15 (clBtnFace) asked for Window gives the palette's Window colour; asked for Base,
        // or for nothing, it gives Button. The NoRole test is needed because entries without a
        // second role hold NoRole there, which would match the default argument and read the
        // palette at NoRole.
        const bool second = role != QPalette::NoRole && role == entry.AlsoRole;
        return palette.color(entry.Group, second ? entry.AlsoRole : entry.Role);
    }
    // Red is in the low byte and blue in the third: 0x804020 becomes red 32, green 64, blue 128.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

QPalette::ColorRole BackgroundRoleOf(const QWidget& widget) {
    // An editable combo box passes both tests, so the text test has to come first for it to get
    // Base.
    if (IsTextArea(widget)) return QPalette::Base;
    if (IsButtonFace(widget)) return QPalette::Button;
    return widget.backgroundRole();
}

void ApplyBackgroundColor(QWidget& widget, TColor color, bool window) {
    const QPalette::ColorRole role = BackgroundRoleOf(widget);
    // The role goes along so that a system colour with two roles suits the widget: clBtnFace on a
    // plain panel takes the Window colour, on a push button the Button colour.
    const QColor shown = ColorToQColor(color, role);
    if (!shown.isValid()) return;
    QPalette palette = widget.palette();
    // Without a colour group this sets all three, so a disabled widget keeps the background too,
    // unlike the text colour in ApplyTextColor.
    palette.setColor(role, shown);
    widget.setPalette(palette);
    // Plain widgets inside a window paint no background of their own.
    if (role == QPalette::Window && !window) widget.setAutoFillBackground(true);
}

void ApplyTextColor(QWidget& widget, TColor color) {
    // Validity does not depend on the role, so one test does for all. The loop resolves the colour
    // again for each role: clWindowText takes the palette's Text colour for Text, and its
    // WindowText colour for both WindowText and ButtonText.
    if (!ColorToQColor(color).isValid()) return;
    QPalette palette = widget.palette();
    // Disabled widgets keep the palette's grey text.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            palette.setColor(group, role, ColorToQColor(color, role));
    widget.setPalette(palette);
}

std::optional<Qt::CursorShape> CursorShapeOf(TCursor cursor) {
    for (const auto& [value, shape] : kCursorShapes)
        if (value == cursor) return shape;
    return std::nullopt;
}
