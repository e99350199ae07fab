// Connection facts of the Linux back end: the default route's interface, the point-to-point links
// and the user's proxy.

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <sstream>

#include "HostFiles.h"
#include "NetLibraries.h"
#include "NetLinks.h"
#include "SystemInfo.h"

namespace hostinfo {

namespace {

// Bits of the flags column in the kernel's routing tables.
constexpr unsigned kRouteUp = 0x1;
constexpr unsigned kRouteReject = 0x200;
// Bits of an interface's "flags" file, a different set from the route flags although the value for
// "up" is the same.
constexpr unsigned kInterfaceUp = 0x1;
constexpr unsigned kInterfacePointToPoint = 0x10;
// The value of an interface's "type" file for a PPP link.
constexpr unsigned kLinkTypePpp = 512;
// Link types of tunnels: IP-in-IP, IPv6-in-IPv6, IPv6-in-IPv4, GRE, GRE over IPv6, and the bare
// IP of tun and WireGuard devices.
constexpr unsigned kTunnelLinkTypes[] = {768, 769, 776, 778, 823, 65534};

// The routing tables write these fields in hexadecimal without a prefix. Text with no hexadecimal
// digits gives 0.
unsigned long HexField(const std::string& text) {
    return std::strtoul(text.c_str(), nullptr, 16);
}

// Reads one numeric attribute of an interface. The caller names the base because "flags" is
// hexadecimal, with a 0x prefix, and "type" is decimal. None when the file cannot be read.
std::optional<unsigned long> InterfaceNumber(const THostRoots& roots, const std::string& interface,
                                             const char* file, int base) {
    const auto text = ReadHostFile(roots.Sys + "/class/net/" + interface + "/" + file);
    if (!text) return std::nullopt;
    return std::strtoul(TrimmedText(*text).c_str(), nullptr, base);
}

// A VPN or other tunnel runs over some other connection, as a VPN adapter does on Windows: it is
// flagged point-to-point but dials nothing.
bool IsTunnel(const std::string& interface, unsigned long type) {
    // The name decides first, so "tun0" and "wg0" are tunnels even when their type could not be
    // read.
    if (interface.rfind("tun", 0) == 0 || interface.rfind("wg", 0) == 0) return true;
    return std::find(std::begin(kTunnelLinkTypes), std::end(kTunnelLinkTypes), type) !=
           std::end(kTunnelLinkTypes);
}

TNetLink LinkOf(const THostRoots& roots, const std::string& interface) {
    const unsigned long flags = InterfaceNumber(roots, interface, "flags", 16).value_or(0);
    const unsigned long type = InterfaceNumber(roots, interface, "type", 10).value_or(0);
    // The tunnel test only cancels the point-to-point flag. A link of type 512 counts whatever its
    // flags or name, while type 65534 with flag 0x10 set does not.
    const bool flagged = (flags & kInterfacePointToPoint) != 0 && !IsTunnel(interface, type);
    return {interface, flagged || type == kLinkTypePpp};
}

// The best default route found so far while a table is scanned.
struct TRoute {
    std::string Interface;
    unsigned long Metric = 0;
};

// Default routes of the IPv4 table: destination and mask 0, route up.
std::optional<TRoute> DefaultIPv4Route(const std::string& table) {
    std::optional<TRoute> best;
    const auto lines = SplitLines(table);
    // Starts at 1 because the first line of the IPv4 table holds the column headings; the IPv6
    // table has none.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::istringstream fields(lines[i]);
        std::string interface, destination, gateway, flags, refCount, use, metric, mask;
        if (!(fields >> interface >> destination >> gateway >> flags >> refCount >> use >> metric >>
              mask)) {
            continue;
        }
        if (HexField(destination) != 0 || HexField(mask) != 0) continue;
        if ((HexField(flags) & kRouteUp) == 0) continue;
        // The metric is decimal here, unlike the other numbers compared and unlike the metric of
        // the IPv6 table.
        const unsigned long m = std::strtoul(metric.c_str(), nullptr, 10);
        // The strict comparison keeps the earlier line when two metrics are equal.
        if (!best || m < best->Metric) best = TRoute{interface, m};
    }
    return best;
}

// Default routes of the IPv6 table: destination ::/0, route up and not a reject route.
std::optional<TRoute> DefaultIPv6Route(const std::string& table) {
    std::optional<TRoute> best;
    for (const std::string& line : SplitLines(table)) {
        std::istringstream fields(line);
        std::string destination, prefix, source, sourcePrefix, nextHop, metric, refCount, use,
            flags, interface;
        if (!(fields >> destination >> prefix >> source >> sourcePrefix >> nextHop >> metric >>
              refCount >> use >> flags >> interface)) {
            continue;
        }
        // The address has 32 hexadecimal digits, too many for an unsigned long, so it is checked
        // as text for anything but zeros.
        if (destination.find_first_not_of('0') != std::string::npos || HexField(prefix) != 0) {
            continue;
        }
        const unsigned long f = HexField(flags);
        // A default entry that rejects packets or points at the loopback interface leads to no
        // network, so it must not pass for a connection.
        if ((f & kRouteUp) == 0 || (f & kRouteReject) != 0 || interface == "lo") continue;
        const unsigned long m = HexField(metric);
        if (!best || m < best->Metric) best = TRoute{interface, m};
    }
    return best;
}

}  // namespace

