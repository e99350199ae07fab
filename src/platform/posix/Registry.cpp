// The registry of the Wine prefix, read from its hive files (see WineHive.h, WineHiveIndex.h).

#include "Registry.h"

#include <sys/stat.h>

#include <map>
#include <mutex>

#include "HostFiles.h"
#include "RegistryValues.h"
#include "WineHive.h"
#include "WineHiveIndex.h"
#include "WinePaths.h"
#include "WineText.h"

namespace {

// An indexed hive file, valid as long as the file keeps its identity, time and size.
struct TCachedHive {
    dev_t Device = 0;
    ino_t Inode = 0;
    off_t Size = 0;
    timespec Modified{};
    timespec Changed{};
    std::shared_ptr<const TWineHiveIndex> Hive;
};

std::mutex& CacheMutex() {
    static std::mutex mutex;
    return mutex;
}

std::map<std::string, TCachedHive>& Cache() {
    static std::map<std::string, TCachedHive> cache;
    return cache;
}

bool SameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// The hive in the file at Path: indexed once per process and again when the file changes. None
// when the file is missing, unreadable or not a Wine registry file.
std::shared_ptr<const TWineHiveIndex> HiveOf(const std::string& path) {
    const std::optional<struct stat> status = hostinfo::FileStatus(path);
    if (!status || !S_ISREG(status->st_mode)) return nullptr;
    const struct stat& info = *status;
    std::lock_guard lock(CacheMutex());
    auto& cache = Cache();
    if (const auto it = cache.find(path); it != cache.end()) {
        const TCachedHive& entry = it->second;
        if (entry.Device == info.st_dev && entry.Inode == info.st_ino &&
            entry.Size == info.st_size && SameTime(entry.Modified, info.st_mtim) &&
            SameTime(entry.Changed, info.st_ctim))
            return entry.Hive;
    }
    std::shared_ptr<const TWineHiveIndex> hive = TWineHiveIndex::LoadFile(path);
    if (hive && !hive->Valid()) hive = nullptr;
    cache[path] =
        TCachedHive{info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim, hive};
    return hive;
}

bool IsStringType(uint32_t type) {
    return type == WineRegType::String || type == WineRegType::ExpandString ||
           type == WineRegType::MultiString;
}

class TWineRegistryKey final : public TRegistryKey {
public:
    TWineRegistryKey(std::shared_ptr<const TWineHiveIndex> hive, const TWineKey* key)
        : hive_(std::move(hive)), key_(key) {}

    bool ValueExists(const std::string& name) const override { return Find(name) != nullptr; }

    TRegDataType GetDataType(const std::string& name) const override {
        const TWineValue* value = Find(name);
        return value ? RegDataTypeOf(value->Type) : TRegDataType::Unknown;
    }

    int GetDataSize(const std::string& name) const override {
        const TWineValue* value = Find(name);
        if (!value) return -1;
        // The ANSI API converts strings: one byte per UTF-16 unit in the ANSI code page.
        if (IsStringType(value->Type)) return static_cast<int>((value->Data.size() + 1) / 2);
        return static_cast<int>(value->Data.size());
    }

    std::string ReadString(const std::string& name) const override {
        const TWineValue* value = Find(name);
        if (!value) return {};
        const TRegDataType kind = RegDataTypeOf(value->Type);
        if (kind != TRegDataType::String && kind != TRegDataType::ExpandString)
            RaiseInvalidRegistryType(name);
        std::u16string units = value->Units();
        if (const auto zero = units.find(u'\0'); zero != std::u16string::npos) units.resize(zero);
        return WineText::AnsiFromUtf16(units);
    }

    int32_t ReadInteger(const std::string& name) const override {
        const TWineValue* value = Find(name);
        if (!value) return 0;
        if (RegDataTypeOf(value->Type) != TRegDataType::Integer) RaiseInvalidRegistryType(name);
        return RegistryDword(value->Data);
    }

    std::vector<uint8_t> ReadBinary(const std::string& name) const override {
        const TWineValue* value = Find(name);
        if (!value) return {};
        if (RegDataTypeOf(value->Type) != TRegDataType::Binary) RaiseInvalidRegistryType(name);
        return value->Data;
    }

private:
    const TWineValue* Find(const std::string& name) const {
        return key_->FindValue(WineText::Utf16FromAnsi(name));
    }

    std::shared_ptr<const TWineHiveIndex> hive_;  // keeps the key alive while the cache moves on
    const TWineKey* key_;
};

// The 32-bit view of a key under HKEY_LOCAL_MACHINE\Software: "Software\Wow6432Node\<rest>";
// empty when the key is not redirected (outside Software, Software itself, Classes, or a path
// already in the 32-bit view).
std::u16string Wow64PathOf(std::u16string_view path) {
    const std::vector<std::u16string_view> parts = WineHive::SplitKeyPath(path);
    if (parts.size() < 2 || !WineText::SameTextNoCase(parts[0], u"Software") ||
        WineText::SameTextNoCase(parts[1], u"Wow6432Node") ||
        WineText::SameTextNoCase(parts[1], u"Classes"))
        return {};
    std::u16string redirected = u"Software\\Wow6432Node";
    for (std::size_t i = 1; i < parts.size(); ++i) {
        redirected += u'\\';
        redirected += parts[i];
    }
    return redirected;
}

}  // namespace

std::unique_ptr<TRegistryKey> TRegistryKey::Open(TRegRoot root, const std::string& key,
                                                 const THostRoots& roots) {
    const std::optional<std::string> prefix = WinePrefix(roots);
    if (!prefix) return nullptr;
    const std::string file =
        *prefix + (root == TRegRoot::LocalMachine ? "/system.reg" : "/user.reg");
    std::shared_ptr<const TWineHiveIndex> hive = HiveOf(file);
    if (!hive) return nullptr;

    const std::u16string path = WineText::Utf16FromAnsi(key);
    const TWineKey* found = nullptr;
    if (root == TRegRoot::LocalMachine && hive->Arch() == "win64") {
        if (const std::u16string redirected = Wow64PathOf(path); !redirected.empty())
            found = hive->FindKey(std::u16string_view(redirected));
    }
    if (!found) found = hive->FindKey(std::u16string_view(path));
    if (!found) return nullptr;
    return std::make_unique<TWineRegistryKey>(std::move(hive), found);
}

void FlushRegistryCache() {
    std::lock_guard lock(CacheMutex());
    Cache().clear();
}
