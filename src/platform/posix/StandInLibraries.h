#pragma once
// Built-in stand-ins for the Windows network libraries, answering from this computer's own
// connection facts.

#include <memory>
#include <string>

#include "DynamicLibrary.h"
#include "HostRoots.h"

namespace hostinfo {

// The stand-in for the Windows library Name ("wininet.dll", "rasapi32.dll", any case), answering
// from the facts under Roots; none for every other name.
std::unique_ptr<TDynamicLibrary> LoadStandInLibrary(const std::string& name,
                                                    const THostRoots& roots);

}  // namespace hostinfo
