#include "Control.h"

#include <algorithm>

#include "ComponentClasses.h"
#include "DeferredNative.h"
#include "Forms.h"
#include "NativeApplication.h"
#include "PropHelpers.h"

const TTypeData& AnchorKindTypeInfo() {
    // A local static is built on the first call, so other static tables may refer to it whatever
    // the order in which source files are initialised. The names follow the order of TAnchorKind.
    static const TTypeData type{"TAnchorKind", {"akLeft", "akTop", "akRight", "akBottom"}};
    return type;
}

const TTypeData& AnchorsTypeInfo() {
    // A set has no names of its own and points to its element type, whose values are bit
    // positions: the default anchors akLeft and akTop are 1 + 2 = 3.
    static const TTypeData type{"TAnchors", {}, false, &AnchorKindTypeInfo()};
    return type;
}

const TTypeData& AlignTypeInfo() {
    static const TTypeData type{"TAlign",
                                {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"}};
    return type;
}

const TTypeData& FontStylesTypeInfo() {
    // The order fixes the bits that ApplyFont tests: fsUnderline at index 2 is 1 << 2 = 4.
    static const TTypeData style{"TFontStyle", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}};
    static const TTypeData type{"TFontStyles", {}, false, &style};
    return type;
}

ORB_DEFINE_CLASS(TFont, &TPersistentClassInfo()) {
    // The defaults given for Charset and Color equal the initial values in TFont; Height, Name and
    // Style are registered without one.
    c.Integer("Charset", &TFont::Charset, DEFAULT_CHARSET, &CharsetTypeInfo());
    c.Integer("Color", &TFont::Color, clWindowText, &ColorTypeInfo());
    c.Integer("Height", &TFont::Height);
    c.String("Name", &TFont::Name);
    c.Set("Style", &TFont::Style, FontStylesTypeInfo());
}

TFontLook TFont::Look() const {
    return {Name, Height < 0 ? -Height : (Height ? Height : 11), Style};
}

namespace {

std::unique_ptr<INativeWidget> MakeNative(TNativeKind kind, INativeEvents& events) {
    INativeApplication& application = NativeApp();
    if (application.MakesObjectsWhenShown())
        return std::make_unique<TDeferredNative>(application, kind, events);
    return application.Create(kind, events);
}

bool IsTextArea(TNativeKind kind) {
    return kind == TNativeKind::Edit || kind == TNativeKind::Memo || kind == TNativeKind::ComboBox;
}

}  // namespace

TControl::TControl(TComponent* owner, TNativeKind kind)
    : TComponent(owner), kind_(kind), native_(MakeNative(kind, *this)) {
    constraints_->OnChange = [this] {
        ApplySizeLimits();
        SetBounds(Left(), Top(), Width(), Height());
    };
}

TControl::~TControl() {
    for (TControl* control : controls_) control->parent_ = nullptr;
    if (parent_) parent_->RemoveControl(*this);
}

TSize TControl::Constrained(int32_t width, int32_t height) const {
    return {constraints_->ConstrainWidth(std::max(width, 0)),
            constraints_->ConstrainHeight(std::max(height, 0))};
}

void TControl::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
    PlaceAt({left, top, width, height});
    if (InState(csLoading)) return;
    RecordAnchorRule();
    if (align_ != alNone) RealignParent();
}

void TControl::PlaceAt(const TRect& bounds) {
    const TSize size = Constrained(bounds.Width, bounds.Height);
    const bool resized = size.Width != bounds_.Width || size.Height != bounds_.Height;
    bounds_ = {bounds.Left, bounds.Top, size.Width, size.Height};
    ApplyBounds();
    if (!resized || InState(csLoading)) return;
    ArrangeInside();
    Realign();
}

// While the definition sets the bounds one by one, the native object waits for the last ones.
void TControl::ApplyBounds() {
    if (native_ && !InState(csLoading)) native_->SetBounds(bounds_);
}

TRect TControl::AlignRect() const {
    const TSize size = ClientSize();
    return {0, 0, size.Width, size.Height};
}

void TControl::SetAlign(TAlign value) {
    align_ = value;
    // Runs for alNone as well, since a control that leaves the alignment frees space its siblings
    // may take.
    if (!InState(csLoading)) RealignParent();
}

void TControl::Realign() { AlignControls(*this); }

void TControl::RealignParent() {
    if (parent_) parent_->Realign();
}

