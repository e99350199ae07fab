#include "TopLevelWindows.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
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

// A display number no X server of this machine serves (no socket and no lock of it), so that
// a server another program started cannot answer.
std::string UnservedDisplay() {
    for (int number = 97; number < 1000; ++number) {
        const std::string n = std::to_string(number);
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + n) &&
            !std::filesystem::exists("/tmp/.X" + n + "-lock"))
            return ":" + n;
    }
    return ":999";
}

}  // namespace

TEST(TopLevelWindows, NoDisplayMeansNoWindows) {
    const std::string unserved = UnservedDisplay();
    for (const char* display : {static_cast<const char*>(nullptr), "", unserved.c_str()}) {
        TDisplayVariable variable(display);
        EXPECT_TRUE(ListTopLevelWindows().empty()) << (display ? display : "(unset)");
    }
}
