/*
 * Builds forms from short textual definitions and checks how Position, BorderStyle and Constraints
 * act on the Qt window behind them. A test loads a form through the fixture, then changes it
 * either as the program would, through the form's setters, or as the user would, by resizing the
 * widget, and compares the widget's geometry or flags. The forms of a test belong to one
 * application object, and the form loaded first acts as its main window, so the order of loads
 * matters where a form is centred on the main one.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <string>
#include <string_view>

#include "Application.h"
#include "ComponentClasses.h"
#include "ComponentErrors.h"
#include "Forms.h"
#include "TestApp.h"
#include "TestForm.h"

namespace {

// A window of 416 x 291 at 50,60 with the given further settings.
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
    // Creates the form without showing it, so that a test can still check or resize it before Show
    // places it.
    TfrmFromText& Load(const std::string& settings) {
        return app.CreateForm<TfrmFromText>(Window(settings));
    }

    // Resizes the window as the user would and lets the window system answer.
    static QSize UserResize(TCustomForm& form, int width, int height) {
        // Resizing the widget goes past the form's own setters; the size returned is what remains
        // after the limits have been enforced.
        form.Widget()->resize(width, height);
        QCoreApplication::processEvents();
        return form.Widget()->size();
    }

    // Centred within a pixel: odd differences of size are halved downwards.
    static void ExpectCentredOn(const QWidget* window, QPoint centre) {
        // The Manhattan length adds both axes, so 2 allows one pixel off in x and one in y at the
        // same time.
        EXPECT_LE((window->frameGeometry().center() - centre).manhattanLength(), 2)
            << window->frameGeometry().center().x() << "," << window->frameGeometry().center().y();
    }

    // Members are initialised in this order: the QApplication has to exist before the primary
    // screen is read below.
    QApplication& qt = TestApp();
    TApplication app;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
};

}  // namespace

TEST_F(FormSettingsTest, CentredPositionsPlaceTheWindowWhenShown) {
    TfrmFromText& main = Load("  Position = poDesigned\n");
    main.Show();
    EXPECT_EQ(main.Widget()->pos(), QPoint(50, 60));

    TfrmFromText& screenCentred = Load("  Position = poScreenCenter\n");
    EXPECT_EQ(screenCentred.Widget()->pos(), QPoint(50, 60));  // not before it is shown
    screenCentred.Show();
    ExpectCentredOn(screenCentred.Widget(), screen.center());

    TfrmFromText& desktopCentred = Load("  Position = poDesktopCenter\n");
    desktopCentred.Show();
    // The virtual geometry spans the screens of the desktop; with a single screen its centre is
    // the one of the case before.
    ExpectCentredOn(desktopCentred.Widget(),
                    QGuiApplication::primaryScreen()->virtualGeometry().center());

    // Centred on the main window, a smaller window has the main window's centre.
    TfrmFromText& dialog = Load("  Position = poMainFormCenter\n");
    // Sized before Show, because the centring happens then and has to use 200 x 100 instead of the
    // loaded 416 x 291.
    dialog.SetClientWidth(200);
    dialog.SetClientHeight(100);
    dialog.Show();
    ExpectCentredOn(dialog.Widget(), main.Widget()->frameGeometry().center());
}

TEST_F(FormSettingsTest, TheMainWindowCentredOnItselfIsCentredOnTheScreen) {
    TfrmFromText& main = Load("  Position = poMainFormCenter\n");
    main.Show();
    ExpectCentredOn(main.Widget(), screen.center());
}

TEST_F(FormSettingsTest, ACentredWindowLargerThanTheScreenKeepsItsTopLeftOnTheDesktop) {
    TfrmFromText& form = Load("  Position = poScreenCenter\n");
    // Plain centring would put the left edge at -200 / 2 = -100 and the top at -100 / 2 = -50 from
    // the screen's corner, with the caption out of reach.
    form.SetClientWidth(screen.width() + 200);
    form.SetClientHeight(screen.height() + 100);
    form.Show();
    EXPECT_EQ(form.Widget()->pos(), screen.topLeft());
}

TEST_F(FormSettingsTest, FixedBordersRefuseTheUserButNotTheProgram) {
    struct TCase {
        const char* Style;
        bool Fixed;
    };
    const TCase cases[] = {
        {"bsDialog", true},      {"bsSingle", true},       {"bsNone", true},
        {"bsToolWindow", true},  {"bsSizeable", false},    {"bsSizeToolWin", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Style);
        TfrmFromText& form = Load(std::string("  BorderStyle = ") + c.Style + "\n");
        form.Show();
        const QSize resized = UserResize(form, 600, 500);
        EXPECT_EQ(resized, c.Fixed ? QSize(416, 291) : QSize(600, 500));
        if (c.Fixed) {
            // The program's width is accepted and becomes the new fixed size: the next user
            // request for 600 x 500 leaves 300 x 291, the height being the loaded one.
            form.SetClientWidth(300);
            EXPECT_EQ(UserResize(form, 600, 500), QSize(300, 291));
        }
        app.FreeComponent(form);
    }
}

TEST_F(FormSettingsTest, DialogAndSingleBordersHaveNoMaximiseButton) {
    for (const char* style : {"bsDialog", "bsSingle"}) {
        SCOPED_TRACE(style);
        TfrmFromText& form = Load(std::string("  BorderStyle = ") + style + "\n");
        const Qt::WindowFlags flags = form.Widget()->windowFlags();
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
        EXPECT_TRUE(flags & Qt::WindowTitleHint);
    }
    // windowType() drops the hints and leaves the kind of window, which for bsDialog is a dialog
    // and not just a window without a maximise button.
    EXPECT_EQ(Load("  BorderStyle = bsDialog\n").Widget()->windowType(), Qt::Dialog);
    EXPECT_TRUE(Load("  BorderStyle = bsNone\n").Widget()->windowFlags() &
                Qt::FramelessWindowHint);
}

TEST_F(FormSettingsTest, ConstraintsKeepTheWindowWithinItsLimits) {
    TfrmFromText& form = Load(
        "  Constraints.MinWidth = 400\n"
        "  Constraints.MinHeight = 250\n"
        "  Constraints.MaxWidth = 700\n");
    form.Show();
    EXPECT_EQ(UserResize(form, 100, 100), QSize(400, 250));
    // Width 900 is cut to 700, while the height passes, as no MaxHeight was given.
    EXPECT_EQ(UserResize(form, 900, 900), QSize(700, 900));
    // The program is held to the same limits.
    form.SetClientWidth(50);
    EXPECT_EQ(form.ClientWidth(), 400);

    // No limit once set back to 0; a maximum below the minimum lowers the minimum.
    form.Constraints()->SetMaxWidth(0);
    EXPECT_EQ(UserResize(form, 1000, 300), QSize(1000, 300));
    form.Constraints()->SetMaxHeight(200);
    // The maximum of 200 is below the loaded minimum of 250, so both limits end at 200 and the
    // height is pinned: asking for 100 still gives 200.
    EXPECT_EQ(form.Constraints()->MinHeight(), 200);
    EXPECT_EQ(UserResize(form, 1000, 100), QSize(1000, 200));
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
