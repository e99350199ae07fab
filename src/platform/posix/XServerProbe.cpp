#include "XServerProbe.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "Descriptor.h"

namespace hostinfo {

namespace {

using TClock = std::chrono::steady_clock;

int MillisecondsLeft(TClock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Waits until Fd is ready for Events or the deadline passes; false on the deadline.
bool WaitFor(int fd, short events, TClock::time_point deadline) {
    for (;;) {
        pollfd entry{fd, events, 0};
        const int ready = ::poll(&entry, 1, MillisecondsLeft(deadline));
        if (ready > 0) return true;
        if (ready == 0 || errno != EINTR) return false;
    }
}

// A connection not made within the wait, as opposed to one refused.
constexpr int kTimedOut = -2;

// A connected non-blocking socket to Address, -1 when refused or unreachable, kTimedOut.
int Connect(const sockaddr* address, socklen_t length, int family, TClock::time_point deadline) {
    const int fd = ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    const TDescriptor socket(fd);
    if (::connect(fd, address, length) != 0) {
        if (errno != EINPROGRESS) return -1;
        if (!WaitFor(fd, POLLOUT, deadline)) return kTimedOut;
        int error = 0;
        socklen_t size = sizeof error;
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) return -1;
    }
    return ::dup(fd);
}

int ConnectLocal(const std::string& number, TClock::time_point deadline) {
    const std::string path = "/tmp/.X11-unix/X" + number;
    // The abstract name first, as the library tries it, then the file.
    for (const bool abstract : {true, false}) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::size_t offset = abstract ? 1 : 0;
        if (path.size() + offset >= sizeof address.sun_path) return -1;
        std::memcpy(address.sun_path + offset, path.data(), path.size());
        const auto length =
            static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size());
        const int fd = Connect(reinterpret_cast<const sockaddr*>(&address), length, AF_UNIX,
                               deadline);
        if (fd >= 0 || fd == kTimedOut) return fd;
    }
    return -1;
}

int ConnectTcp(const std::string& host, int port, TClock::time_point deadline) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return -1;
    int fd = -1;
    for (addrinfo* it = found; it && fd == -1; it = it->ai_next)
        fd = Connect(it->ai_addr, it->ai_addrlen, it->ai_family, deadline);
    ::freeaddrinfo(found);
    return fd;
}

// The opening of a connection without authorisation, least significant byte first; any server
// answers it with success, failure or a request to authenticate.
bool SendOpening(int fd) {
    const unsigned char opening[12] = {'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const ssize_t sent = ::send(fd, opening, sizeof opening, MSG_NOSIGNAL);
    return sent == static_cast<ssize_t>(sizeof opening);
}

}  // namespace

bool XServerAnswers(const std::string& display, std::chrono::milliseconds wait) {
    const TClock::time_point deadline = TClock::now() + wait;
    const std::size_t colon = display.rfind(':');
    if (colon == std::string::npos || (colon > 0 && display[colon - 1] == ':')) return true;
    std::string host = display.substr(0, colon);
    std::string protocol;
    if (const std::size_t slash = host.find('/'); slash != std::string::npos && host[0] != '/') {
        protocol = host.substr(0, slash);
        host = host.substr(slash + 1);
    }
    std::string number;
    for (std::size_t i = colon + 1; i < display.size() && display[i] >= '0' && display[i] <= '9'; ++i)
        number += display[i];
    if (number.empty() || number.size() > 5 || (!host.empty() && host[0] == '/')) return true;
    const bool local = protocol == "unix" || (protocol.empty() && (host.empty() || host == "unix"));
    const int fd = local ? ConnectLocal(number, deadline)
                         : ConnectTcp(host, 6000 + std::stoi(number), deadline);
    if (fd == kTimedOut) return false;
    if (fd < 0) return true;
    const TDescriptor socket(fd);
    if (!SendOpening(fd)) return true;
    return WaitFor(fd, POLLIN, deadline);
}

}  // namespace hostinfo
