/*
 * Checks how the connection type is worked out from the connected-state query, the dial-up
 * enumeration and the proxy settings. A TFakeLoader put in place by TLibraryLoaderOverride hands
 * out fake entry points, which take their answers from the global fake and record there what they
 * were given. A test therefore sets fake first, calls the function, then compares the code and
 * often checks that no library stayed loaded. The VPN test installs no override and describes the
 * machine through a host tree instead.
 */
#include "uInetInfo.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "DynamicLibrary.h"
#include "HostTreeFixture.h"
#include "NetLibraries.h"
#include "WinePrefixFixture.h"

namespace {

constexpr const char* kProxyKey = R"(Software\Microsoft\Windows\CurrentVersion\Internet Settings)";

// What the fake entry points answer and what they were given.
struct TFakeNet {
    int32_t Connected = 0;
    uint32_t Flags = 0;
    uint32_t EnumStatus = 0;
    uint32_t EnumCount = 0;
    uint32_t SeenBufferSize = 0;
    uint32_t SeenRecordSize = 0;
    int EnumCalls = 0;
};
// Global because the entry points are plain function pointers and have no parameter through which
// a test could pass its own state.
TFakeNet fake;

int32_t ORB_SYSAPI FakeConnectedState(uint32_t* flags, uint32_t reserved) {
    EXPECT_EQ(reserved, 0u);
    *flags = fake.Flags;
    return fake.Connected;
}

// Writes the count whatever status it returns, so a test can tell for which statuses the caller
// believes that count.
uint32_t ORB_SYSAPI FakeEnumConnections(TDialUpConnectionRecord* records, uint32_t* bufferSize,
                                        uint32_t* count) {
    ++fake.EnumCalls;
    fake.SeenBufferSize = *bufferSize;
    // Read from the first record before anything is written, so the caller has to fill in its Size
    // ahead of the call.
    fake.SeenRecordSize = records[0].Size;
    *count = fake.EnumCount;
    return fake.EnumStatus;
}

// A loader that knows only the libraries a test gives it and counts those still loaded.
class TFakeLoader : public TDynamicLibraryLoader {
public:
    using TEntries = std::map<std::string, void*>;

    // A second call with the same name replaces the earlier entries; the returned reference lets a
    // test chain several libraries.
    TFakeLoader& Library(const std::string& name, TEntries entries) {
        libraries_[name] = std::move(entries);
        return *this;
    }
    TFakeLoader& WithInternet() {
        return Library(kInternetLibrary,
                       {{kConnectedStateEntry, reinterpret_cast<void*>(&FakeConnectedState)}});
    }
    TFakeLoader& WithDialUp() {
        return Library(kDialUpLibrary,
                       {{kEnumConnectionsEntry, reinterpret_cast<void*>(&FakeEnumConnections)}});
    }
    int Loaded() const { return loaded_; }

    // Null stands for a library that is not installed. Each handle refers to this loader's
    // counter, so the loader has to outlive the handles it gives out.
    std::unique_ptr<TDynamicLibrary> Load(const std::string& name) override {
        const auto found = libraries_.find(name);
        if (found == libraries_.end()) return nullptr;
        return std::make_unique<TLibrary>(found->second, loaded_);
    }

private:
    class TLibrary : public TDynamicLibrary {
    public:
        // Counting up here and down in the destructor makes Loaded() the number of handles still
        // alive, which is how a test notices one that was not released.
        TLibrary(const TEntries& entries, int& loaded) : entries_(entries), loaded_(loaded) {
            ++loaded_;
        }
        ~TLibrary() override { --loaded_; }
        // A name that is absent and a name mapped to null look the same to the caller.
        void* Symbol(const std::string& name) const override {
            const auto found = entries_.find(name);
            return found == entries_.end() ? nullptr : found->second;
        }

    private:
        TEntries entries_;
        int& loaded_;
    };

    std::map<std::string, TEntries> libraries_;
    int loaded_ = 0;
};

class uInetInfo : public ::testing::Test {
protected:
    // The fake is shared by the tests in this program, so answers and call counts left by one test
    // would otherwise leak into the next.
    void SetUp() override { fake = TFakeNet{}; }

    // No proxy in the environment, whatever the machine running the tests has.
    TScopedEnv a{"http_proxy", std::nullopt}, b{"HTTP_PROXY", std::nullopt},
        c{"https_proxy", std::nullopt}, d{"HTTPS_PROXY", std::nullopt},
        e{"all_proxy", std::nullopt}, f{"ALL_PROXY", std::nullopt};
};

}  // namespace

