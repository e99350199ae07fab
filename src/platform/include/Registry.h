#pragma once
// Read-only access to the system registry. On Linux the registry is that of the Wine prefix
// ($WINEPREFIX, else ~/.wine): system.reg holds HKEY_LOCAL_MACHINE, user.reg HKEY_CURRENT_USER.
// No prefix, no file or a file that is not a Wine registry file means no key at all.
//
// The value types are kept: asking for a type other than the stored one raises
// ERegistryException "Invalid data type for '<name>'", as the Windows reader does.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "HostRoots.h"
#include "RtlErrors.h"

// The registry reader's error: a value of another type than the one asked for, and the like.
ORB_DECLARE_EXCEPTION(ERegistryException, Exception);

enum class TRegRoot { CurrentUser, LocalMachine };

// The kinds a reader tells apart: REG_SZ, REG_EXPAND_SZ, REG_DWORD, REG_BINARY; every other
// stored type (REG_MULTI_SZ, REG_QWORD, REG_NONE, ...) is Unknown.
enum class TRegDataType { Unknown, String, ExpandString, Integer, Binary };

// An open key, closed when the object is destroyed. Keys are never created or written.
class TRegistryKey {
public:
    virtual ~TRegistryKey() = default;

    // Opens Key under Root: components separated by backslashes, leading backslash optional,
    // empty components ignored, names compared without case. None when it does not exist or
    // cannot be read.
    // Linux: keys of HKEY_LOCAL_MACHINE\Software in a 64-bit prefix ("#arch=win64") are looked
    // for first in the 32-bit view (Software\Wow6432Node\...), where 32-bit installers such as
    // the product's and Firebird's write, as the 32-bit Windows program sees them, then in the
    // 64-bit view. Symbolic-link keys within a hive are followed. The hives are those of the
    // Wine prefix of Roots.
    static std::unique_ptr<TRegistryKey> Open(TRegRoot root, const std::string& key,
                                              const THostRoots& roots = THostRoots::System());

    virtual bool ValueExists(const std::string& name) const = 0;
    // Unknown when the value does not exist.
    virtual TRegDataType GetDataType(const std::string& name) const = 0;
    // Size of the value's data in bytes, -1 when the value does not exist. Strings count in the
    // ANSI code page with their terminating zero ("3.1" gives 4), as the ANSI API reports them.
    virtual int GetDataSize(const std::string& name) const = 0;
    // A string value (plain or expandable, not expanded), in the ANSI code page up to its first
    // zero character; characters the code page lacks become '?'. A value of another type raises
    // ERegistryException "Invalid data type for '<name>'"; a missing one gives the empty text.
    virtual std::string ReadString(const std::string& name) const = 0;
    // A 32-bit integer value (REG_DWORD); another type raises ERegistryException; a missing one
    // gives 0.
    virtual int32_t ReadInteger(const std::string& name) const = 0;
    // The bytes of a binary value (REG_BINARY); another type raises ERegistryException; a
    // missing one gives no bytes.
    virtual std::vector<uint8_t> ReadBinary(const std::string& name) const = 0;
};

// Forgets the registry files read so far. Files are cached per process by path, modification
// time and size, so this is only needed by tests that rewrite a file in place faster than the
// file system's clock ticks. No effect on Windows.
void FlushRegistryCache();
