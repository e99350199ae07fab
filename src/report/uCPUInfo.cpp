/*
 * Supplies the processor's identifier, from the registry or else the host, and turns a
 * processor-type code into a short name.
 */
#include "uCPUInfo.h"

#include "Registry.h"
#include "SystemInfo.h"

namespace {

constexpr const char* kProcessorKey = "\\Hardware\\Description\\System\\CentralProcessor\\0";

}  // namespace

std::string GetCPUIdentifier(const THostRoots& roots) {
    const auto key = TRegistryKey::Open(TRegRoot::LocalMachine, kProcessorKey, roots);
    if (!key) return HostProcessorIdentifier(roots);
    return key->ReadString("Identifier");
}

std::string ProcessorTypeText(uint32_t code) {
    switch (code) {
        case 386:
            return "Intel 386";
        case 486:
            return "Intel 486";
        case 586:
            return "Intel Pentium";
        case 4000:
            // Only 4000 reaches this line, so the text is "Mips R4000".
            return "Mips R" + std::to_string(code);
        case 21064:
            return "Alpha 21064";
        default:
            // A code without a name is still shown, so 8664 gives "8664".
            return std::to_string(code);
    }
}
