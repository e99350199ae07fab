/*
 * Draws panels, bevels and group frames from one-pixel lines, and runs radio groups made of native
 * radio buttons. A TRadioGroup owns one TGroupButton for each item and rebuilds them all when its
 * items or columns change; itemIndex_ is the group's record of the choice. Clicks, arrow keys and
 * accelerators on a button end in the group's ChooseItem, which sets that index, checks the
 * buttons to match and raises OnClick. While the group loads, items, columns and index are only
 * stored, and Loaded builds the buttons.
 */
#include "ExtCtrls.h"

#include <algorithm>

#include "ComponentClasses.h"
#include "NativeApplication.h"
#include "PropHelpers.h"

namespace {

// The names here and in the two tables below follow the order of their enums in the header; a new
// enumerator needs its name at the same position.
const TTypeData& BevelCutType() {
    static const TTypeData type{"TBevelCut", {"bvNone", "bvLowered", "bvRaised", "bvSpace"}};
    return type;
}

const TTypeData& BevelShapeType() {
    static const TTypeData type{"TBevelShape",
                                {"bsBox", "bsFrame", "bsTopLine", "bsBottomLine", "bsLeftLine",
                                 "bsRightLine", "bsSpacer"}};
    return type;
}

const TTypeData& BevelStyleType() {
    static const TTypeData type{"TBevelStyle", {"bsLowered", "bsRaised"}};
    return type;
}

// A one-pixel outline: top and left side in TopLeft, bottom and right side in BottomRight.
void Outline(INativePainter& painter, const TRect& r, TColor topLeft, TColor bottomRight) {
    if (r.Width <= 0 || r.Height <= 0) return;
    painter.FillRect({r.Left, r.Top, r.Width, 1}, topLeft);
    painter.FillRect({r.Left, r.Top, 1, r.Height}, topLeft);
    // Drawn after the top and left sides, so the top right and bottom left corners end up in the
    // bottomRight colour.
    painter.FillRect({r.Left, r.Bottom() - 1, r.Width, 1}, bottomRight);
    painter.FillRect({r.Right() - 1, r.Top, 1, r.Height}, bottomRight);
}

// Sizes stop at zero: a rectangle 3 wide inset by 2 gets width 0, not -1, and Outline then draws
// nothing.
TRect Inset(const TRect& r, int32_t by) {
    return {r.Left + by, r.Top + by, std::max(r.Width - 2 * by, 0), std::max(r.Height - 2 * by, 0)};
}

// One bevel ring of a panel: raised with the highlight on top and left, lowered the other way.
void PanelBevel(INativePainter& painter, const TRect& r, TBevelCut cut) {
    // bvNone and bvSpace draw nothing, yet bvSpace still takes up its pixel in AlignRect and
    // Paint, which test only for bvNone.
    if (cut == bvLowered) Outline(painter, r, clBtnShadow, clBtnHighlight);
    else if (cut == bvRaised) Outline(painter, r, clBtnHighlight, clBtnShadow);
}

}  // namespace

// Measures a fixed sample with a tall letter and a descending one, so the height does not depend
// on the caption and an empty caption gives the same layout.
int32_t CaptionHeight(const TControl& control) {
    return NativeApp().MeasureText(control.ShownFont().Look(), "Ag", 0).Height;
}

void PaintGroupFrame(INativePainter& painter, const TControl& group, const std::string& caption) {
    const int32_t text = CaptionHeight(group);
    // The line runs through the middle of the caption: with text 13 high the frame starts at 6 and
    // is 6 shorter than the control.
    const TRect frame{0, text / 2, group.Width(), std::max(group.Height() - text / 2, 0)};
    // The highlight outline lies one pixel right and down and is drawn first; the shadow outline
    // then covers it where they cross, which gives the etched look. Both are one pixel smaller
    // than the frame so that the shifted one still fits.
    Outline(painter, {frame.Left + 1, frame.Top + 1, frame.Width - 1, frame.Height - 1},
            clBtnHighlight, clBtnHighlight);
    Outline(painter, {frame.Left, frame.Top, frame.Width - 1, frame.Height - 1}, clBtnShadow,
            clBtnShadow);
    // Comes last so that the caption lies over the line, with a space on either side to part it
    // from the frame.
    if (!caption.empty())
        painter.DrawText(group.Scaled(8), 0, " " + caption + " ", group.ShownFont().Look(),
                         group.Enabled() ? group.ShownFont().Color : clGrayText, group.ShownColor());
}

