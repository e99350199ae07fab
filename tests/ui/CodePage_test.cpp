// Texts cross into the widgets through the ANSI code page in use: a Polish definition shows its
// own letters under code page 1250, and what the user types comes back as 1250 bytes.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <string>
#include <string_view>

#include "AnsiCodePage.h"
#include "Application.h"
#include "ComponentClasses.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "TestApp.h"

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
    CodePageTest() { TestApp(); }

    // A test puts its code page override in place before calling this, so that the definition is
    // loaded and shown under that page.
    TfrmPolish& BuildForm() {
        TfrmPolish& form = app.CreateForm<TfrmPolish>();
        form.Build(kDefinition);
        return form;
    }
    template <class W>
    static W& WidgetOf(TComponent& form, const std::string& name) {
        // The name must belong to a control of the form whose widget is a W, since the result is
        // dereferenced directly.
        return *qobject_cast<W*>(static_cast<TControl*>(form.FindComponent(name))->Widget());
    }

    TApplication app;
};

TEST_F(CodePageTest, PolishCaptionsShowTheirOwnLettersUnderCodePage1250) {
    TAnsiCodePageOverride polish(1250);
    TfrmPolish& form = BuildForm();
    EXPECT_EQ(form.Widget()->windowTitle(), QString::fromUtf8("Wybór instalacji"));
    EXPECT_EQ(WidgetOf<QLabel>(form, "labOption").text(),
              QString::fromUtf8("Proszę wybrać opcję instalacji"));
    // The control itself keeps the code page bytes: #234 is 0xEA and #230 is 0xE6. Only the widget
    // holds Unicode.
    EXPECT_EQ(static_cast<TLabel*>(form.FindComponent("labOption"))->Caption(),
              "Prosz\xEA wybra\xE6 opcj\xEA instalacji");
}

TEST_F(CodePageTest, WhatTheUserTypesComesBackInTheCodePageInUse) {
    TAnsiCodePageOverride polish(1250);
    TfrmPolish& form = BuildForm();
    auto& edit = *static_cast<TEdit*>(form.FindComponent("edName"));
    WidgetOf<QLineEdit>(form, "edName").setText(QString::fromUtf8("Łódź \u20AC \u0416"));
    // Code page 1250 has the euro sign at 0x80 but no Cyrillic letters, so U+0416 comes back as a
    // question mark. The literal is split before the d because a hexadecimal escape would
    // otherwise take it as a further digit.
    EXPECT_EQ(edit.Text(),
              "\xA3\xF3"
              "d\x9F \x80 ?");
}

TEST_F(CodePageTest, TheSameBytesShowWesternLettersUnderCodePage1252) {
    TAnsiCodePageOverride western(1252);
    TfrmPolish& form = BuildForm();
    // No byte differs from the Polish case; under 1252, 0xEA simply reads as ê and 0xE6 as æ.
    EXPECT_EQ(WidgetOf<QLabel>(form, "labOption").text(),
              QString::fromUtf8("Proszê wybraæ opcjê instalacji"));
}

}  // namespace
