#include "DeferredNative.h"

#include <algorithm>

#include "CrLfLines.h"

TDeferredNative::TDeferredNative(INativeApplication& application, TNativeKind kind,
                                 INativeEvents& events)
    : application_(application), kind_(kind), events_(events),
      visible_(kind != TNativeKind::Window) {}

TDeferredNative::~TDeferredNative() {
    if (parent_) std::erase(parent_->enclosed_, this);
    for (TDeferredNative* enclosed : enclosed_) enclosed->parent_ = nullptr;
    if (labelFor_) std::erase(labelFor_->labelledBy_, this);
    for (TDeferredNative* label : labelledBy_) label->labelFor_ = nullptr;
}

const INativeWidget& TDeferredNative::Made() const { return Make(); }

INativeWidget& TDeferredNative::Make() const {
    auto* self = const_cast<TDeferredNative*>(this);
    if (!made_ && parent_) parent_->Make();
    // An open parent makes its visible controls as it is made, this one among them.
    if (!made_) self->MakeHere();
    return *made_;
}

void TDeferredNative::MakeHere() {
    made_ = application_.Create(kind_, events_);
    Give(false);
    if (parent_ && parent_->made_) made_->SetParent(parent_->made_.get());
    if (bounds_) made_->SetBounds(*bounds_);
    if (Open()) MakeEnclosed();
    // What a screen reader is told comes once the enclosed controls are there, as when the
    // window names its controls after they are all made (a named group's box stands before
    // its items).
    Give(true);
    if (visibleSet_) made_->SetVisible(visible_);
    ApplyLabels();
}

void TDeferredNative::Give(bool accessible) {
    std::vector<size_t> order;
    for (size_t setting = 0; setting < sCount; ++setting) {
        const bool isAccessible = setting == sAccessibleRole || setting == sAccessibleText;
        if (kept_[setting] && isAccessible == accessible) order.push_back(setting);
    }
    std::sort(order.begin(), order.end(),
              [this](size_t a, size_t b) { return keptOrder_[a] < keptOrder_[b]; });
    for (size_t setting : order) {
        TApply apply = std::move(kept_[setting]);
        kept_[setting] = nullptr;
        apply(*made_);
    }
}

void TDeferredNative::MakeEnclosed() {
    for (size_t index = 0; index < enclosed_.size(); ++index) {
        TDeferredNative* enclosed = enclosed_[index];
        if (!enclosed->made_ && enclosed->visible_) enclosed->MakeHere();
    }
}

void TDeferredNative::ApplyLabels() {
    if (labelFor_ && labelFor_->made_) made_->SetLabelFor(*labelFor_->made_);
    for (TDeferredNative* label : labelledBy_)
        if (label->made_) label->made_->SetLabelFor(*made_);
}

void TDeferredNative::Keep(TSetting setting, TApply apply) {
    if (made_) {
        apply(*made_);
        return;
    }
    kept_[setting] = std::move(apply);
    keptOrder_[setting] = ++lastOrder_;
}

void TDeferredNative::SetParent(INativeWidget* parent) {
    auto* deferred = dynamic_cast<TDeferredNative*>(parent);
    if (deferred != parent_) {
        if (parent_) std::erase(parent_->enclosed_, this);
        parent_ = deferred;
        if (parent_) parent_->enclosed_.push_back(this);
    }
    if (made_) {
        made_->SetParent(parent_ ? &parent_->Make() : nullptr);
        return;
    }
    if (parent_ && parent_->Open() && visible_) MakeHere();
}

void TDeferredNative::SetBounds(const TRect& bounds) {
    bounds_ = bounds;
    if (made_) made_->SetBounds(bounds);
}

void TDeferredNative::SetVisible(bool visible) {
    visible_ = visible;
    visibleSet_ = true;
    if (!made_) {
        // A window is to be seen once it is shown, a control once it is in an open parent.
        if (visible && (parent_ ? parent_->Open() : kind_ == TNativeKind::Window)) MakeHere();
        return;
    }
    if (visible) MakeEnclosed();
    made_->SetVisible(visible);
}

void TDeferredNative::SetEnabled(bool enabled) {
    Keep(sEnabled, [enabled](INativeWidget& made) { made.SetEnabled(enabled); });
}

void TDeferredNative::SetText(const std::string& text) {
    if (made_) {
        made_->SetText(text);
        return;
    }
    text_ = text;
    Keep(sText, [this](INativeWidget& made) { made.SetText(text_); });
}