// Taken when loading completes, not while the definition sets the bounds one by one.
void TControl::RecordAnchorRule() {
    if (!parent_) return;
    anchorRule_ = {bounds_, parent_->ClientSize(), true};
}

void TControl::AddControl(TControl& control) {
    if (std::find(controls_.begin(), controls_.end(), &control) == controls_.end())
        controls_.push_back(&control);
}

void TControl::RemoveControl(TControl& control) {
    controls_.erase(std::remove(controls_.begin(), controls_.end(), &control), controls_.end());
}

void TControl::SetEnabled(bool value) {
    const bool leaving = !value && Focused();
    enabled_ = value;
    if (native_) native_->SetEnabled(value);
    if (leaving) FocusElsewhere();
}

void TControl::SetVisible(bool value) {
    const bool leaving = !value && Focused();
    visible_ = value;
    if (native_ && kind_ != TNativeKind::Window) native_->SetVisible(value);
    if (align_ != alNone && !InState(csLoading)) RealignParent();
    if (leaving) FocusElsewhere();
}

// The focus never stays on a control that can no longer take it: it goes on to the next stop.
void TControl::FocusElsewhere() {
    if (TCustomForm* form = Form(); form && form != this && form->Showing())
        form->SelectNext(this, true);
}

bool TControl::Showing() const { return visible_ && parent_ && parent_->Showing(); }

bool TControl::CanFocus() const {
    if (!Focusable() || !Showing()) return false;
    for (const TControl* control = this; control; control = control->parent_)
        if (!control->enabled_) return false;
    return true;
}

bool TControl::Focusable() const {
    switch (kind_) {
        case TNativeKind::Edit:
        case TNativeKind::Memo:
        case TNativeKind::ComboBox:
        case TNativeKind::DropDownList:
        case TNativeKind::CheckBox:
        case TNativeKind::RadioButton:
        case TNativeKind::Button: return true;
        default: return false;
    }
}

void TControl::SetHint(const std::string& value) {
    hint_ = value;
    if (native_) native_->SetHint(hint_, ShowHint());
    TextsChanged();
}

void TControl::TextsChanged() {
    if (InState(csLoading)) return;
    if (TCustomForm* form = Form(); form && form->Showing()) form->NameControls();
}

void TControl::ApplyHints() {
    if (native_) native_->SetHint(hint_, ShowHint());
    for (TControl* control : controls_)
        if (control->parentShowHint_) control->ApplyHints();
}

const TFont& TControl::ShownFont() const {
    if (ParentFont && parent_) return parent_->ShownFont();
    return *font_;
}

void TControl::ShowFont(const TFontLook& font) {
    if (!native_ || shownFont_ == font) return;
    shownFont_ = font;
    native_->SetFont(font);
}

void TControl::ApplyFont() {
    ShowFont(ShownFont().Look());
    ApplyColors();
    if (!InState(csLoading)) FontChanged();
    for (TControl* control : controls_)
        if (control->ParentFont) control->ApplyFont();
}

TCustomForm* TControl::Form() const {
    const TControl* control = this;
    while (control->parent_) control = control->parent_;
    return dynamic_cast<TCustomForm*>(const_cast<TControl*>(control));
}

bool TControl::ShowHint() const {
    if (parentShowHint_ && parent_) return parent_->ShowHint();
    return showHint_;
}

void TControl::SetShowHint(bool value) {
    showHint_ = value;
    parentShowHint_ = false;
    if (!InState(csLoading)) ApplyHints();
}

void TControl::SetParentShowHint(bool value) {
    parentShowHint_ = value;
    if (!InState(csLoading)) ApplyHints();
}

void TControl::SetTabStop(bool value) {
    tabStop_ = value;
    if (native_) native_->SetFocusable(value);
}

TColor TControl::Color() const {
    if (color_) return *color_;
    return IsTextArea(kind_) ? clWindow : clBtnFace;
}

void TControl::SetColor(TColor value) {
    color_ = value;
    parentColor_ = false;
    if (!InState(csLoading)) ApplyColors();
}

void TControl::SetParentColor(bool value) {
    parentColor_ = value;
    if (!InState(csLoading)) ApplyColors();
}

TColor TControl::ShownColor() const {
    if (parentColor_ && parent_) return parent_->ShownColor();
    return Color();
}

