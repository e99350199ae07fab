/*
 * Makes a form out of definition text and lets a test read control bounds and resize the window
 * through the fake back end.
 */
#include "TestForm.h"

#include "ComponentClasses.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "LMDAssist.h"
#include "LMDControls.h"
#include "StdCtrls.h"

ORB_DEFINE_COMPONENT(TfrmFromText, &TForm::StaticClassInfo()) {}

TfrmFromText::TfrmFromText(TComponent* owner, std::string_view definition) : TForm(owner) {
    // The classes are registered before the definition is read, so that the names in it can be
    // resolved.
    UseComponentClasses<TBevel, TButton, TCheckBox, TEdit, TLabel, TLMDAssist, TLMDAssistPage,
                        TLMDCheckBox, TLMDSimpleLabel, TMemo, TPanel, TRadioGroup, TSaveDialog>();
    CreateFromDefinition(definition);
}

TRect TfrmFromText::Bounds(const std::string& name) const {
    return FakeOf(Get<TControl>(name)).Bounds;
}

void TfrmFromText::Resize(int width, int height) {
    TFakeNative& window = FakeOf(*this);
    window.BackEnd().ResizeWindow(window, width, height);
}
