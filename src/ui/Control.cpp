#include "Control.h"

#include <QFont>

#include "ComponentClasses.h"
#include "Cp1252.h"
#include "PropHelpers.h"

const TTypeData& AnchorKindTypeInfo() {
    static const TTypeData type{"TAnchorKind", {"akLeft", "akTop", "akRight", "akBottom"}};
    return type;
}

const TTypeData& AnchorsTypeInfo() {
    static const TTypeData type{"TAnchors", {}, false, &AnchorKindTypeInfo()};
    return type;
}

const TTypeData& FontStylesTypeInfo() {
    static const TTypeData style{"TFontStyle", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}};
    static const TTypeData type{"TFontStyles", {}, false, &style};
    return type;
}

ORB_DEFINE_CLASS(TFont, &TPersistentClassInfo()) {
    c.Integer("Charset", &TFont::Charset);
    c.Integer("Color", &TFont::Color);
    c.Integer("Height", &TFont::Height);
    c.String("Name", &TFont::Name);
    c.Set("Style", &TFont::Style, FontStylesTypeInfo());
}

TControl::TControl(TComponent* owner, QWidget* widget) : TComponent(owner), widget_(widget) {}

TControl::~TControl() { delete widget_.data(); }

int32_t TControl::Left() const { return widget_ ? widget_->x() : 0; }
void TControl::SetLeft(int32_t value) { if (widget_) widget_->move(value, widget_->y()); }
int32_t TControl::Top() const { return widget_ ? widget_->y() : 0; }
void TControl::SetTop(int32_t value) { if (widget_) widget_->move(widget_->x(), value); }
int32_t TControl::Width() const { return widget_ ? widget_->width() : 0; }
void TControl::SetWidth(int32_t value) { if (widget_) widget_->resize(value, widget_->height()); }
int32_t TControl::Height() const { return widget_ ? widget_->height() : 0; }
void TControl::SetHeight(int32_t value) { if (widget_) widget_->resize(widget_->width(), value); }
bool TControl::Enabled() const { return widget_ && widget_->isEnabled(); }
void TControl::SetEnabled(bool value) { if (widget_) widget_->setEnabled(value); }

void TControl::SetVisible(bool value) {
    visible_ = value;
    if (widget_ && widget_->parentWidget()) widget_->setVisible(value);
}

void TControl::SetHint(const std::string& value) {
    hint_ = value;
    if (widget_) widget_->setToolTip(ToQString(value));
}

void TControl::ApplyFont() {
    if (!widget_) return;
    QFont font(ToQString(font_->Name));
    font.setPixelSize(font_->Height < 0 ? -font_->Height : (font_->Height ? font_->Height : 11));
    font.setBold(font_->Style & 1u);
    font.setItalic(font_->Style & 2u);
    font.setUnderline(font_->Style & 4u);
    font.setStrikeOut(font_->Style & 8u);
    widget_->setFont(font);
}

void TControl::SetParentComponent(TComponent* parent) {
    auto* control = dynamic_cast<TControl*>(parent);
    if (!control || !widget_ || !control->ClientWidget()) return;
    const QRect geometry = widget_->geometry();
    widget_->setParent(control->ClientWidget());
    widget_->setGeometry(geometry);
    widget_->setVisible(visible_);
}

void TControl::Loaded() {
    TComponent::Loaded();
    if (!ParentFont) ApplyFont();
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
    c.Set("Anchors", &TControl::Anchors, AnchorsTypeInfo());
    c.Boolean("ShowHint", &TControl::ShowHint);
    c.Boolean("ParentFont", &TControl::ParentFont);
    c.Integer("TabOrder", &TControl::TabOrder);
    c.Boolean("TabStop", &TControl::TabStop);
    c.Integer("Color", &TControl::Color);
}