// TPanel

TPanel::TPanel(TComponent* owner) : TControl(owner, TNativeKind::Pane) {}

std::string TPanel::Caption() const { return caption_; }

void TPanel::SetCaption(const std::string& value) {
    caption_ = value;
    // The panel draws its caption itself in Paint, so a new text shows only after a repaint.
    Native()->Repaint();
}

void TPanel::SetBorderWidth(int32_t value) {
    borderWidth_ = value < 0 ? 0 : value;
    // While loading, the width is only stored, as the controls to be aligned may not all be there
    // yet.
    if (!InState(csLoading)) Realign();
}

void TPanel::ChangeScale(const TScreenScale& scale) {
    // Scaled before the base runs, so that any layout done there already uses the new width.
    borderWidth_ = scale.Length(borderWidth_);
    TControl::ChangeScale(scale);
}

TRect TPanel::AlignRect() const {
    // Each comparison adds 0 or 1. With a border width of 4 and the initial bevels (outer raised,
    // inner none) the inset is 5, so a client area 200 wide leaves 190.
    return Inset(TControl::AlignRect(),
                 borderWidth_ + (BevelOuter != bvNone) + (BevelInner != bvNone));
}

void TPanel::Paint(INativePainter& painter) {
    const TRect all{0, 0, Width(), Height()};
    PanelBevel(painter, all, BevelOuter);
    // The inner ring lies inside the border width, not next to the outer ring; this must agree
    // with AlignRect, or aligned controls would cover the ring.
    PanelBevel(painter, Inset(all, (BevelOuter != bvNone) + borderWidth_), BevelInner);
    if (caption_.empty()) return;
    const TFontLook font = ShownFont().Look();
    const TSize size = NativeApp().MeasureText(font, caption_, 0);
    // Centred both ways; a caption wider than the panel gets a negative left position and is cut
    // equally on both sides.
    painter.DrawText((Width() - size.Width) / 2, (Height() - size.Height) / 2, caption_, font,
                     ShownFont().Color, clNone);
}

ORB_DEFINE_COMPONENT(TPanel, &TControl::StaticClassInfo()) {
    c.String("Caption", &TPanel::Caption, &TPanel::SetCaption);
    c.Enum("BevelOuter", &TPanel::BevelOuter, BevelCutType());
    c.Enum("BevelInner", &TPanel::BevelInner, BevelCutType());
    IntegerProperty(c, "BorderWidth", &TPanel::BorderWidth, &TPanel::SetBorderWidth);
    c.Default(0);
}

// TBevel

TBevel::TBevel(TComponent* owner) : TControl(owner, TNativeKind::Pane) {}

void TBevel::Loaded() {
    TControl::Loaded();
    // Shape and Style are plain fields that repaint nothing when set, so the loaded values are
    // made visible here.
    Native()->Repaint();
}

// A bevel's shape on its own edges: the shadow colour on the sunken side (top and left of a
// lowered bevel), the highlight colour on the other.
void TBevel::Paint(INativePainter& painter) {
    if (Shape == bsSpacer) return;
    const bool lowered = Style == bsLowered;
    const TColor first = lowered ? clBtnShadow : clBtnHighlight;
    const TColor second = lowered ? clBtnHighlight : clBtnShadow;
    const int32_t w = Width(), h = Height();
    switch (Shape) {
        case bsTopLine:
            painter.FillRect({0, 0, w, 1}, first);
            painter.FillRect({0, 1, w, 1}, second);
            break;
        case bsBottomLine:
            // The two-pixel line ends at the edge: with a height of 10 it fills rows 8 and 9.
            painter.FillRect({0, h - 2, w, 1}, first);
            painter.FillRect({0, h - 1, w, 1}, second);
            break;
        case bsLeftLine:
            painter.FillRect({0, 0, 1, h}, first);
            painter.FillRect({1, 0, 1, h}, second);
            break;
        case bsRightLine:
            painter.FillRect({w - 2, 0, 1, h}, first);
            painter.FillRect({w - 1, 0, 1, h}, second);
            break;
        case bsBox: Outline(painter, {0, 0, w, h}, first, second); break;
        case bsFrame:
            // A groove (ridge when raised): two outlines, the second one pixel further in.
            Outline(painter, {1, 1, w - 1, h - 1}, second, second);
            // Drawn second so that the first colour wins where the two outlines cross.
            Outline(painter, {0, 0, w - 1, h - 1}, first, first);
            break;
        case bsSpacer: break;
    }
}

