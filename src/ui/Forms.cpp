#include "Forms.h"

#include "ComponentClasses.h"
#include "Cp1252.h"
#include "DefinitionReader.h"
#include "PropHelpers.h"

TCustomForm::TCustomForm(TComponent* owner) : TControl(owner, new QWidget) {
    Widget()->setWindowFlag(Qt::Window);
}

std::string TCustomForm::Caption() const { return FromQString(Widget()->windowTitle()); }
void TCustomForm::SetCaption(const std::string& value) { Widget()->setWindowTitle(ToQString(value)); }
int32_t TCustomForm::ClientWidth() const { return Widget()->width(); }
void TCustomForm::SetClientWidth(int32_t value) { Widget()->resize(value, Widget()->height()); }
int32_t TCustomForm::ClientHeight() const { return Widget()->height(); }
void TCustomForm::SetClientHeight(int32_t value) { Widget()->resize(Widget()->width(), value); }

void TCustomForm::Show() {
    Widget()->show();
    if (shown_) return;
    shown_ = true;
    if (OnShow) OnShow(this);
}

void TCustomForm::Close() { Widget()->close(); }

void TCustomForm::BeforeDestruction() {
    if (!destroyFired_) {
        destroyFired_ = true;
        if (OnDestroy) OnDestroy(this);
    }
    TControl::BeforeDestruction();
}

void TCustomForm::CreateFromDefinition(std::string_view definition) {
    ReadComponentDefinition(*this, definition);
    ApplyFont();
    if (OnCreate) OnCreate(this);
}

TForm::TForm(TComponent* owner) : TCustomForm(owner) {}

ORB_DEFINE_COMPONENT(TCustomForm, &TControl::StaticClassInfo()) {
    c.String("Caption", &TCustomForm::Caption, &TCustomForm::SetCaption);
    IntegerProperty(c, "ClientWidth", &TCustomForm::ClientWidth, &TCustomForm::SetClientWidth);
    IntegerProperty(c, "ClientHeight", &TCustomForm::ClientHeight, &TCustomForm::SetClientHeight);
    c.Integer("PixelsPerInch", &TCustomForm::PixelsPerInch);
    c.Integer("TextHeight", &TCustomForm::TextHeight);
    c.Boolean("OldCreateOrder", &TCustomForm::OldCreateOrder);
    c.Event("OnCreate", &TCustomForm::OnCreate);
    c.Event("OnShow", &TCustomForm::OnShow);
    c.Event("OnDestroy", &TCustomForm::OnDestroy);
}

ORB_DEFINE_COMPONENT(TForm, &TCustomForm::StaticClassInfo()) {}
