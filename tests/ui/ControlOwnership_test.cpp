// A control's widget is deleted exactly once, whether the control or the widget it was placed in
// goes first.

#include <gtest/gtest.h>

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "Control.h"
#include "ControlLayout.h"
#include "TestApp.h"

namespace {

// Counts the deletions of widgets of its class.
class TCountedWidget : public QWidget {
public:
    // The counter is held by reference and must outlive the widget.
    explicit TCountedWidget(int& deleted) : deleted_(deleted) {}
    ~TCountedWidget() override { ++deleted_; }

private:
    int& deleted_;
};

enum class TPlacement { None, InWidget, InControl };
enum class TFirst { Control, Enclosing };

TEST(ControlOwnership, WidgetIsDeletedOnceWhicheverGoesFirst) {
    TestApp();
    const struct {
        const char* name;
        TPlacement placement;
        TFirst first;
    } cases[] = {
        {"alone", TPlacement::None, TFirst::Control},
        {"in a widget, control first", TPlacement::InWidget, TFirst::Control},
        {"in a widget, widget first", TPlacement::InWidget, TFirst::Enclosing},
        {"in a control, control first", TPlacement::InControl, TFirst::Control},
        {"in a control, enclosing control first", TPlacement::InControl, TFirst::Enclosing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int deleted = 0;
        // Both enclosing objects exist in every row, though a row uses one of them at most.
        auto enclosingWidget = std::make_unique<QWidget>();
        auto enclosingControl = std::make_unique<TControl>(nullptr, new QWidget);
        auto* widget = new TCountedWidget(deleted);
        auto control = std::make_unique<TControl>(nullptr, widget);
        EXPECT_EQ(ControlOfWidget(widget), control.get());
        // Here Qt's parent is set behind the control's back, while the next placement goes through
        // the component.
        if (c.placement == TPlacement::InWidget) widget->setParent(enclosingWidget.get());
        if (c.placement == TPlacement::InControl)
            control->SetParentComponent(enclosingControl.get());

        if (c.first == TFirst::Control) {
            control.reset();
            EXPECT_EQ(deleted, 1);
            // The deleted widget must also have left its parent, or the parent would delete it a
            // second time.
            EXPECT_TRUE(enclosingWidget->findChildren<QWidget*>().isEmpty());
            EXPECT_TRUE(enclosingControl->Widget()->findChildren<QWidget*>().isEmpty());
        } else {
            if (c.placement == TPlacement::InWidget) enclosingWidget.reset();
            else enclosingControl.reset();
            EXPECT_EQ(deleted, 1);
            // A control whose widget went first stays usable: it reports no widget and a width of
            // 0, and SetBounds has no effect to fail on.
            EXPECT_EQ(control->Widget(), nullptr);
            EXPECT_EQ(control->Width(), 0);
            control->SetBounds(1, 2, 3, 4);
            control.reset();
        }
        enclosingWidget.reset();
        enclosingControl.reset();
        // Whatever was still alive has been released by now, so a second deletion would show up as
        // a count of 2.
        EXPECT_EQ(deleted, 1);
    }
}

// The control goes while Qt deletes the enclosing widget and, with it, the control's widget.
TEST(ControlOwnership, ControlDestroyedWhileItsWidgetIsBeingDeleted) {
    TestApp();
    int deleted = 0;
    auto enclosing = std::make_unique<QWidget>();
    auto* widget = new TCountedWidget(deleted);
    auto control = std::make_unique<TControl>(nullptr, widget);
    widget->setParent(enclosing.get());
    // The marker is a child of the widget, so its destroyed signal comes from the middle of the
    // widget's destruction, after the count was raised and while Qt deletes the children.
    auto* marker = new QObject(widget);
    QObject::connect(marker, &QObject::destroyed, [&] {
        // The control must have let go of the widget by this point, otherwise destroying it here
        // would delete the widget again.
        EXPECT_EQ(control->Widget(), nullptr);
        control.reset();
    });
    enclosing.reset();
    EXPECT_EQ(control, nullptr);
    EXPECT_EQ(deleted, 1);
}

}  // namespace