std::string TDeferredNative::Text() const {
    if (!made_ && kind_ == TNativeKind::Memo) return WithCrLf(text_);
    // One line that no length limit cuts reads back as it was given.
    if (!made_ && kind_ == TNativeKind::Edit && !kept_[sMaxLength] &&
        text_.find_first_of("\r\n") == std::string::npos)
        return text_;
    return Make().Text();
}

bool TDeferredNative::IsList() const {
    return kind_ == TNativeKind::ComboBox || kind_ == TNativeKind::DropDownList;
}

int32_t TDeferredNative::ItemIndex() const {
    if (!made_ && !kept_[sText]) return IsList() ? itemIndex_ : -1;
    return Make().ItemIndex();
}

void TDeferredNative::SetItems(const std::vector<std::string>& items) {
    if (!made_) {
        itemCount_ = static_cast<int32_t>(items.size());
        if (itemIndex_ >= itemCount_) itemIndex_ = -1;
    }
    Keep(sItems, [items](INativeWidget& made) { made.SetItems(items); });
}

void TDeferredNative::SetItemIndex(int32_t index) {
    if (!made_) itemIndex_ = index >= 0 && index < itemCount_ ? index : -1;
    Keep(sItemIndex, [index](INativeWidget& made) { made.SetItemIndex(index); });
}

void TDeferredNative::SetChecked(bool checked) {
    Keep(sChecked, [checked](INativeWidget& made) { made.SetChecked(checked); });
}

void TDeferredNative::SetReadOnly(bool readOnly) {
    Keep(sReadOnly, [readOnly](INativeWidget& made) { made.SetReadOnly(readOnly); });
}

void TDeferredNative::SetWordWrap(bool wrap) {
    Keep(sWordWrap, [wrap](INativeWidget& made) { made.SetWordWrap(wrap); });
}

void TDeferredNative::SetMaxLength(int32_t length) {
    Keep(sMaxLength, [length](INativeWidget& made) { made.SetMaxLength(length); });
}

void TDeferredNative::SetScrollBars(bool horizontal, bool vertical) {
    Keep(sScrollBars, [horizontal, vertical](INativeWidget& made) {
        made.SetScrollBars(horizontal, vertical);
    });
}

void TDeferredNative::SetDefault(bool isDefault) {
    Keep(sDefault, [isDefault](INativeWidget& made) { made.SetDefault(isDefault); });
}

void TDeferredNative::SetFont(const TFontLook& font) {
    Keep(sFont, [font](INativeWidget& made) { made.SetFont(font); });
}

void TDeferredNative::SetColors(TColor background, TColor text) {
    Keep(sColors, [background, text](INativeWidget& made) { made.SetColors(background, text); });
}

void TDeferredNative::SetCursor(int32_t cursor) {
    Keep(sCursor, [cursor](INativeWidget& made) { made.SetCursor(cursor); });
}

void TDeferredNative::SetHint(const std::string& hint, bool show) {
    Keep(sHint, [hint, show](INativeWidget& made) { made.SetHint(hint, show); });
}

void TDeferredNative::SetFocusable(bool focusable) {
    Keep(sFocusable, [focusable](INativeWidget& made) { made.SetFocusable(focusable); });
}

void TDeferredNative::SetWindowStyle(bool fixed, bool dialog, bool frameless, bool toolWindow) {
    Keep(sWindowStyle, [=](INativeWidget& made) {
        made.SetWindowStyle(fixed, dialog, frameless, toolWindow);
    });
}

void TDeferredNative::SetSizeLimits(const TSize& minimum, const TSize& maximum) {
    Keep(sSizeLimits, [minimum, maximum](INativeWidget& made) {
        made.SetSizeLimits(minimum, maximum);
    });
}

void TDeferredNative::Repaint() {
    if (made_) made_->Repaint();
}

void TDeferredNative::SetAccessibleText(const std::string& name, const std::string& description) {
    Keep(sAccessibleText, [name, description](INativeWidget& made) {
        made.SetAccessibleText(name, description);
    });
}

void TDeferredNative::SetAccessibleRole(TNativeRole role) {
    Keep(sAccessibleRole, [role](INativeWidget& made) { made.SetAccessibleRole(role); });
}

void TDeferredNative::SetLabelFor(INativeWidget& control) {
    auto* named = dynamic_cast<TDeferredNative*>(&control);
    if (!named) return;
    if (labelFor_ != named) {
        if (labelFor_) std::erase(labelFor_->labelledBy_, this);
        labelFor_ = named;
        named->labelledBy_.push_back(this);
    }
    if (made_ && named->made_) made_->SetLabelFor(*named->made_);
}

void TDeferredNative::Close() {
    if (kind_ == TNativeKind::Window) visible_ = false;
    if (made_) made_->Close();
}