TEST_F(uInetInfo, ConnectedStateFlagsGiveTheFirstMatchingCode) {
    TFakeLoader loader;
    loader.WithInternet();
    // Declared after the loader, so it is destroyed first and never outlives the loader it refers
    // to.
    TLibraryLoaderOverride use(loader);
    // The flags rank modem, then LAN, then proxy: with the three set together the result is modem,
    // and LAN with proxy gives LAN. An unknown bit such as 0x20 does not disturb a known one, 0x40
    // alone gives none, and a query that answers 0 makes its flags count for nothing.
    const struct {
        int32_t Connected;
        uint32_t Flags;
        int Code;
    } cases[] = {
        {1, kConnectedLan | kConnectedProxy, kConnTypeLan},
        {1, kConnectedModem | kConnectedLan | kConnectedProxy, kConnTypeModem},
        {1, kConnectedProxy, kConnTypeProxy},
        {1, 0x20 | kConnectedLan, kConnTypeLan},
        {1, 0x40, kConnTypeNone},
        {0, kConnectedLan, kConnTypeNone},
    };
    for (const auto& c : cases) {
        fake.Connected = c.Connected;
        fake.Flags = c.Flags;
        EXPECT_EQ(GetConnectedStateType(), c.Code) << c.Connected << " " << c.Flags;
        EXPECT_EQ(loader.Loaded(), 0) << "library released";
    }
}

TEST_F(uInetInfo, LanReportedByTheQueryDecidesAlone) {
    TFakeLoader loader;
    loader.WithInternet().WithDialUp();
    TLibraryLoaderOverride use(loader);
    fake.Connected = 1;
    fake.Flags = kConnectedLan | kConnectedProxy;
    // Three dial-up connections are on offer, so the zero call count below shows that the
    // enumeration was not even asked.
    fake.EnumCount = 3;
    EXPECT_EQ(GetInternetConnType(), kConnTypeLan);
    EXPECT_EQ(fake.EnumCalls, 0);
}

TEST_F(uInetInfo, MissingQueryTellsNothing) {
    TFakeLoader noLibrary;
    {
        // The inner block ends this override before the next one is installed.
        TLibraryLoaderOverride use(noLibrary);
        EXPECT_EQ(GetConnectedStateType(), kConnTypeNone);
    }
    TFakeLoader noEntry;
    // The library loads here but yields no usable address, so the handle still has to be released
    // on the early way out.
    noEntry.Library(kInternetLibrary, {{"InternetGetConnectedStateExA", nullptr}});
    TLibraryLoaderOverride use(noEntry);
    EXPECT_EQ(GetConnectedStateType(), kConnTypeNone);
    EXPECT_EQ(noEntry.Loaded(), 0);
}

// A missing library means no dial-up connections, 0, while a library that lacks the entry gives
// -1; the two results are kept apart.
TEST_F(uInetInfo, DialUpCountThroughTheEnumeration) {
    {
        TFakeLoader noLibrary;
        TLibraryLoaderOverride use(noLibrary);
        EXPECT_EQ(CountDialUpConnections(), 0);
    }
    {
        TFakeLoader noEntry;
        noEntry.Library(kDialUpLibrary, {});
        TLibraryLoaderOverride use(noEntry);
        EXPECT_EQ(CountDialUpConnections(), -1);
        EXPECT_EQ(noEntry.Loaded(), 0);
    }
    TFakeLoader loader;
    loader.WithDialUp();
    TLibraryLoaderOverride use(loader);
    // The count is believed for status 0 and for a buffer that is too small, where 5 stays 5.
    // Another status gives 0 even though the fake reports 3 or 1.
    const struct {
        uint32_t Status;
        uint32_t Count;
        int Expected;
    } cases[] = {
        {0, 0, 0}, {0, 2, 2}, {kErrorBufferTooSmall, 5, 5}, {kErrorInvalidSize, 3, 0}, {87, 1, 0},
    };
    for (const auto& c : cases) {
        fake.EnumStatus = c.Status;
        fake.EnumCount = c.Count;
        EXPECT_EQ(CountDialUpConnections(), c.Expected) << c.Status << " " << c.Count;
        // 1648 is 4 times 412: the caller offers room for four records of 412 bytes each.
        EXPECT_EQ(fake.SeenBufferSize, 1648u);
        EXPECT_EQ(fake.SeenRecordSize, 412u);
        EXPECT_EQ(loader.Loaded(), 0);
    }
}

TEST_F(uInetInfo, FiveDialUpConnectionsMakeAModemConnection) {
    TWinePrefixFixture prefix;
    prefix.Write();
    TFakeLoader loader;
    loader.WithDialUp();
    TLibraryLoaderOverride use(loader);
    fake.EnumStatus = kErrorBufferTooSmall;
    // Five records do not fit the room for four, hence the status above; the count must still lead
    // to a modem. The loader has no internet library, so the connected-state query cannot decide
    // first.
    fake.EnumCount = 5;
    EXPECT_EQ(GetInternetConnType(prefix.Roots()), kConnTypeModem);
}

