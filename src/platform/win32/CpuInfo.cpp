// The processor: type and count from the system, name and clock from the processor description
// the system keeps in the registry.

#include <windows.h>

#include <algorithm>
#include <cctype>

#include "Registry.h"
#include "SystemInfo.h"

namespace {

constexpr const char* kProcessorKey = "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0";

std::string Trimmed(std::string text) {
    const auto isSpace = [](char ch) { return std::isspace(static_cast<unsigned char>(ch)) != 0; };
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), isSpace));
    text.erase(std::find_if_not(text.rbegin(), text.rend(), isSpace).base(), text.end());
    return text;
}

}  // namespace

TProcessorInfo ProcessorInfo(const THostRoots& /*roots*/) {
    SYSTEM_INFO system{};
    GetNativeSystemInfo(&system);
    TProcessorInfo info;
    info.TypeCode = system.dwProcessorType;
    info.Count = static_cast<int>(std::min<DWORD>(system.dwNumberOfProcessors, 255));
    if (auto key = TRegistryKey::Open(TRegRoot::LocalMachine, kProcessorKey)) {
        try {
            info.Name = Trimmed(key->ReadString("ProcessorNameString"));
            info.SpeedMHz = static_cast<uint32_t>(key->ReadInteger("~MHz"));
        } catch (const ERegistryException&) {
            // A description of another shape leaves the remaining fields empty.
        }
    }
    return info;
}

std::string HostProcessorIdentifier(const THostRoots& /*roots*/) {
    return {};
}
