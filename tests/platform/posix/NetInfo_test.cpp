/*
 * Runs the network queries, and the libraries that stand in for the Windows ones, against a fake
 * host tree. A test adds interfaces, writes routing tables under proc/net and passes host.Roots()
 * on, so that results rest on those files and the proxy variables and not on the real machine.
 * Some tests rewrite a table midway, so the code under test has to read it afresh.
 */
#include <gtest/gtest.h>

#include <array>

#include "DynamicLibrary.h"
#include "HostTreeFixture.h"
#include "NetLibraries.h"
#include "SystemInfo.h"

namespace {

// Interface types are Linux's own numbers. The tests pass flags as hex words: 0x10d1 has both the
// up bit 0x1 and the point-to-point bit 0x10, 0x1003 has only the first of these two and 0x1090
// only the second.
constexpr unsigned kUp = 0x1, kPointToPoint = 0x10, kEther = 1, kPpp = 512, kLoopback = 772;
constexpr const char* kRouteHeader =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

std::string Route(const std::string& interface, const std::string& destination,
                  const std::string& flags, int metric, const std::string& mask) {
    return interface + "\t" + destination + "\t0100A8C0\t" + flags + "\t0\t0\t" +
           std::to_string(metric) + "\t" + mask + "\t0\t0\t0\n";
}

// Proxy variables unset for the scope, so that the host's own do not leak into a test.
struct TNoProxy {
    // Both spellings of each name are cleared, because the flag tests compare the whole value and
    // a set proxy would add kConnectedProxy to it.
    TScopedEnv a{"http_proxy", std::nullopt}, b{"HTTP_PROXY", std::nullopt},
        c{"https_proxy", std::nullopt}, d{"HTTPS_PROXY", std::nullopt},
        e{"all_proxy", std::nullopt}, f{"ALL_PROXY", std::nullopt};
};

}  // namespace

TEST(NetInfo, DefaultRouteInterfaceDecidesBetweenLanAndModem) {
    TNoProxy noProxy;
    THostTreeFixture host;
    host.AddInterface("lo", 0x9, kLoopback)
        .AddInterface("eth0", 0x1003, kEther)
        .AddInterface("ppp0", 0x10d1, kPpp)
        .AddInterface("wg0", 0x91, 65534);

    // The LAN route has the lower metric; a route to a subnet never counts.
    host.Write("proc/net/route", std::string(kRouteHeader) +
                                     Route("ppp0", "0000A8C0", "0001", 0, "00FFFFFF") +
                                     Route("ppp0", "00000000", "0003", 600, "00000000") +
                                     Route("eth0", "00000000", "0003", 100, "00000000"));
    EXPECT_EQ(ConnectedStateFlags(host.Roots()), kConnectedLan);

    // The eth0 row now comes first but has metric 100 against 50, so the metric decides and not
    // the order of the rows.
    host.Write("proc/net/route", std::string(kRouteHeader) +
                                     Route("eth0", "00000000", "0003", 100, "00000000") +
                                     Route("ppp0", "00000000", "0003", 50, "00000000"));
    EXPECT_EQ(ConnectedStateFlags(host.Roots()), kConnectedModem);

    // A VPN tunnel runs over some other connection: LAN, as a VPN adapter on Windows.
    host.Write("proc/net/route",
               std::string(kRouteHeader) + Route("wg0", "00000000", "0001", 0, "00000000"));
    EXPECT_EQ(ConnectedStateFlags(host.Roots()), kConnectedLan);

    // A route that is down is no route.
    host.Write("proc/net/route",
               std::string(kRouteHeader) + Route("eth0", "00000000", "0002", 0, "00000000"));
    // Flags 0002 lack the up bit. The table was readable, so the answer is the value 0 and not an
    // empty optional.
    EXPECT_EQ(ConnectedStateFlags(host.Roots()), 0u);
}

