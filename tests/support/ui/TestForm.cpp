/*
 * Builds a form from definition text: the constructor registers the component classes before it
 * reads the definition, and the other methods then measure or resize the widgets it made.
 */
#include "TestForm.h"

#include <QCoreApplication>

#include "ComponentClasses.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "LMDAssist.h"
#include "LMDControls.h"
#include "StdCtrls.h"

ORB_DEFINE_COMPONENT(TfrmFromText, &TForm::StaticClassInfo()) {}

TfrmFromText::TfrmFromText(TComponent* owner, std::string_view definition) : TForm(owner) {
    UseComponentClasses<TBevel, TButton, TCheckBox, TEdit, TLabel, TLMDAssist, TLMDAssistPage,
                        TLMDCheckBox, TLMDSimpleLabel, TMemo, TPanel, TRadioGroup, TSaveDialog>();
    CreateFromDefinition(definition);
}

QRect TfrmFromText::Bounds(const std::string& name) const {
    return Get<TControl>(name).Widget()->geometry();
}

void TfrmFromText::Resize(int width, int height) {
    Widget()->resize(width, height);
    // Runs the pending events, so that Bounds called next sees the new layout.
    QCoreApplication::processEvents();
}
