/*
 * Builds a group of check boxes from a list of texts, with the checked states packed into one
 * integer, and a label that opens a target when clicked. The group recreates its boxes when the
 * whole list is replaced; value_ outlives them and is shown on the new ones. A user's click goes
 * from the box to value_ and on to OnChange, while a change by the program goes from value_ to the
 * boxes.
 */
#include "LMDControls.h"

#include <algorithm>

#include "ComponentClasses.h"
#include "ExtCtrls.h"
#include "NativeApplication.h"
#include "PropHelpers.h"
#include "ShellOpen.h"

namespace {

// The names stand in the order of TLMDJumpMode's values.
const TTypeData& JumpModeType() {
    static const TTypeData type{"TLMDJumpMode", {"jmNone", "jmInternet", "jmFile", "jmMail"}};
    return type;
}

// The room between two items beyond a box's own height.
constexpr int32_t kItemSpacing = 4;

}  // namespace

// TLMDCheckGroup

TLMDCheckGroup::TLMDCheckGroup(TComponent* owner) : TControl(owner, TNativeKind::Pane) {}

void TLMDCheckGroup::SetCaption(const std::string& value) {
    caption_ = value;
    // The group paints the caption itself, so a new text needs a repaint.
    Native()->Repaint();
    TextsChanged();
}

void TLMDCheckGroup::SetItems(const TStringList& items) {
    items_.Assign(items);
    ItemsChanged();
}

void TLMDCheckGroup::SetItem(int index, const std::string& text) {
    items_.SetStrings(index, text);
    // ItemCount counts boxes, not texts, so before the boxes are made only the text is stored.
    if (index < ItemCount()) boxes_[static_cast<size_t>(index)]->SetCaption(text);
}

// While loading only the texts are kept: Loaded makes the boxes once.
void TLMDCheckGroup::ItemsChanged() {
    if (InState(csLoading)) return;
    DestroyComponents();
    // The pointers are dropped together with the boxes, so that nothing below can reach a
    // destroyed one.
    boxes_.clear();
    for (int i = 0; i < items_.Count(); ++i) {
        TCheckBox& box = CreateComponent<TCheckBox>(*this);
        box.SetParentComponent(this);
        box.TabOrder = i;
        box.SetCaption(items_[i]);
        box.ApplyFont();
        box.OnClick = [this, i](TObject*) {
            const bool checked = boxes_[static_cast<size_t>(i)]->Checked();
            // The item's index is its bit: with items 0 and 2 checked the value is 5, and
            // unchecking item 2 gives 5 & ~4 = 1.
            value_ = checked ? value_ | (1 << i) : value_ & ~(1 << i);
            if (OnChange) OnChange(this, i);
        };
        boxes_.push_back(&box);
    }
    ArrangeInside();
    // Brings back the states held in value_, including a value set before the boxes existed.
    ShowValue();
}

void TLMDCheckGroup::ChangeScale(const TScreenScale& scale) {
    // ItemOffset is kept in scaled pixels, which is why ArrangeInside adds it without calling
    // Scaled.
    ItemOffset = scale.Length(ItemOffset);
    TControl::ChangeScale(scale);
}

// The items one below the other from ItemOffset under the caption, each as high as its box.
void TLMDCheckGroup::ArrangeInside() {
    int32_t top = CaptionHeight(*this) + ItemOffset;
    for (TCheckBox* box : boxes_) {
        const TSize size = NativeApp().MeasureCheck(box->ShownFont().Look(), box->Caption());
        box->SetBounds(Scaled(8), top, std::max(Width() - Scaled(16), 0), size.Height);
        // Unscaled, with a first top of 20 and boxes 17 high, the second box starts at 20 + 17 + 4
        // = 41.
        top += size.Height + Scaled(kItemSpacing);
    }
}

void TLMDCheckGroup::Paint(INativePainter& painter) { PaintGroupFrame(painter, *this, caption_); }

void TLMDCheckGroup::Accelerated() {
    // Only the first box is tried; an empty group leaves the focus where it is.
    if (!boxes_.empty() && boxes_.front()->CanFocus()) boxes_.front()->SetFocus();
}

void TLMDCheckGroup::ShowValue() {
    // Bits beyond the last box stay in value_ unshown.
    for (size_t i = 0; i < boxes_.size(); ++i) boxes_[i]->SetChecked((value_ >> i) & 1);
}

void TLMDCheckGroup::SetValue(int32_t value) {
    value_ = value;
    ShowValue();
}

bool TLMDCheckGroup::IsChecked(int index) const { return (value_ >> index) & 1; }

void TLMDCheckGroup::SetChecked(int index, bool checked) {
    SetValue(checked ? value_ | (1 << index) : value_ & ~(1 << index));
}

// An index without a box, negative ones included, makes at() throw std::out_of_range.
TCheckBox& TLMDCheckGroup::ItemBox(int index) const { return *boxes_.at(static_cast<size_t>(index)); }

void TLMDCheckGroup::Loaded() {
    // The base call comes first, as ItemsChanged returns early while csLoading is set.
    TControl::Loaded();
    ItemsChanged();
}

ORB_DEFINE_COMPONENT(TLMDCheckGroup, &TControl::StaticClassInfo()) {
    c.String("Caption", &TLMDCheckGroup::Caption, &TLMDCheckGroup::SetCaption);
    c.Integer("ItemOffset", &TLMDCheckGroup::ItemOffset);
    c.Strings("Items", &TLMDCheckGroup::Items, &TLMDCheckGroup::SetItems);
    IntegerProperty(c, "Value", &TLMDCheckGroup::Value, &TLMDCheckGroup::SetValue);
    c.Event("OnChange", &TLMDCheckGroup::OnChange);
}

// TLMDCheckBox

TLMDCheckBox::TLMDCheckBox(TComponent* owner) : TCheckBox(owner) {}

ORB_DEFINE_COMPONENT(TLMDCheckBox, &TCheckBox::StaticClassInfo()) {}

// TLMDSimpleLabel

TLMDSimpleLabel::TLMDSimpleLabel(TComponent* owner) : TLabel(owner) { SetCursor(crDefault); }

void TLMDSimpleLabel::Click() {
    if (JumpMode == jmInternet && !Jump.empty()) ShellOpenTarget(Jump);
}

ORB_DEFINE_COMPONENT(TLMDSimpleLabel, &TLabel::StaticClassInfo()) {
    c.String("Jump", &TLMDSimpleLabel::Jump);
    c.Enum("JumpMode", &TLMDSimpleLabel::JumpMode, JumpModeType());
}