TEST(NetInfo, DefaultRouteThroughATunnelIsLan) {
    // tun0 and ppp0 have the same flags 0x10d1 and differ only in type, 65534 against 512, so the
    // type has to tell a tunnel from a dial-up line.
    const struct {
        const char* Name;
        unsigned Flags, Type;
        uint32_t Expected;
    } cases[] = {
        {"tun0", 0x10d1, 65534, kConnectedLan},  // OpenVPN and other tun devices
        {"wg0", 0x91, 65534, kConnectedLan},     // WireGuard
        {"wg-office", 0x91, 65534, kConnectedLan},
        {"vpn0", 0x10d1, 65534, kConnectedLan},  // a tun device under another name
        {"gre1", 0x91, 778, kConnectedLan},
        {"tap0", 0x1003, kEther, kConnectedLan},
        {"ppp0", 0x10d1, kPpp, kConnectedModem},
        {"tunnel-ppp", 0x10d1, kPpp, kConnectedModem},  // PPP whatever its name
        {"sl0", 0x10d1, 256, kConnectedModem},          // another point-to-point line
    };
    TNoProxy noProxy;
    for (const auto& c : cases) {
        THostTreeFixture host;
        host.AddInterface("eth0", 0x1003, kEther).AddInterface(c.Name, c.Flags, c.Type);
        host.Write("proc/net/route", std::string(kRouteHeader) +
                                         Route(c.Name, "00000000", "0001", 0, "00000000") +
                                         Route("eth0", "00000000", "0003", 100, "00000000"));
        EXPECT_EQ(ConnectedStateFlags(host.Roots()), c.Expected) << c.Name;
        EXPECT_EQ(ActiveDialUpConnections(host.Roots()), c.Expected == kConnectedModem ? 1 : 0)
            << c.Name;
    }
}

TEST(NetInfo, IPv6DefaultRouteWhenThereIsNoIPv4One) {
    TNoProxy noProxy;
    THostTreeFixture host;
    host.AddInterface("eth0", 0x1003, kEther);
    const std::string zero(32, '0');
    // The IPv4 table is present but has no rows, so the IPv6 one has to decide. The lo row has
    // flags 00200200, without the up bit 1; the eth0 row has 00000003, up and through a gateway.
    host.Write("proc/net/route", kRouteHeader)
        .Write("proc/net/ipv6_route",
               // the kernel's reject route on lo, then the real default route
               zero + " 00 " + zero + " 00 " + zero + " ffffffff 00000001 00000000 00200200 lo\n" +
                   zero + " 00 " + zero + " 00 fe800000000000000000000000000001 00000400 " +
                   "00000001 00000000 00000003 eth0\n");
    EXPECT_EQ(ConnectedStateFlags(host.Roots()), kConnectedLan);
}

TEST(NetInfo, ProxyFlagFromTheUserEnvironment) {
    TNoProxy noProxy;
    THostTreeFixture host;
    host.AddInterface("eth0", 0x1003, kEther)
        .Write("proc/net/route",
               std::string(kRouteHeader) + Route("eth0", "00000000", "0003", 0, "00000000"));
    EXPECT_EQ(HostProxyServer(), "");
    TScopedEnv proxy("https_proxy", "http://proxy.example:3128");
    EXPECT_EQ(HostProxyServer(), "http://proxy.example:3128");
    EXPECT_EQ(ConnectedStateFlags(host.Roots()), kConnectedLan | kConnectedProxy);
}

TEST(NetInfo, UnreadableRoutingTableMeansNoQuery) {
    THostTreeFixture host;
    // With no routing table written the result is empty, whereas a table without routes gives 0.
    EXPECT_FALSE(ConnectedStateFlags(host.Roots()).has_value());
}