ORB_DEFINE_COMPONENT(TBevel, &TControl::StaticClassInfo()) {
    c.Enum("Shape", &TBevel::Shape, BevelShapeType());
    c.Enum("Style", &TBevel::Style, BevelStyleType());
}

// TGroupButton

TGroupButton::TGroupButton(TComponent* owner) : TControl(owner, TNativeKind::RadioButton) {}

std::string TGroupButton::Caption() const { return caption_; }

void TGroupButton::SetCaption(const std::string& value) {
    caption_ = value;
    Native()->SetText(value);
    TextsChanged();
}

// The checked state is kept by the native button alone. Setting it here leaves the group's
// ItemIndex as it was; the group's SetItemIndex changes both.
bool TGroupButton::Checked() const { return Native()->Checked(); }
void TGroupButton::SetChecked(bool value) { Native()->SetChecked(value); }
// Null when the owner is not a radio group, so callers test it first.
TRadioGroup* TGroupButton::Group() const { return dynamic_cast<TRadioGroup*>(Owner()); }

static int IndexIn(const TRadioGroup& group, const TGroupButton& button) {
    for (int i = 0; i < group.ButtonCount(); ++i)
        if (&group.Buttons(i) == &button) return i;
    return -1;
}

// Tab stops at the chosen item, or at the first one that can take the focus while none is.
bool TGroupButton::IsTabStop() const {
    TRadioGroup* group = Group();
    // A group offers one tab stop at a time, and none when its own TabStop is off; a button
    // without a group goes by its own setting.
    if (!group) return TabStop();
    if (!group->TabStop()) return false;
    if (group->ItemIndex() >= 0) return group->ItemIndex() == IndexIn(*group, *this);
    for (int i = 0; i < group->ButtonCount(); ++i)
        if (group->Buttons(i).CanFocus()) return &group->Buttons(i) == this;
    return false;
}

void TGroupButton::ChooseNeighbour(bool forward) {
    TRadioGroup* group = Group();
    if (!group) return;
    const int count = group->ButtonCount();
    int index = IndexIn(*group, *this);
    if (group->ItemIndex() >= 0) {
        for (int step = 0; step < count; ++step) {
            // Wraps round at both ends; count is added because % keeps the sign in C++. With 3
            // buttons, going back from 0 gives (-1 + 3) % 3 = 2. Buttons that cannot take the
            // focus are passed over, and count steps at most lead back to the start.
            index = ((forward ? index + 1 : index - 1) % count + count) % count;
            if (group->Buttons(index).CanFocus()) break;
        }
    }
    // The focus moves first, so OnClick, raised by ChooseItem, is called after the focus request.
    group->Buttons(index).SetFocus();
    group->ChooseItem(index);
}

void TGroupButton::Accelerated() {
    if (TRadioGroup* group = Group()) {
        SetFocus();
        group->ChooseItem(IndexIn(*group, *this));
    }
}

void TGroupButton::NativeClicked() {
    // The group unchecks the other buttons itself. ChooseItem does not compare with the old
    // choice, so a click on the chosen item raises OnClick again.
    if (TRadioGroup* group = Group()) group->ChooseItem(IndexIn(*group, *this));
}

ORB_DEFINE_COMPONENT(TGroupButton, &TControl::StaticClassInfo()) {
    c.String("Caption", &TGroupButton::Caption, &TGroupButton::SetCaption);
    BooleanProperty(c, "Checked", &TGroupButton::Checked, &TGroupButton::SetChecked);
}

// TRadioGroup

TRadioGroup::TRadioGroup(TComponent* owner) : TControl(owner, TNativeKind::Pane) {}

// Destroys the buttons while this is still a TRadioGroup; once this destructor has ended, the
// dynamic_cast in TGroupButton::Group would no longer find one.
TRadioGroup::~TRadioGroup() { DestroyComponents(); }

void TRadioGroup::SetCaption(const std::string& value) {
    caption_ = value;
    Native()->Repaint();
    TextsChanged();
}

void TRadioGroup::SetItems(const TStringList& items) {
    items_.Assign(items);
    ItemsChanged();
}

void TRadioGroup::ItemsChanged() {
    if (!InState(csLoading)) Rebuild();
}

