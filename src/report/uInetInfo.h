#pragma once
// The kind of the computer's Internet connection, as a connection-type code.

// Connection-type codes.
inline constexpr int kConnTypeNone = 0;
inline constexpr int kConnTypeProxy = 1;
inline constexpr int kConnTypeModem = 2;
inline constexpr int kConnTypeLan = 3;

// The connected-state query's answer, else the configured connection.
int GetInternetConnType();
// The code that the connected-state query of "wininet.dll" gives; 0 when it tells nothing or
// the library or its entry point is missing.
int GetConnectedStateType();
// Proxy when the user's proxy settings switch a proxy on and name a server, else modem when
// dial-up connections are active, else none.
int GetConfiguredConnType();
// Active dial-up connections as "rasapi32.dll" counts them; 0 when the library cannot be loaded
// or the enumeration fails, -1 when it lacks the entry point.
int CountDialUpConnections();
