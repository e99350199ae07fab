#pragma once
// The processor's identifier and type texts.

#include <cstdint>
#include <string>

#include "HostRoots.h"

// The identifier text of the first processor from the registry's processor description, empty
// when the key holds no such value. Where the registry has no processor description at all, the
// system's own identifier (HostProcessorIdentifier). A value that is not a string raises
// ERegistryException. The registry and the system's facts are those under Roots.
std::string GetCPUIdentifier(const THostRoots& roots = THostRoots::System());
// A short text for the system's processor-type code: "Intel 386", "Intel 486", "Intel Pentium",
// "Mips R4000", "Alpha 21064", otherwise the code in decimal.
std::string ProcessorTypeText(uint32_t code);
