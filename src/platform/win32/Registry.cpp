// The registry through the ANSI registry API, opened for reading only.

#include "Registry.h"

#include <windows.h>

#include <optional>
#include <sstream>

#include "RegistryValues.h"
#include "WinHandles.h"

namespace {

// Key without a leading backslash and without empty components.
std::string NormalizedKey(const std::string& key) {
    std::string result;
    std::istringstream parts(key);
    // For example "\Software\\Tools\" splits into empty, "Software", empty and "Tools", and
    // becomes "Software\Tools".
    for (std::string part; std::getline(parts, part, '\\');) {
        if (part.empty()) continue;
        if (!result.empty()) result += '\\';
        result += part;
    }
    return result;
}

struct TRegValue {
    DWORD Type = REG_NONE;
    std::vector<uint8_t> Data;  // as the ANSI API delivers it: strings converted
};

// Owns one open key. Values are fetched from the system on each call, through Read when the data
// is needed. A value that cannot be read gives a default, while one of the wrong type raises an
// error.
class TWinRegistryKey final : public TRegistryKey {
public:
    explicit TWinRegistryKey(HKEY key) : key_(key) {}

    bool ValueExists(const std::string& name) const override {
        // With every output null the call only tests for the value and copies no data.
        return RegQueryValueExA(key_.get(), name.c_str(), nullptr, nullptr, nullptr, nullptr) ==
               ERROR_SUCCESS;
    }

    TRegDataType GetDataType(const std::string& name) const override {
        DWORD type = REG_NONE;
        if (RegQueryValueExA(key_.get(), name.c_str(), nullptr, &type, nullptr, nullptr) !=
            ERROR_SUCCESS)
            return TRegDataType::Unknown;
        return RegDataTypeOf(type);
    }

    // -1 tells a missing value from an empty one, which gives 0. For strings this counts the
    // converted ANSI bytes, with a stored terminator included.
    int GetDataSize(const std::string& name) const override {
        const auto value = Read(name);
        return value ? static_cast<int>(value->Data.size()) : -1;
    }

    std::string ReadString(const std::string& name) const override {
        const auto value = Read(name);
        if (!value) return {};
        const TRegDataType kind = RegDataTypeOf(value->Type);
        // An expandable string is returned as stored, with its %NAME% parts left in place.
        if (kind != TRegDataType::String && kind != TRegDataType::ExpandString)
            RaiseInvalidRegistryType(name);
        std::string text(value->Data.begin(), value->Data.end());
        // Registry strings may be stored with or without a terminator, so the text is built from
        // the byte count and then cut at the first zero: "ab", 0 gives "ab".
        if (const auto zero = text.find('\0'); zero != std::string::npos) text.resize(zero);
        return text;
    }

    int32_t ReadInteger(const std::string& name) const override {
        const auto value = Read(name);
        // A missing value reads as 0 without an error; GetDataType or ValueExists tells it from a
        // stored 0.
        if (!value) return 0;
        if (RegDataTypeOf(value->Type) != TRegDataType::Integer) RaiseInvalidRegistryType(name);
        return RegistryDword(value->Data);
    }

    std::vector<uint8_t> ReadBinary(const std::string& name) const override {
        auto value = Read(name);
        if (!value) return {};
        if (RegDataTypeOf(value->Type) != TRegDataType::Binary) RaiseInvalidRegistryType(name);
        // Data is a member of a local, which return would copy, so the move is spelled out.
        return std::move(value->Data);
    }

private:
    // The value's type and data; none when it does not exist. The size is asked for first and
    // the read repeated while the value grows in between.
    std::optional<TRegValue> Read(const std::string& name) const {
        TRegValue value;
        DWORD size = 0;
        LONG status =
            RegQueryValueExA(key_.get(), name.c_str(), nullptr, &value.Type, nullptr, &size);
        while (status == ERROR_SUCCESS || status == ERROR_MORE_DATA) {
            value.Data.resize(size);
            DWORD got = size;
            // The type is fetched again with the data, so both come from the same call even if the
            // value was replaced since the size query.
            status = RegQueryValueExA(key_.get(), name.c_str(), nullptr, &value.Type,
                                      value.Data.empty() ? nullptr : value.Data.data(), &got);
            if (status == ERROR_SUCCESS) {
                // The value may have shrunk since the size was asked, so the buffer is cut to the
                // bytes delivered.
                value.Data.resize(got);
                return value;
            }
            // The reported size is used if it is larger; otherwise the buffer grows on its own,
            // from 100 to 216 bytes, so each retry asks for more.
            if (status == ERROR_MORE_DATA) size = got > size ? got : size * 2 + 16;
        }
        return std::nullopt;
    }

    win32::TRegKeyHandle key_;
};

// KEY_READ limits the handle to reading. View adds a WOW64 flag, or 0 for the process's own view.
HKEY OpenNative(HKEY root, const std::string& key, REGSAM view) {
    HKEY opened = nullptr;
    if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ | view, &opened) != ERROR_SUCCESS)
        return nullptr;
    return opened;
}

}  // namespace

std::unique_ptr<TRegistryKey> TRegistryKey::Open(TRegRoot root, const std::string& key,
                                                 const THostRoots& /*roots*/) {
    const std::string path = NormalizedKey(key);
    HKEY opened = nullptr;
    if (root == TRegRoot::LocalMachine) {
        // The 32-bit view first, as the 32-bit program sees the machine's keys, then the
        // 64-bit one.
        opened = OpenNative(HKEY_LOCAL_MACHINE, path, KEY_WOW64_32KEY);
        // A key present in both views is therefore read from the 32-bit one only; the two are not
        // merged.
        if (!opened) opened = OpenNative(HKEY_LOCAL_MACHINE, path, KEY_WOW64_64KEY);
    } else {
        opened = OpenNative(HKEY_CURRENT_USER, path, 0);
    }
    // Null covers an absent key as well as a refused one.
    if (!opened) return nullptr;
    return std::make_unique<TWinRegistryKey>(opened);
}

// Nothing to drop: TWinRegistryKey keeps no values between calls.
void FlushRegistryCache() {}
