/*
 * Answers two Windows network calls with local functions instead of a loaded library.
 * LoadStandInLibrary picks a table of entry points by library name, and Symbol hands out their
 * addresses. Those functions get no object, so each library registers its roots in a per-thread
 * list while it lives, and a call reads the newest entry. Calls must therefore run on the thread
 * that created the library to see its roots.
 */
#include "StandInLibraries.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <vector>

#include "NetLibraries.h"
#include "NetLinks.h"
#include "SystemInfo.h"

namespace hostinfo {

namespace {

// The roots of the stand-in libraries alive on this thread, the newest last. The entry points
// have the Windows signatures, which carry no roots: they answer from the newest library's.
thread_local std::vector<const THostRoots*> liveRoots;

// With no library alive on the calling thread, the system roots answer.
const THostRoots& AnsweringRoots() {
    return liveRoots.empty() ? THostRoots::System() : *liveRoots.back();
}

int32_t ORB_SYSAPI ConnectedStateStandIn(uint32_t* flags, uint32_t /*reserved*/) {
    const auto state = ConnectedStateFlags(AnsweringRoots());
    // An unknown state stores 0 in flags and, like a known state of 0, returns 0.
    if (flags) *flags = state.value_or(0);
    return state && *state != 0 ? 1 : 0;
}

constexpr uint32_t kErrorInvalidParameter = 87;

void CopyName(char* target, std::size_t capacity, const std::string& text) {
    // One byte is kept for the terminator, so capacity must be at least 1; longer text is cut.
    const std::size_t length = std::min(text.size(), capacity - 1);
    std::memcpy(target, text.data(), length);
    target[length] = '\0';
}

uint32_t ORB_SYSAPI EnumConnectionsStandIn(TDialUpConnectionRecord* records, uint32_t* bufferSize,
                                           uint32_t* count) {
    if (!bufferSize || !count) return kErrorInvalidParameter;
    // The caller must fill in Size of the first record before the call; it is checked only once
    // the buffer is known to hold a whole record.
    if (records && (*bufferSize < kDialUpRecordSize || records[0].Size != kDialUpRecordSize)) {
        return kErrorInvalidSize;
    }
    const std::vector<TNetLink> links = ActivePointToPointLinks(AnsweringRoots());
    const uint32_t capacity = records ? *bufferSize / kDialUpRecordSize : 0;
    *count = static_cast<uint32_t>(links.size());
    // Nothing is written to the records unless all links fit. With two links and room for one,
    // count becomes 2, bufferSize becomes two records, and the caller can retry. Null records give
    // capacity 0, which succeeds only when there are no links.
    if (links.size() > capacity) {
        *bufferSize = static_cast<uint32_t>(links.size()) * kDialUpRecordSize;
        return kErrorBufferTooSmall;
    }
    for (std::size_t i = 0; i < links.size(); ++i) {
        TDialUpConnectionRecord& record = records[i];
        std::memset(&record, 0, sizeof record);
        record.Size = kDialUpRecordSize;
        // Handles start at 1, so no record carries a zero handle.
        record.Handle = static_cast<uint32_t>(i + 1);
        CopyName(record.EntryName, sizeof record.EntryName, links[i].Name);
        CopyName(record.DeviceType, sizeof record.DeviceType, "modem");
        CopyName(record.DeviceName, sizeof record.DeviceName, links[i].Name);
    }
    *bufferSize = static_cast<uint32_t>(links.size()) * kDialUpRecordSize;
    return 0;
}

// A library whose entry points are functions of this program.
class TStandInLibrary : public TDynamicLibrary {
public:
    TStandInLibrary(std::map<std::string, void*> entries, const THostRoots& roots)
        : entries_(std::move(entries)), roots_(roots) {
        // The list holds the address of this object's own copy, not of the caller's roots, which
        // may go away sooner. Copying is deleted because a copy would not be registered.
        liveRoots.push_back(&roots_);
    }
    // Erasing by address lets libraries be destroyed in any order, but on the thread that built
    // them, since the list is per thread.
    ~TStandInLibrary() override { std::erase(liveRoots, &roots_); }
    TStandInLibrary(const TStandInLibrary&) = delete;
    TStandInLibrary& operator=(const TStandInLibrary&) = delete;

    void* Symbol(const std::string& name) const override {
        const auto found = entries_.find(name);
        return found == entries_.end() ? nullptr : found->second;
    }

private:
    std::map<std::string, void*> entries_;
    THostRoots roots_;
};

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The cast keeps negative char values out of tolower, where they are undefined.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::unique_ptr<TDynamicLibrary> LoadStandInLibrary(const std::string& name,
                                                    const THostRoots& roots) {
    if (SameNameIgnoringCase(name, kInternetLibrary)) {
        return std::make_unique<TStandInLibrary>(
            std::map<std::string, void*>{
                {kConnectedStateEntry, reinterpret_cast<void*>(&ConnectedStateStandIn)}},
            roots);
    }
    if (SameNameIgnoringCase(name, kDialUpLibrary)) {
        return std::make_unique<TStandInLibrary>(
            std::map<std::string, void*>{
                {kEnumConnectionsEntry, reinterpret_cast<void*>(&EnumConnectionsStandIn)}},
            roots);
    }
    return nullptr;
}

}  // namespace hostinfo
