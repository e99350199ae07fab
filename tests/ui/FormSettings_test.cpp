// A window's settings as stored in definitions: Width and Height as the outer size with the
// client area from the frame, the position when shown, the border style's frame and the size
// limits handed to the back end.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "Application.h"
#include "ComponentClasses.h"
#include "ComponentErrors.h"
#include "FakeBackEnd.h"
#include "Forms.h"
#include "PrintValues.h"
#include "TestForm.h"

namespace {

// A window of 416 x 291 client pixels at 50,60 with the given further settings.
std::string Window(const std::string& settings) {
    // The settings are put directly before "end", so they have to be whole lines that finish with
    // a newline.
    return "object frmSettings: TfrmFromText\n"
           "  Left = 50\n"
           "  Top = 60\n"
           "  ClientWidth = 416\n"
           "  ClientHeight = 291\n" +
           settings + "end\n";
}

class FormSettingsTest : public ::testing::Test {
protected:
    TfrmFromText& Load(const std::string& settings) {
        return app.CreateForm<TfrmFromText>(Window(settings));
    }
    // The window's client area on the screen, as the back end was told.
    static TRect Client(const TCustomForm& form) { return FakeOf(form).Bounds; }
    // The window's outer bounds as the core holds them.
    static TRect Outer(const TCustomForm& form) { return form.BoundsRect(); }

    TFakeBackEndScope fake;
    TApplication app;
};

}  // namespace

// The fake's frames: sizable 4/23/4/4, fixed 3/22/3/3, tool windows 3/18/3/3.
TEST_F(FormSettingsTest, WidthAndHeightAreTheOuterSizeAndTheClientAreaIsWhatTheFrameLeaves) {
    TfrmFromText& byClient = Load("");
    EXPECT_EQ(Outer(byClient), (TRect{50, 60, 424, 318}));
    EXPECT_EQ(Client(byClient), (TRect{54, 83, 416, 291}));
    EXPECT_EQ(byClient.ClientWidth(), 416);
    EXPECT_EQ(byClient.ClientHeight(), 291);

    TfrmFromText& byOuter = app.CreateForm<TfrmFromText>(
        "object frmOuter: TfrmFromText\n  Left = 50\n  Top = 60\n  Width = 424\n"
        "  Height = 318\nend\n");
    EXPECT_EQ(Client(byOuter), (TRect{54, 83, 416, 291}));
    EXPECT_EQ(byOuter.ClientWidth(), 416);

    // The user's resizing sets the client area; the outer size follows.
    byClient.Show();
    byClient.Resize(600, 500);
    EXPECT_EQ(byClient.Width(), 608);
    EXPECT_EQ(byClient.Height(), 527);
    EXPECT_EQ(byClient.ClientWidth(), 600);

    // The program sets either.
    byClient.SetClientWidth(300);
    EXPECT_EQ(byClient.Width(), 308);
    EXPECT_EQ(Client(byClient).Width, 300);
    byClient.SetHeight(200);
    EXPECT_EQ(byClient.ClientHeight(), 173);
    EXPECT_EQ(Client(byClient).Height, 173);
}

// A fixed frame is smaller: the client size of the definition stays, the outer size shrinks.
TEST_F(FormSettingsTest, BorderStylesGiveTheirFrameAndWindowStyle) {
    struct TCase {
        const char* Style;
        TRect Outer;
        bool Fixed, Dialog, Frameless, ToolWindow;
    };
    const TCase cases[] = {
        {"bsSizeable", {50, 60, 424, 318}, false, false, false, false},
        {"bsDialog", {50, 60, 422, 316}, true, true, false, false},
        {"bsSingle", {50, 60, 422, 316}, true, false, false, false},
        {"bsNone", {50, 60, 416, 291}, true, false, true, false},
        {"bsToolWindow", {50, 60, 422, 312}, true, true, false, true},
        {"bsSizeToolWin", {50, 60, 424, 318}, false, true, false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Style);
        TfrmFromText& form = Load(std::string("  BorderStyle = ") + c.Style + "\n");
        EXPECT_EQ(Outer(form), c.Outer);
        EXPECT_EQ(Client(form).Width, 416);
        EXPECT_EQ(Client(form).Height, 291);
        const TFakeNative& window = FakeOf(form);
        EXPECT_EQ(window.Fixed, c.Fixed);
        EXPECT_EQ(window.Dialog, c.Dialog);
        EXPECT_EQ(window.Frameless, c.Frameless);
        EXPECT_EQ(window.ToolWindow, c.ToolWindow);
        app.FreeComponent(form);
    }
}