std::optional<TNetLink> DefaultRouteLink(const THostRoots& roots, bool& readable) {
    const auto ipv4 = ReadHostFile(roots.Proc + "/net/route");
    const auto ipv6 = ReadHostFile(roots.Proc + "/net/ipv6_route");
    // Set before any return, so the caller can tell "no default route" from "no table to look in".
    // One readable table is enough.
    readable = ipv4 || ipv6;
    std::optional<TRoute> route;
    if (ipv4) route = DefaultIPv4Route(*ipv4);
    // IPv6 is consulted only when IPv4 has no default route; metrics are not compared between the
    // two tables.
    if (!route && ipv6) route = DefaultIPv6Route(*ipv6);
    if (!route) return std::nullopt;
    return LinkOf(roots, route->Interface);
}

std::vector<TNetLink> ActivePointToPointLinks(const THostRoots& roots) {
    auto names = FolderEntries(roots.Sys + "/class/net").value_or(std::vector<std::string>{});
    // The folder's own entries are not interfaces.
    std::erase_if(names, [](const std::string& name) { return name == "." || name == ".."; });
    std::sort(names.begin(), names.end());
    std::vector<TNetLink> links;
    for (const std::string& name : names) {
        // Unreadable flags count as 0, which leaves the interface out as not up.
        const unsigned long flags = InterfaceNumber(roots, name, "flags", 16).value_or(0);
        TNetLink link = LinkOf(roots, name);
        if ((flags & kInterfaceUp) != 0 && link.PointToPoint) links.push_back(std::move(link));
    }
    return links;
}

}  // namespace hostinfo

// None means that neither routing table could be read; 0 means that they show no default route and
// no proxy is set.
std::optional<uint32_t> ConnectedStateFlags(const THostRoots& roots) {
    bool readable = false;
    const auto link = hostinfo::DefaultRouteLink(roots, readable);
    if (!readable) return std::nullopt;
    uint32_t flags = 0;
    // The default route's link counts as either modem or LAN, not both. The proxy flag below is
    // independent of it and may stand alone.
    if (link) flags |= link->PointToPoint ? kConnectedModem : kConnectedLan;
    if (!HostProxyServer().empty()) flags |= kConnectedProxy;
    return flags;
}

int ActiveDialUpConnections(const THostRoots& roots) {
    return static_cast<int>(hostinfo::ActivePointToPointLinks(roots).size());
}

// The first variable in this order with a non-empty trimmed value wins; one that trims to nothing
// is passed over like an unset one.
std::string HostProxyServer() {
    for (const char* name :
         {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
        const char* value = std::getenv(name);
        if (value) {
            std::string server = hostinfo::TrimmedText(value);
            if (!server.empty()) return server;
        }
    }
    return {};
}
