// A window designed at 96 pixels per inch on the screen the prefix sets: the system's setting
// reaches the core, which hands the back end the window, its controls and their fonts at that
// resolution. The run gives the setting in ORB_TEST_PIXELS_PER_INCH (96 unless it says so).

#include <gtest/gtest.h>

#include "Win32Recording.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "ComponentClasses.h"
#include "Forms.h"
#include "ScreenScale.h"
#include "StdCtrls.h"

namespace {

class TfrmWin32Scaled : public TForm {
    ORB_CLASS_INFO();

public:
    TfrmWin32Scaled(TComponent* owner, std::string_view definition) : TForm(owner) {
        UseComponentClasses<TEdit, TButton>();
        CreateFromDefinition(definition);
    }
    HWND Of(const std::string& name) const {
        return Win32HwndOf(dynamic_cast<TControl&>(*FindComponent(name)).Native());
    }
};

ORB_DEFINE_COMPONENT(TfrmWin32Scaled, &TForm::StaticClassInfo()) {}

constexpr const char* kScaledForm = R"(object frmWin32Scaled: TfrmWin32Scaled
  Left = 20
  Top = 20
  ClientWidth = 300
  ClientHeight = 200
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  PixelsPerInch = 96
  object edTitle: TEdit
    Left = 41
    Top = 13
    Width = 75
    Height = 21
  end
  object btnGo: TButton
    Left = 8
    Top = 160
    Width = 75
    Height = 25
    Font.Height = -16
    ParentFont = False
  end
end
)";

// The wizard's way: the outer size, designed with the frame of 96 pixels per inch (small enough
// for the virtual desktop at 144, which no window may outgrow).
constexpr const char* kOuterSizeForm = R"(object frmWin32Scaled: TfrmWin32Scaled
  Left = 20
  Top = 20
  Width = 317
  Height = 229
  PixelsPerInch = 96
end
)";

int ExpectedPixelsPerInch() {
    const char* given = std::getenv("ORB_TEST_PIXELS_PER_INCH");
    return given ? std::atoi(given) : 96;
}

int FontHeightOf(HWND control) {
    auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    LOGFONTW look{};
    return font && GetObjectW(font, sizeof look, &look) ? look.lfHeight : 0;
}

}  // namespace

TEST(Win32ScreenScale, TheWindowItsControlsAndFontsTakeTheScreensPixelsPerInch) {
    const int screen = ExpectedPixelsPerInch();
    ASSERT_EQ(Win32App().ScreenPixelsPerInch(), screen);
    const TScreenScale scale{screen, 96};
    auto form = std::make_unique<TfrmWin32Scaled>(nullptr, kScaledForm);
    form->Show();
    Win32App().ProcessEvents();

    RECT client{};
    GetClientRect(Win32HwndOf(form->Native()), &client);
    EXPECT_EQ(client.right, scale.Length(300));
    EXPECT_EQ(client.bottom, scale.Length(200));
    EXPECT_EQ(PlaceInParent(form->Of("edTitle")), scale.Edges({41, 13, 75, 21}));
    EXPECT_EQ(PlaceInParent(form->Of("btnGo")), scale.Edges({8, 160, 75, 25}));
    EXPECT_EQ(FontHeightOf(form->Of("edTitle")), -scale.Length(11));
    EXPECT_EQ(FontHeightOf(form->Of("btnGo")), -scale.Length(16));
}

// The frame grows with the screen's setting as the client area does: the outer size scales whole.
TEST(Win32ScreenScale, AnOuterSizeScalesWithItsFrame) {
    const TScreenScale scale{ExpectedPixelsPerInch(), 96};
    auto form = std::make_unique<TfrmWin32Scaled>(nullptr, kOuterSizeForm);
    form->Show();
    Win32App().ProcessEvents();
    RECT outer{};
    GetWindowRect(Win32HwndOf(form->Native()), &outer);
    EXPECT_EQ(outer.right - outer.left, scale.Length(317));
    EXPECT_EQ(outer.bottom - outer.top, scale.Length(229));
}
