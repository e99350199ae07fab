#pragma once
// The network interfaces behind the connection facts of the Linux back end.

#include <optional>
#include <string>
#include <vector>

#include "HostRoots.h"

namespace hostinfo {

struct TNetLink {
    std::string Name;
    // A PPP link or any other interface flagged point-to-point, except tunnels (tun*, wg*).
    bool PointToPoint = false;
};

// The interface of the default route (IPv4 first, then IPv6), lowest metric first; none when
// there is no default route. Also none, with Readable false, when the routing table cannot be read.
// The tables under Roots.Proc, the interfaces under Roots.Sys.
std::optional<TNetLink> DefaultRouteLink(const THostRoots& roots, bool& readable);
// The point-to-point interfaces that are up, in name order.
std::vector<TNetLink> ActivePointToPointLinks(const THostRoots& roots);

}  // namespace hostinfo