TEST(NetInfo, DialUpConnectionsAreThePointToPointLinksThatAreUp) {
    THostTreeFixture host;
    host.AddInterface("eth0", 0x1003, kEther)
        .AddInterface("ppp0", 0x10d1, kPpp)
        .AddInterface("ppp1", 0x1090, kPpp)   // down
        .AddInterface("tun0", 0x10d1, 65534)  // a VPN tunnel dials nothing
        .AddInterface("wg0", 0x91, 65534);
    // Only ppp0 counts: ppp1 lacks the up bit, and the tunnels are of type 65534. No routing table
    // is written, so the count rests on the interfaces alone.
    EXPECT_EQ(ActiveDialUpConnections(host.Roots()), 1);
}

TEST(NetInfo, StandInConnectedStateQuery) {
    TNoProxy noProxy;
    THostTreeFixture host;
    host.AddInterface("eth0", 0x1003, kEther);
    const auto library = SystemLibraryLoader().LoadFor("WinINet.DLL", host.Roots());
    ASSERT_TRUE(library);
    const auto query = SymbolAs<TConnectedStateProc>(*library, kConnectedStateEntry);
    ASSERT_TRUE(query);
    EXPECT_EQ(library->Symbol("InternetGetConnectedStateEx"), nullptr);

    // Starts at 99 so that the 0 below proves that the call writes the flags even when it returns
    // 0.
    uint32_t flags = 99;
    host.Write("proc/net/route", kRouteHeader);
    EXPECT_EQ(query(&flags, 0), 0);
    EXPECT_EQ(flags, 0u);

    host.Write("proc/net/route",
               std::string(kRouteHeader) + Route("eth0", "00000000", "0003", 0, "00000000"));
    EXPECT_NE(query(&flags, 0), 0);
    EXPECT_EQ(flags, kConnectedLan);
}

TEST(NetInfo, StandInEnumerationFillsTheRecordsOrAsksForMoreRoom) {
    THostTreeFixture host;
    for (const char* name : {"ppp0", "ppp1", "ppp2", "ppp3", "ppp4"})
        host.AddInterface(name, 0x10d1, kPpp);
    const auto library = SystemLibraryLoader().LoadFor("rasapi32.dll", host.Roots());
    ASSERT_TRUE(library);
    const auto enumerate = SymbolAs<TEnumConnectionsProc>(*library, kEnumConnectionsEntry);
    ASSERT_TRUE(enumerate);

    std::array<TDialUpConnectionRecord, 4> records{};
    records[0].Size = kDialUpRecordSize;
    // size goes in as the bytes available and comes back as the bytes needed: with room for four
    // records and five links up it becomes 5 * kDialUpRecordSize. count gets the full number
    // although the call fails.
    uint32_t size = sizeof records, count = 0;
    EXPECT_EQ(enumerate(records.data(), &size, &count), kErrorBufferTooSmall);
    EXPECT_EQ(count, 5u);
    EXPECT_EQ(size, 5 * kDialUpRecordSize);

    std::filesystem::remove_all(host.Root() + "/sys/class/net/ppp4");
    std::filesystem::remove_all(host.Root() + "/sys/class/net/ppp3");
    // The failed call left the size of five records here, more than the array holds, so it must be
    // set back before the next call.
    size = sizeof records;
    EXPECT_EQ(enumerate(records.data(), &size, &count), 0u);
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(std::string(records[2].EntryName), "ppp2");
    EXPECT_EQ(records[2].Size, kDialUpRecordSize);

    // The caller must announce the record size it uses.
    records[0].Size = 100;
    // Buffer and links are those of the call that succeeded; the wrong Size in the first record is
    // enough for a refusal.
    size = sizeof records;
    EXPECT_EQ(enumerate(records.data(), &size, &count), kErrorInvalidSize);
}

TEST(NetInfo, SystemLoaderLoadsOtherLibrariesFromTheSystem) {
    EXPECT_FALSE(SystemLibraryLoader().Load("no-such-library.dll"));
    const auto c = SystemLibraryLoader().Load("libc.so.6");
    ASSERT_TRUE(c);
    EXPECT_NE(c->Symbol("strlen"), nullptr);
    EXPECT_EQ(c->Symbol("no_such_function_here"), nullptr);
}
