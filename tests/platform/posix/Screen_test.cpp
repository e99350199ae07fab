#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "HostTreeFixture.h"
#include "SystemInfo.h"
#include "posix/XDisplay.h"

namespace {

// A virtual X server of its own for the test's lifetime; Display() is empty when none could be
// started (no Xvfb on this machine).
class TVirtualDisplay {
public:
    TVirtualDisplay() {
        const char* server = "/usr/bin/Xvfb";
        if (!std::filesystem::exists(server)) return;
        int channel[2];
        if (pipe(channel) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(channel[0]);
            const std::string fd = std::to_string(channel[1]);
            // Without -noreset the server starts over whenever its last client leaves, so a
            // probe that connects right after another one finds it half set up again.
            execl(server, server, "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24",
                  "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(channel[1]);
        // The server writes its display number and a line end once it accepts connections; one
        // that stays silent is given up on.
        std::string number;
        char c = 0;
        pollfd ready{channel[0], POLLIN, 0};
        while (pid_ > 0 && poll(&ready, 1, 30000) == 1 && read(channel[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(channel[0]);
        if (c == '\n' && !number.empty()) display_ = ":" + number;
    }
    // True once the server has published its keyboard description, which it does from its work
    // queue after it has announced itself; a desktop's server has done so long before any
    // program starts, a server just started may not have yet.
    bool WaitForKeyboardDescription() const {
        TScopedEnv display("DISPLAY", display_);
        for (int attempt = 0; attempt < 200; ++attempt) {
            if (const auto x = hostinfo::TXDisplay::Open(); x && x->RootProperty("_XKB_RULES_NAMES"))
                return true;
            usleep(50 * 1000);
        }
        return false;
    }
    ~TVirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& Display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace

TEST(Screen, NoDisplayGivesZeros) {
    TScopedEnv noDisplay("DISPLAY", std::nullopt);
    const TScreenInfo screen = ScreenInfo();
    EXPECT_EQ(screen.Width, 0);
    EXPECT_EQ(screen.Height, 0);
    EXPECT_EQ(screen.ColorDepth, 0);
    EXPECT_EQ(screen.PixelsPerInch, 0);
}

TEST(Screen, ScreenAndKeyboardOfAnXServer) {
    TVirtualDisplay server;
    if (server.Display().empty()) GTEST_SKIP() << "no virtual X server on this machine";
    ASSERT_TRUE(server.WaitForKeyboardDescription());
    TScopedEnv display("DISPLAY", server.Display());
    THostTreeFixture host;  // no keyboard configuration: the layout must come from the server
    const TScreenInfo screen = ScreenInfo();
    EXPECT_EQ(screen.Width, 1024);
    EXPECT_EQ(screen.Height, 768);
    // Depth 24 is stored in 32 bits per pixel.
    EXPECT_EQ(screen.ColorDepth, 32);
    EXPECT_EQ(screen.PixelsPerInch, 96);
    EXPECT_EQ(KeyboardLayoutName(host.Roots()), "00000409");
    EXPECT_EQ(HostKeyboardLayout(host.Roots()).File, "xkb:us");
}

TEST(Screen, LogicalPixelsPerInchFromTheDesktopResources) {
    EXPECT_EQ(hostinfo::LogicalPixelsPerInch("Xft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n"),
              144);
    EXPECT_EQ(hostinfo::LogicalPixelsPerInch("Xft.dpi: 120.4\n"), 120);
    EXPECT_EQ(hostinfo::LogicalPixelsPerInch("Xcursor.size: 24\n"), 96);
    EXPECT_EQ(hostinfo::LogicalPixelsPerInch("Xft.dpi: none\n"), 96);
    EXPECT_EQ(hostinfo::LogicalPixelsPerInch(""), 96);
}
