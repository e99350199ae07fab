// What Qt's accessibility reports of the back end's objects: the roles the core gives, a radio
// button's checked state, links that take the focus and open, and labels tied to their controls.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QRadioButton>

#include "RecordingEvents.h"

namespace {

// Qt owns the returned interface, so callers must not delete it and may use the reference only
// while the widget lives.
QAccessibleInterface& InterfaceOf(const TRecordedNative& native) {
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(native.Widget());
    EXPECT_NE(interface, nullptr);
    return *interface;
}

}  // namespace

// With the Default role the kind decides what is reported; a role set explicitly overrides it. A
// Pane, for instance, is reported as a pane until it is given the Group role, and then as a
// grouping.
TEST(QtAccessibleTest, EachKindAndRoleHasTheRoleAScreenReaderExpects) {
    const struct Case {
        TNativeKind Kind;
        TNativeRole Role;
        QAccessible::Role Expected;
    } cases[] = {
        {TNativeKind::Window, TNativeRole::Default, QAccessible::Window},
        {TNativeKind::Window, TNativeRole::Dialog, QAccessible::Dialog},
        {TNativeKind::Pane, TNativeRole::Default, QAccessible::Pane},
        {TNativeKind::Pane, TNativeRole::Group, QAccessible::Grouping},
        {TNativeKind::Label, TNativeRole::Default, QAccessible::StaticText},
        {TNativeKind::Label, TNativeRole::Link, QAccessible::Link},
        {TNativeKind::RadioButton, TNativeRole::Default, QAccessible::RadioButton},
        {TNativeKind::CheckBox, TNativeRole::Default, QAccessible::CheckBox},
        {TNativeKind::Button, TNativeRole::Default, QAccessible::Button},
    };
    for (const Case& c : cases) {
        // The distance from the start of the array is the row number, which names the failing case
        // in the output.
        SCOPED_TRACE(static_cast<int>(&c - cases));
        TRecordedNative native(c.Kind);
        native.Native->SetAccessibleRole(c.Role);
        native.Native->SetAccessibleText("Name", "Description");
        QAccessibleInterface& interface = InterfaceOf(native);
        EXPECT_EQ(interface.role(), c.Expected);
        EXPECT_EQ(interface.text(QAccessible::Name), QStringLiteral("Name"));
        EXPECT_EQ(interface.text(QAccessible::Description), QStringLiteral("Description"));
        if (c.Kind == TNativeKind::Window) native.Native->Close();
    }
}

TEST(QtAccessibleTest, ARadioButtonIsCheckableAndPressedAsOne) {
    TRecordedNative radio(TNativeKind::RadioButton);
    radio.Native->SetText("&Server");
    QAccessibleInterface& interface = InterfaceOf(radio);
    // The ampersand marks the mnemonic letter and is not part of the name that is read out.
    EXPECT_EQ(interface.text(QAccessible::Name), QStringLiteral("Server"));
    EXPECT_TRUE(interface.state().checkable);
    EXPECT_FALSE(interface.state().checked);
    // The state is worked out at each call, so the interface fetched earlier shows the change.
    // Checking the button from the program raises no click, as the count of 1 after the press
    // below confirms.
    radio.Native->SetChecked(true);
    EXPECT_TRUE(interface.state().checked);
    // Goes through Qt's accessibility action, the way a screen reader presses the button, and has
    // to arrive as an ordinary click.
    interface.actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(radio.Events->Clicks, 1);
    EXPECT_TRUE(radio.Native->Checked()) << "pressed again, a chosen option stays chosen";
}

TEST(QtAccessibleTest, ALinkTakesTheFocusAndOpensWhenPressed) {
    TRecordedNative link(TNativeKind::Label);
    link.Native->SetText("/support");
    // On a plain label this has no visible effect yet. The wish is kept and takes hold once the
    // label gets the Link role, which is why the policy changes below without a second call.
    link.Native->SetFocusable(true);
    EXPECT_EQ(link.Widget()->focusPolicy(), Qt::NoFocus) << "a plain label never takes the focus";
    link.Native->SetAccessibleRole(TNativeRole::Link);
    EXPECT_EQ(link.Widget()->focusPolicy(), Qt::StrongFocus);
    link.Native->SetFocusable(false);
    EXPECT_EQ(link.Widget()->focusPolicy(), Qt::ClickFocus) << "no tab stop: clicked only";
    QAccessibleInterface& interface = InterfaceOf(link);
    // The name falls back on the label's text, since no accessible text was set.
    EXPECT_EQ(interface.text(QAccessible::Name), QStringLiteral("/support"));
    EXPECT_TRUE(interface.state().linked);
    interface.actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(link.Events->Clicks, 1);
    // Without the Link role even the focus by click is gone.
    link.Native->SetAccessibleRole(TNativeRole::Default);
    EXPECT_EQ(link.Widget()->focusPolicy(), Qt::NoFocus);
}

TEST(QtAccessibleTest, ALabelNamesItsControlAsItsBuddy) {
    TRecordedNative pane(TNativeKind::Pane);
    TRecordedNative label(TNativeKind::Label);
    TRecordedNative list(TNativeKind::DropDownList);
    label.Native->SetParent(pane.Native.get());
    list.Native->SetParent(pane.Native.get());
    // The buddy has to be the list's own widget, because Qt derives the relation between a label
    // and its control from it.
    label.Native->SetLabelFor(*list.Native);
    EXPECT_EQ(label.As<QLabel>()->buddy(), list.Widget());
}
