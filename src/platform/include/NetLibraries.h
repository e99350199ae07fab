#pragma once
// The two network libraries the connection probes bind at run time, their entry points and the
// data those entry points exchange.

#include <cstdint>

// Calling convention of the system's library entry points.
#if defined(_WIN32) && !defined(_WIN64)
#define ORB_SYSAPI __stdcall
#else
#define ORB_SYSAPI
#endif

inline constexpr const char* kInternetLibrary = "wininet.dll";
inline constexpr const char* kConnectedStateEntry = "InternetGetConnectedState";
inline constexpr const char* kDialUpLibrary = "rasapi32.dll";
inline constexpr const char* kEnumConnectionsEntry = "RasEnumConnectionsA";

// Flags of the connected-state query.
inline constexpr uint32_t kConnectedModem = 1;
inline constexpr uint32_t kConnectedLan = 2;
inline constexpr uint32_t kConnectedProxy = 4;

// The connected-state query: non-zero when the computer is connected; Flags receives the kind of
// connection. Reserved must be 0.
using TConnectedStateProc = int32_t(ORB_SYSAPI*)(uint32_t* flags, uint32_t reserved);

// One active dial-up connection as the enumeration writes it.
struct TDialUpConnectionRecord {
    uint32_t Size;  // the caller puts the record size into the first record
    uint32_t Handle;
    char EntryName[257];
    char DeviceType[17];
    char DeviceName[129];
};
inline constexpr uint32_t kDialUpRecordSize = 412;
static_assert(sizeof(TDialUpConnectionRecord) == kDialUpRecordSize);

// Results of the enumeration besides 0 (success).
inline constexpr uint32_t kErrorBufferTooSmall = 603;
inline constexpr uint32_t kErrorInvalidSize = 632;

// The dial-up enumeration: fills Records (BufferSize bytes, the first record's Size set by the
// caller) and gives the number of active connections in Count. When they do not all fit it
// returns kErrorBufferTooSmall and BufferSize receives the size needed.
using TEnumConnectionsProc = uint32_t(ORB_SYSAPI*)(TDialUpConnectionRecord* records,
                                                   uint32_t* bufferSize, uint32_t* count);