void TControl::ApplyColors() {
    if (native_)
        native_->SetColors(color_ || parentColor_ ? ShownColor() : clDefault, ShownFont().Color);
    for (TControl* control : controls_)
        if (control->parentColor_) control->ApplyColors();
}

void TControl::SetCursor(TCursor value) {
    cursor_ = value;
    if (native_) native_->SetCursor(value == crDefault ? OwnCursor() : value);
}

int32_t TControl::Scaled(int32_t designed) const {
    const TCustomForm* form = Form();
    return form ? form->Scale().Length(designed) : designed;
}

void TControl::ChangeScale(const TScreenScale& scale) {
    ScaleFontAndLimits(scale);
    PlaceAt(scale.Edges(bounds_));
    ScaleEnclosed(scale);
}

void TControl::ScaleFontAndLimits(const TScreenScale& scale) {
    font_->Height = scale.Length(font_->Height);
    constraints_->ScaleBy(scale);
    ApplySizeLimits();
}

void TControl::ScaleEnclosed(const TScreenScale& scale) {
    for (TControl* control : controls_) control->ChangeScale(scale);
}

void TControl::SetFocus() {
    if (native_) native_->SetFocus();
}

bool TControl::Focused() const { return native_ && native_->HasFocus(); }

void TControl::SetParentComponent(TComponent* parent) {
    auto* control = dynamic_cast<TControl*>(parent);
    if (!control || control == parent_) return;
    if (parent_) parent_->RemoveControl(*this);
    parent_ = control;
    control->AddControl(*this);
    if (!native_) return;
    native_->SetParent(control->native_.get());
    ApplyBounds();
    native_->SetVisible(visible_);
}

bool TControl::NativeKey(const TKeyPress& key) {
    TCustomForm* form = Form();
    return form && form->DialogKey(*this, key);
}

void TControl::NativeDestroyed() {}

void TControl::Loaded() {
    TComponent::Loaded();
    ApplyBounds();
    ShowFont(ShownFont().Look());
    if (native_) {
        native_->SetFocusable(tabStop_);
        native_->SetHint(hint_, ShowHint());
    }
    ApplyColors();
    // An aligned control takes its place before the controls it encloses record their rules.
    if (align_ != alNone) RealignParent();
    ArrangeInside();
    RecordAnchorRule();
}

ORB_DEFINE_CLASS(TControl, &TComponent::StaticClassInfo()) {
    IntegerProperty(c, "Left", &TControl::Left, &TControl::SetLeft);
    IntegerProperty(c, "Top", &TControl::Top, &TControl::SetTop);
    IntegerProperty(c, "Width", &TControl::Width, &TControl::SetWidth);
    IntegerProperty(c, "Height", &TControl::Height, &TControl::SetHeight);
    BooleanProperty(c, "Enabled", &TControl::Enabled, &TControl::SetEnabled);
    BooleanProperty(c, "Visible", &TControl::Visible, &TControl::SetVisible);
    c.String("Hint", &TControl::Hint, &TControl::SetHint);
    c.Object("Font", &TControl::Font, TFont::StaticClassInfo());
    EnumProperty(c, "Align", &TControl::Align, &TControl::SetAlign, AlignTypeInfo(), alNone);
    c.Set("Anchors", &TControl::Anchors, AnchorsTypeInfo());
    c.Object("Constraints", &TControl::Constraints, TSizeConstraints::StaticClassInfo());
    BooleanProperty(c, "ShowHint", &TControl::ShowHint, &TControl::SetShowHint);
    BooleanProperty(c, "ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint);
    // Belongs to ParentShowHint, the property registered just before, and agrees with the initial
    // value of parentShowHint_. Another property put in between would take this default.
    c.Default(1);
    c.Boolean("ParentFont", &TControl::ParentFont);
    c.Integer("TabOrder", &TControl::TabOrder);
    BooleanProperty(c, "TabStop", &TControl::TabStop, &TControl::SetTabStop);
    IntegerProperty(c, "Color", &TControl::Color, &TControl::SetColor, ColorTypeInfo());
    BooleanProperty(c, "ParentColor", &TControl::ParentColor, &TControl::SetParentColor);
    IntegerProperty(c, "Cursor", &TControl::Cursor, &TControl::SetCursor, CursorTypeInfo());
    // Belongs to Cursor in the same way, so it has to stay directly behind it.
    c.Default(crDefault);
}
