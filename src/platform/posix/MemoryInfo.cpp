// Physical memory from the kernel's memory table; the address space from this process's mappings.

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <sstream>

#include "HostFiles.h"
#include "SystemInfo.h"

namespace {

std::optional<uint64_t> KilobyteField(const std::string& table, const std::string& key) {
    const auto value = hostinfo::ColonField(table, key);
    if (!value) return std::nullopt;
    return std::strtoull(value->c_str(), nullptr, 10);
}

// The user address space ends at the power of two above the highest mapping of the process, the
// kernel's fixed page of the oldest system-call interface aside.
void ReadAddressSpace(const THostRoots& roots, TMemoryInfo& info) {
    const auto maps = hostinfo::ReadHostFile(roots.Proc + "/self/maps");
    if (!maps) return;
    uint64_t top = 0, used = 0;
    for (const std::string& line : hostinfo::SplitLines(*maps)) {
        if (line.find("[vsyscall]") != std::string::npos) continue;
        std::istringstream fields(line);
        std::string range;
        if (!(fields >> range)) continue;
        const std::size_t dash = range.find('-');
        if (dash == std::string::npos) continue;
        const uint64_t start = std::strtoull(range.substr(0, dash).c_str(), nullptr, 16);
        const uint64_t end = std::strtoull(range.substr(dash + 1).c_str(), nullptr, 16);
        if (end <= start) continue;
        used += end - start;
        top = std::max(top, end);
    }
    if (top == 0) return;
    const uint64_t total = std::bit_ceil(top);
    info.VirtTotalKB = total / 1024;
    info.VirtFreeKB = (total - std::min(used, total)) / 1024;
}

}  // namespace

TMemoryInfo MemoryInfo(const THostRoots& roots) {
    TMemoryInfo info;
    if (const auto table = hostinfo::ReadHostFile(roots.Proc + "/meminfo")) {
        info.PhysTotalKB = KilobyteField(*table, "MemTotal").value_or(0);
        if (const auto available = KilobyteField(*table, "MemAvailable")) {
            info.PhysFreeKB = *available;
        } else {
            info.PhysFreeKB = KilobyteField(*table, "MemFree").value_or(0) +
                              KilobyteField(*table, "Buffers").value_or(0) +
                              KilobyteField(*table, "Cached").value_or(0);
        }
    }
    ReadAddressSpace(roots, info);
    return info;
}
