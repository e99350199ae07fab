// Connection facts from the network libraries, each loaded for the one call and released.

#include <vector>

#include "DynamicLibrary.h"
#include "NetLibraries.h"
#include "SystemInfo.h"

// Nullopt means the question could not be asked; 0 means it was answered with no connection,
// whatever the call left in flags.
std::optional<uint32_t> ConnectedStateFlags(const THostRoots& /*roots*/) {
    const auto library = LibraryLoader().Load(kInternetLibrary);
    if (!library) return std::nullopt;
    const auto connected = SymbolAs<TConnectedStateProc>(*library, kConnectedStateEntry);
    if (!connected) return std::nullopt;
    uint32_t flags = 0;
    if (!connected(&flags, 0)) return 0u;
    return flags;
}

// -1 stands for a missing library or entry point, 0 also for a failed enumeration.
int ActiveDialUpConnections(const THostRoots& /*roots*/) {
    const auto library = LibraryLoader().Load(kDialUpLibrary);
    if (!library) return -1;
    const auto enumerate = SymbolAs<TEnumConnectionsProc>(*library, kEnumConnectionsEntry);
    if (!enumerate) return -1;
    std::vector<TDialUpConnectionRecord> records(1);
    for (int attempt = 0; attempt < 4; ++attempt) {
        records.front().Size = kDialUpRecordSize;
        uint32_t bufferSize = static_cast<uint32_t>(records.size() * sizeof records.front());
        uint32_t count = 0;
        const uint32_t result = enumerate(records.data(), &bufferSize, &count);
        if (result == 0) return static_cast<int>(count);
        if (result != kErrorBufferTooSmall) return 0;
        // bufferSize now holds the size the call wants. The added record covers the division's
        // remainder: with 100-byte records, 250 bytes give 3. Four attempts bound the loop if the
        // list keeps growing.
        records.resize(bufferSize / sizeof records.front() + 1);
    }
    return 0;
}

std::string HostProxyServer() {
    return {};
}
