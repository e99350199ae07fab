/*
 * Asks for the top-level windows with DISPLAY unset, empty and naming a display, and expects an
 * empty list each time. A guard object per round sets the variable and puts it back.
 */
#include "TopLevelWindows.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace {

// Sets DISPLAY for a scope (none: unset), then restores it.
class TDisplayVariable {
public:
    explicit TDisplayVariable(const char* value) {
        // Copied into a string, because the setenv below may invalidate the pointer getenv gave.
        if (const char* old = ::getenv("DISPLAY")) previous_ = old;
        if (value)
            ::setenv("DISPLAY", value, 1);
        else
            ::unsetenv("DISPLAY");
    }
    ~TDisplayVariable() {
        if (previous_)
            ::setenv("DISPLAY", previous_->c_str(), 1);
        else
            ::unsetenv("DISPLAY");
    }

private:
    std::optional<std::string> previous_;
};

}  // namespace

TEST(TopLevelWindows, NoDisplayMeansNoWindows) {
    for (const char* display : {static_cast<const char*>(nullptr), "", ":97"}) {
        TDisplayVariable variable(display);
        EXPECT_TRUE(ListTopLevelWindows().empty()) << (display ? display : "(unset)");
    }
}