// Set by the program after loading, a new border keeps the outer size.
TEST_F(FormSettingsTest, ChangingTheBorderKeepsTheOuterSize) {
    TfrmFromText& form = Load("");
    form.SetBorderStyle(bsDialog);
    EXPECT_EQ(Outer(form), (TRect{50, 60, 424, 318}));
    EXPECT_EQ(Client(form), (TRect{53, 82, 418, 293}));
    EXPECT_TRUE(FakeOf(form).Dialog);
}

TEST_F(FormSettingsTest, CentredPositionsPlaceTheWindowWhenShown) {
    TfrmFromText& main = Load("  Position = poDesigned\n");
    main.Show();
    EXPECT_EQ(Outer(main), (TRect{50, 60, 424, 318}));

    // Centred by the outer size: (1024 - 424) / 2, (768 - 318) / 2.
    TfrmFromText& screenCentred = Load("  Position = poScreenCenter\n");
    EXPECT_EQ(Outer(screenCentred).Left, 50);  // not before it is shown
    screenCentred.Show();
    EXPECT_EQ(Outer(screenCentred), (TRect{300, 225, 424, 318}));
    EXPECT_EQ(Client(screenCentred), (TRect{304, 248, 416, 291}));

    fake->Desktop = {0, 0, 2048, 768};
    TfrmFromText& desktopCentred = Load("  Position = poDesktopCenter\n");
    desktopCentred.Show();
    EXPECT_EQ(Outer(desktopCentred), (TRect{812, 225, 424, 318}));

    // Centred on the main window: 50 + (424 - 208) / 2, 60 + (318 - 127) / 2.
    TfrmFromText& dialog = Load("  Position = poMainFormCenter\n");
    dialog.SetClientWidth(200);
    dialog.SetClientHeight(100);
    dialog.Show();
    EXPECT_EQ(Outer(dialog), (TRect{158, 155, 208, 127}));
}

TEST_F(FormSettingsTest, TheMainWindowCentredOnItselfIsCentredOnTheScreen) {
    TfrmFromText& main = Load("  Position = poMainFormCenter\n");
    main.Show();
    EXPECT_EQ(Outer(main), (TRect{300, 225, 424, 318}));
}

TEST_F(FormSettingsTest, ACentredWindowLargerThanTheScreenKeepsItsTopLeftOnTheDesktop) {
    TfrmFromText& form = Load("  Position = poScreenCenter\n");
    form.SetClientWidth(1224);
    form.SetClientHeight(868);
    form.Show();
    EXPECT_EQ(Outer(form), (TRect{0, 0, 1232, 895}));
}

// The limits are outer sizes; the back end gets them for the client area.
TEST_F(FormSettingsTest, ConstraintsKeepTheWindowWithinItsLimits) {
    TfrmFromText& form = Load(
        "  Constraints.MinWidth = 400\n"
        "  Constraints.MinHeight = 250\n"
        "  Constraints.MaxWidth = 700\n");
    form.Show();
    EXPECT_EQ(FakeOf(form).MinSize, (TSize{392, 223}));
    EXPECT_EQ(FakeOf(form).MaxSize, (TSize{692, 0}));
    form.Resize(100, 100);
    EXPECT_EQ(form.Width(), 400);
    EXPECT_EQ(form.Height(), 250);
    form.Resize(900, 900);
    EXPECT_EQ(form.Width(), 700);
    EXPECT_EQ(form.Height(), 927);
    // The program is held to the same limits.
    form.SetClientWidth(50);
    EXPECT_EQ(form.Width(), 400);
    EXPECT_EQ(form.ClientWidth(), 392);

    // No limit once set back to 0; a maximum below the minimum lowers the minimum.
    form.Constraints()->SetMaxWidth(0);
    EXPECT_EQ(FakeOf(form).MaxSize, (TSize{0, 0}));
    form.Resize(1000, 300);
    EXPECT_EQ(form.Width(), 1008);
    form.Constraints()->SetMaxHeight(200);
    EXPECT_EQ(form.Constraints()->MinHeight(), 200);
    EXPECT_EQ(form.Height(), 200);
    form.Resize(1000, 100);
    EXPECT_EQ(form.Height(), 200);
    EXPECT_EQ(form.ClientHeight(), 173);
}

TEST_F(FormSettingsTest, UnknownSettingValuesAreRefused) {
    // Two unknown value names and one unknown property name; each has to fail while the definition
    // is read, so Load never returns a form.
    for (const char* setting : {"  Position = poCentre\n", "  BorderStyle = bsThick\n",
                                "  Constraints.MinDepth = 3\n"}) {
        SCOPED_TRACE(setting);
        EXPECT_THROW(Load(setting), EReadError);
    }
}
