// A display whose server takes connections and never answers holds up no probe of collect.

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "ReportFolder.h"

namespace {

// A listening socket on 127.0.0.1 at the port of some display number; the system takes the
// connections, nobody answers them.
class TSilentServer {
public:
    TSilentServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        for (int number = 100; fd_ >= 0 && number < 1000; ++number) {
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            address.sin_port = htons(static_cast<uint16_t>(6000 + number));
            if (::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                ::listen(fd_, 16) == 0) {
                display_ = "127.0.0.1:" + std::to_string(number);
                return;
            }
        }
    }
    ~TSilentServer() {
        if (fd_ >= 0) ::close(fd_);
    }
    TSilentServer(const TSilentServer&) = delete;
    TSilentServer& operator=(const TSilentServer&) = delete;
    const std::string& Display() const { return display_; }

private:
    int fd_ = -1;
    std::string display_;
};

// DISPLAY set for the lifetime of the object.
class TDisplayOverride {
public:
    explicit TDisplayOverride(const std::string& display) {
        if (const char* old = std::getenv("DISPLAY")) old_ = old;
        had_ = std::getenv("DISPLAY") != nullptr;
        ::setenv("DISPLAY", display.c_str(), 1);
    }
    ~TDisplayOverride() {
        if (had_) ::setenv("DISPLAY", old_.c_str(), 1);
        else ::unsetenv("DISPLAY");
    }
    TDisplayOverride(const TDisplayOverride&) = delete;
    TDisplayOverride& operator=(const TDisplayOverride&) = delete;

private:
    std::string old_;
    bool had_ = false;
};

TEST(SilentDisplay, CollectEndsWithTheDisplayValuesEmpty) {
    TSilentServer server;
    ASSERT_FALSE(server.Display().empty()) << "no free display port";
    TDisplayOverride display(server.Display());
    const CliResult r = RunCommand({"collect", "--domains", "SysVer,Locale", "--rid", "ABCDE"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("<DomainName>SysVer</DomainName>"), std::string::npos);
    EXPECT_NE(r.out.find("<DomainName>Locale</DomainName>"), std::string::npos);
}

}  // namespace
