// A control's native object goes exactly once, with the control, whether the control or the
// control it was placed in goes first, and neither keeps a reference to the other.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "Control.h"
#include "FakeBackEnd.h"
#include "PrintValues.h"

namespace {

enum class TPlacement { None, InControl };
enum class TFirst { Control, Enclosing };

bool Alive(const TFakeBackEnd& fake, const INativeWidget* native) {
    const auto& natives = fake.Natives();
    return std::find(natives.begin(), natives.end(), native) != natives.end();
}

TEST(ControlOwnership, NativeObjectGoesOnceWithItsControlWhicheverGoesFirst) {
    const struct {
        const char* name;
        TPlacement placement;
        TFirst first;
    } cases[] = {
        {"alone", TPlacement::None, TFirst::Control},
        {"in a control, control first", TPlacement::InControl, TFirst::Control},
        {"in a control, enclosing control first", TPlacement::InControl, TFirst::Enclosing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TFakeBackEndScope fake;
        auto enclosing = std::make_unique<TControl>(nullptr, TNativeKind::Pane);
        auto control = std::make_unique<TControl>(nullptr, TNativeKind::Edit);
        const INativeWidget* native = control->Native();
        const INativeWidget* enclosingNative = enclosing->Native();
        EXPECT_EQ(fake->Natives().size(), 2u);
        if (c.placement == TPlacement::InControl) {
            control->SetParentComponent(enclosing.get());
            EXPECT_EQ(control->ParentControl(), enclosing.get());
            EXPECT_EQ(FakeOf(*control).Parent(), &FakeOf(*enclosing));
        }

        if (c.first == TFirst::Control) {
            control.reset();
            EXPECT_FALSE(Alive(*fake, native));
            EXPECT_TRUE(enclosing->Controls().empty());
        } else {
            enclosing.reset();
            EXPECT_FALSE(Alive(*fake, enclosingNative));
            EXPECT_TRUE(Alive(*fake, native));
            EXPECT_EQ(control->ParentControl(), nullptr);
            control->SetBounds(1, 2, 3, 4);
            EXPECT_EQ(FakeOf(*control).Bounds, (TRect{1, 2, 3, 4}));
            control.reset();
        }
        enclosing.reset();
        EXPECT_TRUE(fake->Natives().empty());
    }
}

// A control freed while its parent lives is no longer among the parent's controls, and the
// controls it enclosed no longer name it.
TEST(ControlOwnership, FreedControlsLeaveTheTreeOfControls) {
    TFakeBackEndScope fake;
    TControl outer(nullptr, TNativeKind::Pane);
    auto middle = std::make_unique<TControl>(nullptr, TNativeKind::Pane);
    TControl inner(nullptr, TNativeKind::Button);
    middle->SetParentComponent(&outer);
    inner.SetParentComponent(middle.get());
    ASSERT_EQ(outer.Controls().size(), 1u);
    middle.reset();
    EXPECT_TRUE(outer.Controls().empty());
    EXPECT_EQ(inner.ParentControl(), nullptr);
    EXPECT_EQ(fake->Natives().size(), 2u);
}

}  // namespace
