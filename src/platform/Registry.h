#pragma once
// Read-only access to the system registry. On Linux the registry is that of the Wine prefix
// ($WINEPREFIX, else ~/.wine): system.reg holds HKEY_LOCAL_MACHINE, user.reg HKEY_CURRENT_USER.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "RtlErrors.h"

// The registry reader's error: a value of another type than the one asked for, and the like.
ORB_DECLARE_EXCEPTION(ERegistryException, Exception);

enum class TRegRoot { CurrentUser, LocalMachine };

enum class TRegDataType { Unknown, String, ExpandString, Integer, Binary };

// An open key, closed when the object is destroyed. Keys are never created or written.
class TRegistryKey {
public:
    virtual ~TRegistryKey() = default;

    // Opens Key (leading backslash optional, case-insensitive) under Root; none when it does not
    // exist or cannot be read.
    static std::unique_ptr<TRegistryKey> Open(TRegRoot root, const std::string& key);

    virtual bool ValueExists(const std::string& name) const = 0;
    // Unknown when the value does not exist.
    virtual TRegDataType GetDataType(const std::string& name) const = 0;
    // Size of the value's data in bytes, -1 when the value does not exist.
    virtual int GetDataSize(const std::string& name) const = 0;
    // A string value (plain or expandable), in the ANSI code page. A value of another type raises
    // ERegistryException "Invalid data type for '<name>'"; a missing one gives the empty text.
    virtual std::string ReadString(const std::string& name) const = 0;
    // A 32-bit integer value; another type raises ERegistryException; a missing one gives 0.
    virtual int32_t ReadInteger(const std::string& name) const = 0;
    // The bytes of a binary value; another type raises ERegistryException.
    virtual std::vector<uint8_t> ReadBinary(const std::string& name) const = 0;
};
