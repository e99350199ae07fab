// Metadata of the test controls of TestControls.h.

#include "TestControls.h"

#include "ComponentClasses.h"
#include "DefinitionReader.h"

// The second argument names the base class, whose properties are listed before the ones added
// here.
ORB_DEFINE_COMPONENT(TCustomForm, &TComponent::StaticClassInfo()) {
    c.String("Caption", &TCustomForm::Caption);
}

// Adds nothing of its own: the window's Caption comes from TCustomForm.
ORB_DEFINE_COMPONENT(TfrmMain, &TCustomForm::StaticClassInfo()) {}
ORB_DEFINE_COMPONENT(TfrmMainBugReporter, &TCustomForm::StaticClassInfo()) {}
ORB_DEFINE_COMPONENT(TdmTest, &TDataModule::StaticClassInfo()) {}

ORB_DEFINE_COMPONENT(TButton, &TComponent::StaticClassInfo()) {
    c.String("Caption", &TButton::Caption);
    c.String("Hint", &TButton::Hint);
}

ORB_DEFINE_COMPONENT(TLabel, &TComponent::StaticClassInfo()) {
    // Bound to the getter and setter instead of a field, so each write through the metadata passes
    // SetCaption and is counted.
    c.String("Caption", &TLabel::Caption, &TLabel::SetCaption);
    c.String("Hint", &TLabel::Hint);
}

ORB_DEFINE_COMPONENT(TPanel, &TComponent::StaticClassInfo()) {
    c.String("Caption", &TPanel::Caption);
}

ORB_DEFINE_COMPONENT(TLMDCheckBox, &TComponent::StaticClassInfo()) {
    c.String("Caption", &TLMDCheckBox::Caption);
    c.String("Hint", &TLMDCheckBox::Hint);
}

ORB_DEFINE_COMPONENT(TGroupButton, &TComponent::StaticClassInfo()) {
    c.String("Caption", &TGroupButton::Caption);
}

ORB_DEFINE_COMPONENT(TRadioGroup, &TComponent::StaticClassInfo()) {
    c.String("Caption", &TRadioGroup::Caption);
    // Goes through SetItems, so reading the items from a definition also builds the buttons.
    c.Strings("Items", &TRadioGroup::Items, &TRadioGroup::SetItems);
}

ORB_DEFINE_COMPONENT(TMemo, &TComponent::StaticClassInfo()) {
    c.Strings("Lines", &TMemo::Lines, &TMemo::SetLines);
}

ORB_DEFINE_COMPONENT(TComboBox, &TComponent::StaticClassInfo()) {
    c.Strings("Items", &TComboBox::Items, &TComboBox::SetItems);
}

ORB_DEFINE_COMPONENT(TEdit, &TComponent::StaticClassInfo()) {
    c.String("Text", &TEdit::Text);
    c.Char("PasswordChar", &TEdit::PasswordChar, 0);
    // The null setter makes the property read-only: it can be listed and read, but a write is
    // ignored.
    c.String("Version", &TEdit::Version, nullptr);
}

void TCustomForm::Load(std::string_view definition) {
    ReadComponentDefinition(*this, definition);
}

void TRadioGroup::SetItems(const TStringList& items) {
    items_.Assign(items);
    // Removes the buttons of the previous items first. Otherwise they would stay in front, and
    // component i would no longer belong to item i.
    DestroyComponents();
    for (int i = 0; i < items_.Count(); ++i)
        CreateComponent<TGroupButton>(*this).Caption = items_[i];
}

// Relies on the group owning nothing but its buttons, in item order. A component of another class
// would make the cast throw std::bad_cast.
TGroupButton& TRadioGroup::Buttons(int index) const {
    return dynamic_cast<TGroupButton&>(*Components(index));
}