void TRadioGroup::SetItemIndex(int32_t value) {
    if (InState(csLoading)) {
        // Stored unchecked, because the items may not have been read yet; the Rebuild in Loaded
        // passes the value through here again.
        itemIndex_ = value;
        return;
    }
    // An index outside the items means no choice: 5 with three items becomes -1 and unchecks every
    // button.
    itemIndex_ = value >= 0 && value < items_.Count() ? value : -1;
    // The buttons do not match the items, as when the list was changed in place and ItemsChanged
    // has not been called; Rebuild sets the checks once they do.
    if (ComponentCount() != items_.Count()) return;
    for (int i = 0; i < ComponentCount(); ++i) Buttons(i).SetChecked(i == itemIndex_);
}

void TRadioGroup::ChooseItem(int index) {
    SetItemIndex(index);
    if (OnClick) OnClick(this);
}

// Alt with the caption's letter goes to the chosen item, or the first.
void TRadioGroup::Accelerated() {
    const int index = itemIndex_ >= 0 ? itemIndex_ : 0;
    // Moves only the focus; unlike the button's own accelerator it does not call ChooseItem.
    if (index < ButtonCount() && Buttons(index).CanFocus()) Buttons(index).SetFocus();
}

void TRadioGroup::SetColumns(int32_t value) {
    // At least 1, since ArrangeInside divides by it.
    columns_ = value < 1 ? 1 : value;
    ItemsChanged();
}

TGroupButton& TRadioGroup::Buttons(int index) const {
    // Casting to a reference throws std::bad_cast for a component of another class, so the group
    // must own nothing but its buttons; their place among the components is their item index.
    return dynamic_cast<TGroupButton&>(*Components(index));
}

void TRadioGroup::Rebuild() {
    // References to the old buttons end here, even for items that stay the same.
    DestroyComponents();
    for (int i = 0; i < items_.Count(); ++i) {
        TGroupButton& button = CreateComponent<TGroupButton>(*this);
        button.SetParentComponent(this);
        button.SetCaption(items_[i]);
        button.ApplyFont();
    }
    ArrangeInside();
    // Last, as it needs the complete set of buttons. It also checks the kept index against the new
    // items: 4 becomes -1 when only three are left. No OnClick is raised.
    SetItemIndex(itemIndex_);
}

// The items in columns below the caption, each column filled from the top, every item of the
// same height: what the frame leaves below the caption, shared out.
void TRadioGroup::ArrangeInside() {
    const int count = ButtonCount();
    // Without items perColumn would be 0, and the divisions below would fail.
    if (!count) return;
    // Rounded up: 7 items in 3 columns give 3 to a column, filled as 3, 3 and 1.
    const int perColumn = (count + columns_ - 1) / columns_;
    const int text = CaptionHeight(*this);
    const int columnWidth = std::max((Width() - Scaled(10)) / columns_, 0);
    const int space = std::max(Height() - text - Scaled(5), 0);
    const int rowHeight = space / perColumn;
    // Half of the rows' rounding remainder goes above them. Unscaled, with height 101, text 13 and
    // 3 rows: space is 83, rowHeight 27, the remainder 2, so top is 15 and the rows start at 15,
    // 42 and 69.
    const int top = text + Scaled(1) + (space % perColumn) / 2;
    for (int i = 0; i < count; ++i)
        Buttons(i).SetBounds((i / perColumn) * columnWidth + Scaled(8), (i % perColumn) * rowHeight + top,
                             columnWidth, rowHeight);
}

void TRadioGroup::Paint(INativePainter& painter) { PaintGroupFrame(painter, *this, caption_); }

void TRadioGroup::Loaded() {
    TControl::Loaded();
    // Builds the buttons once from all the loaded values, as ItemsChanged held back during
    // loading.
    Rebuild();
}

ORB_DEFINE_COMPONENT(TRadioGroup, &TControl::StaticClassInfo()) {
    c.String("Caption", &TRadioGroup::Caption, &TRadioGroup::SetCaption);
    IntegerProperty(c, "Columns", &TRadioGroup::Columns, &TRadioGroup::SetColumns);
    c.Strings("Items", &TRadioGroup::Items, &TRadioGroup::SetItems);
    IntegerProperty(c, "ItemIndex", &TRadioGroup::ItemIndex, &TRadioGroup::SetItemIndex);
    c.Event("OnClick", &TRadioGroup::OnClick);
}
