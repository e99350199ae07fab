/*
 * Finds the kind of Internet connection in two stages. The network library is asked for the live
 * state first; if that yields none, the configured proxy and then the active dial-up connections
 * decide. Libraries and entry points are looked up at run time, so a missing one leads to a
 * fallback result instead of a failure.
 */
#include "uInetInfo.h"

#include <array>
#include <cstdint>
#include <exception>
#include <vector>

#include "DynamicLibrary.h"
#include "NetLibraries.h"
#include "Registry.h"
#include "SystemInfo.h"

namespace {

constexpr const char* kProxySettingsKey =
    "\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet settings";
constexpr std::size_t kDialUpRecords = 4;

// Whether the user's proxy settings switch a proxy on and name its server. Raises the registry
// reader's error for values of an unexpected type.
bool ProxyConfigured(const TRegistryKey& key) {
    uint32_t enabled = 0;
    // The switch may be stored as raw bytes or as an integer, and both forms are accepted.
    if (key.GetDataType("ProxyEnable") == TRegDataType::Binary) {
        const std::vector<uint8_t> bytes = key.ReadBinary("ProxyEnable");
        if (bytes.size() > sizeof enabled) {
            throw ERegistryException("Invalid data size for 'ProxyEnable'");
        }
        // Bytes are joined with the lowest first: 01 00 00 00 gives 1. Fewer than four bytes leave
        // the upper part zero, and no bytes at all mean switched off.
        for (std::size_t i = 0; i < bytes.size(); ++i) enabled |= uint32_t{bytes[i]} << (8 * i);
    } else {
        enabled = static_cast<uint32_t>(key.ReadInteger("ProxyEnable"));
    }
    return enabled != 0 && !key.ReadString("ProxyServer").empty();
}

}  // namespace

int GetInternetConnType(const THostRoots& roots) {
    const int type = GetConnectedStateType(roots);
    if (type != kConnTypeNone) return type;
    return GetConfiguredConnType(roots);
}

int GetConnectedStateType(const THostRoots& roots) {
    const auto library = LibraryLoader().LoadFor(kInternetLibrary, roots);
    if (!library) return kConnTypeNone;
    const auto query = SymbolAs<TConnectedStateProc>(*library, kConnectedStateEntry);
    if (!query) return kConnTypeNone;
    uint32_t flags = 0;
    if (query(&flags, 0) == 0) return kConnTypeNone;
    // Several flags can be set at once, so the order of these tests decides: modem before LAN
    // before proxy.
    if (flags & kConnectedModem) return kConnTypeModem;
    if (flags & kConnectedLan) return kConnTypeLan;
    if (flags & kConnectedProxy) return kConnTypeProxy;
    return kConnTypeNone;
}

int GetConfiguredConnType(const THostRoots& roots) {
    int result = kConnTypeNone;
    try {
        // The host's proxy is consulted only when the key is absent; a key that exists with its
        // proxy switched off is a final answer for the proxy.
        if (const auto key = TRegistryKey::Open(TRegRoot::CurrentUser, kProxySettingsKey, roots)) {
            if (ProxyConfigured(*key)) result = kConnTypeProxy;
        } else if (!HostProxyServer().empty()) {
            // A system without these settings keeps the user's proxy elsewhere.
            result = kConnTypeProxy;
        }
    } catch (const std::exception&) {
        // Unreadable proxy settings count as no proxy.
    }
    // Placed after the try block so that unreadable proxy settings still lead to the dial-up
    // check. The -1 for a missing entry point is not above 0 and so counts as no connection.
    if (result == kConnTypeNone && CountDialUpConnections(roots) > 0) result = kConnTypeModem;
    return result;
}

int CountDialUpConnections(const THostRoots& roots) {
    const auto library = LibraryLoader().LoadFor(kDialUpLibrary, roots);
    if (!library) return 0;
    const auto enumerate = SymbolAs<TEnumConnectionsProc>(*library, kEnumConnectionsEntry);
    if (!enumerate) return -1;
    std::array<TDialUpConnectionRecord, kDialUpRecords> records{};
    // The enumeration call expects the size of one record in the first record, and the size of the
    // whole buffer separately.
    records[0].Size = kDialUpRecordSize;
    uint32_t bufferSize = kDialUpRecordSize * kDialUpRecords;
    uint32_t count = 0;
    const uint32_t status = enumerate(records.data(), &bufferSize, &count);
    // Only the count is used, not the records, so a buffer too small for the connections is
    // accepted as well.
    if (status == 0 || status == kErrorBufferTooSmall) return static_cast<int>(count);
    return 0;
}
