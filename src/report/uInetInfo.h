#pragma once
// The kind of the computer's Internet connection, as a connection-type code.

#include "HostRoots.h"

// The registry, the network libraries' stand-ins and the system's facts below are those under
// Roots.

// Connection-type codes.
inline constexpr int kConnTypeNone = 0;
inline constexpr int kConnTypeProxy = 1;
inline constexpr int kConnTypeModem = 2;
inline constexpr int kConnTypeLan = 3;

// The connected-state query's answer, else the configured connection.
int GetInternetConnType(const THostRoots& roots = THostRoots::System());
// The code that the connected-state query of "wininet.dll" gives; 0 when it tells nothing or
// the library or its entry point is missing.
int GetConnectedStateType(const THostRoots& roots = THostRoots::System());
// Proxy when the user's proxy settings switch a proxy on and name a server, else modem when
// dial-up connections are active, else none.
int GetConfiguredConnType(const THostRoots& roots = THostRoots::System());
// Active dial-up connections as "rasapi32.dll" counts them; 0 when the library cannot be loaded
// or the enumeration fails, -1 when it lacks the entry point.
int CountDialUpConnections(const THostRoots& roots = THostRoots::System());