TEST_F(uInetInfo, ProxySettingsOfTheUser) {
    // Both texts go into the registry as raw value data, so the quotes and the dword: or hex:
    // prefix belong to them. An empty enable text leaves ProxyEnable out altogether, which differs
    // from storing 0.
    const auto proxyValue = [](const std::string& enable, const std::string& server) {
        return [=](TWinePrefixFixture& prefix) {
            if (!enable.empty()) prefix.AddUserValue(kProxyKey, "ProxyEnable", enable);
            prefix.AddUserValue(kProxyKey, "ProxyServer", server);
        };
    };
    // Binary data switches the proxy on when one of its bytes is not zero, wherever it stands:
    // 01,00,00,00 and 00,00,00,01 and the single byte 01 all do. Five bytes are too many and count
    // as unreadable.
    const struct {
        const char* Enable;
        const char* Server;
        int Expected;  // with two active dial-up connections
    } cases[] = {
        {"dword:00000001", "\"proxy.example:8080\"", kConnTypeProxy},
        {"hex:01,00,00,00", "\"proxy.example:8080\"", kConnTypeProxy},
        {"hex:00,00,00,01", "\"proxy.example:8080\"", kConnTypeProxy},
        {"hex:01", "\"proxy.example:8080\"", kConnTypeProxy},
        {"dword:00000000", "\"proxy.example:8080\"", kConnTypeModem},
        {"hex:00,00", "\"proxy.example:8080\"", kConnTypeModem},
        // A proxy switched on without a server is no proxy: the dial-up count decides.
        {"dword:00000001", "\"\"", kConnTypeModem},
        // Unreadable settings count as none.
        {"hex:01,00,00,00,00", "\"proxy.example:8080\"", kConnTypeModem},
        {"\"1\"", "\"proxy.example:8080\"", kConnTypeModem},
        {"dword:00000001", "dword:00000001", kConnTypeModem},
        {"", "\"proxy.example:8080\"", kConnTypeModem},
    };
    TFakeLoader loader;
    loader.WithDialUp();
    TLibraryLoaderOverride use(loader);
    for (const auto& c : cases) {
        TWinePrefixFixture prefix;
        proxyValue(c.Enable, c.Server)(prefix);
        prefix.Write();
        // With two dial-up connections active, a proxy result shows that the proxy outranks them.
        fake.EnumCount = 2;
        EXPECT_EQ(GetConfiguredConnType(prefix.Roots()), c.Expected) << c.Enable << " " << c.Server;
        fake.EnumCount = 0;
        // Without dial-up connections an expected modem falls back to none, while a proxy result
        // stays as it was.
        const int withoutDialUp = c.Expected == kConnTypeModem ? kConnTypeNone : c.Expected;
        EXPECT_EQ(GetConfiguredConnType(prefix.Roots()), withoutDialUp)
            << c.Enable << " " << c.Server;
    }
}

// Through the system's own libraries: a VPN tunnel carrying the default route is a LAN
// connection, and no tunnel is a dial-up connection.
TEST_F(uInetInfo, DefaultRouteThroughAVpnTunnelIsLan) {
    // Both routes have destination and mask 00000000, but tun0 has metric 0 against 100 for eth0,
    // so the tunnel carries the default route although eth0 is up as well.
    THostTreeFixture host;
    host.AddInterface("eth0", 0x1003, 1)
        .AddInterface("tun0", 0x10d1, 65534)
        .AddInterface("wg0", 0x91, 65534)
        .Write("proc/net/route",
               "Iface\tDestination\tGateway\tFlags\tRefCnt\tUse\tMetric\tMask\n"
               "tun0\t00000000\t00000000\t0001\t0\t0\t0\t00000000\n"
               "eth0\t00000000\t0100A8C0\t0003\t0\t0\t100\t00000000\n");
    EXPECT_EQ(GetInternetConnType(host.Roots()), kConnTypeLan);
    EXPECT_EQ(CountDialUpConnections(host.Roots()), 0);
}

TEST_F(uInetInfo, ProxyOfTheEnvironmentWhereTheRegistryHasNoSettings) {
    // An empty loader: neither the query nor the enumeration exists, so only the proxy settings
    // can change the result.
    TFakeLoader loader;
    TLibraryLoaderOverride use(loader);
    TWinePrefixFixture prefix;
    prefix.Write();
    EXPECT_EQ(GetConfiguredConnType(prefix.Roots()), kConnTypeNone);
    TScopedEnv proxy("http_proxy", std::string("http://proxy.example:3128"));
    EXPECT_EQ(GetConfiguredConnType(prefix.Roots()), kConnTypeProxy);

    // Settings in the registry govern: switched off there, the environment does not count.
    prefix.AddUserDword(kProxyKey, "ProxyEnable", 0).Write();
    EXPECT_EQ(GetConfiguredConnType(prefix.Roots()), kConnTypeNone);
}
