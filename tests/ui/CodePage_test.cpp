// Texts stay 8-bit bytes of the code page in use all through the window core: a Polish
// definition's letters reach the native objects as the same bytes whatever the code page, and
// what the user types comes back as the bytes the back end hands in. The back end converts at
// its boundary.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "AnsiCodePage.h"
#include "Application.h"
#include "ComponentClasses.h"
#include "FakeBackEnd.h"
#include "Forms.h"
#include "StdCtrls.h"

namespace {

class TfrmPolish : public TForm {
    ORB_CLASS_INFO();

public:
    // The classes named in the definition have to be registered before Build reads it.
    explicit TfrmPolish(TComponent* owner) : TForm(owner) { UseComponentClasses<TLabel, TEdit>(); }
    void Build(std::string_view definition) { CreateFromDefinition(definition); }
};

ORB_DEFINE_COMPONENT(TfrmPolish, &TForm::StaticClassInfo()) {}

// The definition stores the Polish letters as their code page 1250 numbers, as the language
// tables do.
constexpr std::string_view kDefinition = R"(
object frmPolish: TfrmPolish
  Caption = 'Wyb'#243'r instalacji'
  object labOption: TLabel
    Caption = 'Prosz'#234' wybra'#230' opcj'#234' instalacji'
  end
  object edName: TEdit
  end
end)";

class CodePageTest : public ::testing::Test {
protected:
    TfrmPolish& BuildForm() {
        TfrmPolish& form = app.CreateForm<TfrmPolish>();
        form.Build(kDefinition);
        return form;
    }
    static TControl& ControlOf(TComponent& form, const std::string& name) {
        return *static_cast<TControl*>(form.FindComponent(name));
    }

    TFakeBackEndScope fake;
    TApplication app;
};

TEST_F(CodePageTest, CaptionsReachTheNativeObjectsAsTheirBytesUnderEveryCodePage) {
    for (int codePage : {1250, 1252}) {
        SCOPED_TRACE(codePage);
        TAnsiCodePageOverride override(codePage);
        TfrmPolish& form = BuildForm();
        EXPECT_EQ(FakeOf(form).Text(), "Wyb\xF3r instalacji");
        EXPECT_EQ(FakeOf(ControlOf(form, "labOption")).Text(),
                  "Prosz\xEA wybra\xE6 opcj\xEA instalacji");
        EXPECT_EQ(static_cast<TLabel&>(ControlOf(form, "labOption")).Caption(),
                  "Prosz\xEA wybra\xE6 opcj\xEA instalacji");
        app.FreeComponent(form);
    }
}

TEST_F(CodePageTest, WhatTheUserTypesComesBackAsTheBytesTheBackEndHandsIn) {
    TAnsiCodePageOverride polish(1250);
    TfrmPolish& form = BuildForm();
    auto& edit = static_cast<TEdit&>(ControlOf(form, "edName"));
    int changes = 0;
    edit.OnChange = [&](TObject*) { ++changes; };
    fake->Type(FakeOf(edit), "\xA3\xF3" "d\x9F \x80 ?");
    EXPECT_EQ(edit.Text(), "\xA3\xF3" "d\x9F \x80 ?");
    EXPECT_EQ(changes, 1);
}

}  // namespace
