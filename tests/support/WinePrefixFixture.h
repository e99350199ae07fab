#pragma once
// A Wine prefix for tests, in a temporary folder of its own: the registry files system.reg
// (HKEY_LOCAL_MACHINE) and user.reg (HKEY_CURRENT_USER) with the values a test gives, the folder
// drive_c and the drive link dosdevices/c: -> ../drive_c, as `wineboot` lays them out.
// Header-only; Linux only (the Windows build reads the real
// registry).
//
//   TWinePrefixFixture prefix;                                   // folder, drive_c, c: link
//   prefix.AddUserString(R"(Software\Kestrava\Orbanel\Client)", "Version", "3.1")
//         .AddMachineValue(R"(Software\Kestrava\Orbanel\Server)", "RootDir", "dword:00000005")
//         .AddMachineDword(R"(Software\Firebird Project\Firebird Server\Instances)",
//                          "UsageCount", 2);
//   prefix.AddFile(R"(C:\Program Files\Firebird\bin\fbserver.exe)", "MZ...");
//   prefix.Write();      // writes the registry files
//   TRegistryKey::Open(TRegRoot::CurrentUser, key, prefix.Roots());  // read from this prefix
//   ...                  // the destructor removes the folder
//
// Keys are paths below the root with single backslashes (a leading one is ignored); value data
// is the right-hand side of a line in Wine's syntax ("\"text\"", "dword:0000002a",
// "str(2):\"%TEMP%\"", "hex:01,02", "hex(7):..."), or use the typed helpers, which escape.
// Registry changes take effect at the next Write(); files are written at once.

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "HostRoots.h"
#include "Registry.h"
#include "TempFolder.h"
#include "WineHive.h"
#include "WinePaths.h"
#include "WineText.h"

// Base with no Wine prefix: a folder that does not exist.
inline THostRoots NoWinePrefix(THostRoots base = {}) {
    base.WinePrefix = "/nonexistent/orb-test-no-wine-prefix";
    return base;
}

class TWinePrefixFixture {
public:
    // Which registry file a value goes to.
    enum class THive { User, Machine };

    TWinePrefixFixture() {
        std::filesystem::create_directories(path_ + "/drive_c/windows/system32");
        std::filesystem::create_directories(path_ + "/dosdevices");
        AddDrive('c', "../drive_c");
    }

    TWinePrefixFixture(const TWinePrefixFixture&) = delete;
    TWinePrefixFixture& operator=(const TWinePrefixFixture&) = delete;

    // The prefix folder (what $WINEPREFIX would hold).
    const std::string& Path() const { return path_; }
    // Base with this folder as its Wine prefix.
    THostRoots Roots(THostRoots base = {}) const {
        base.WinePrefix = path_;
        return base;
    }
    // The host folder of drive C:.
    std::string DriveC() const { return path_ + "/drive_c"; }

    // ---- Registry ----

    // A value in Wine's syntax; Name "" or "@" is the key's default value. A second value of
    // the same key and name replaces the first.
    TWinePrefixFixture& AddValue(THive hive, std::string_view key, std::string_view name,
                                 std::string_view data) {
        TKey& entry = KeyOf(hive, key);
        const std::string line = ValueLine(name, data);
        const std::string lead = ValueLine(name, "");
        for (auto& existing : entry.Lines) {
            if (existing.compare(0, lead.size(), lead) == 0) {
                existing = line;
                return *this;
            }
        }
        entry.Lines.push_back(line);
        return *this;
    }
    TWinePrefixFixture& AddUserValue(std::string_view key, std::string_view name,
                                     std::string_view data) {
        return AddValue(THive::User, key, name, data);
    }
    TWinePrefixFixture& AddMachineValue(std::string_view key, std::string_view name,
                                        std::string_view data) {
        return AddValue(THive::Machine, key, name, data);
    }

    // A REG_SZ value; Text in code page 1252, escaped as Wine writes it.
    TWinePrefixFixture& AddUserString(std::string_view key, std::string_view name,
                                      std::string_view text) {
        return AddValue(THive::User, key, name, Quoted(text));
    }
    TWinePrefixFixture& AddMachineString(std::string_view key, std::string_view name,
                                         std::string_view text) {
        return AddValue(THive::Machine, key, name, Quoted(text));
    }
    // A REG_DWORD value.
    TWinePrefixFixture& AddUserDword(std::string_view key, std::string_view name, uint32_t value) {
        return AddValue(THive::User, key, name, Dword(value));
    }
    TWinePrefixFixture& AddMachineDword(std::string_view key, std::string_view name,
                                        uint32_t value) {
        return AddValue(THive::Machine, key, name, Dword(value));
    }
    // A key without values (sub-keys of given keys exist without this).
    TWinePrefixFixture& AddUserKey(std::string_view key) {
        KeyOf(THive::User, key);
        return *this;
    }
    TWinePrefixFixture& AddMachineKey(std::string_view key) {
        KeyOf(THive::Machine, key);
        return *this;
    }

    // Lines written as they are after the generated keys (hand-made or broken content).
    TWinePrefixFixture& AppendRawText(THive hive, std::string_view text) {
        Of(hive).Raw += text;
        return *this;
    }
    // The whole file as given instead of the generated one (a real .reg file, a wrong header).
    TWinePrefixFixture& SetHiveText(THive hive, std::string text) {
        Of(hive).Replacement = std::move(text);
        Of(hive).Omit = false;
        return *this;
    }
    // No such file at all.
    TWinePrefixFixture& OmitHive(THive hive) {
        Of(hive).Omit = true;
        return *this;
    }
    // The "#arch=" line of both files: "win32" (the default) or "win64"; in a win64 prefix the
    // registry reader looks at Software\Wow6432Node first.
    TWinePrefixFixture& SetArch(std::string arch) {
        arch_ = std::move(arch);
        return *this;
    }

    // The text a hive file gets from Write().
    std::string HiveText(THive hive) const {
        const THiveData& data = hive == THive::User ? user_ : machine_;
        if (data.Replacement) return *data.Replacement;
        std::string text = "WINE REGISTRY Version 2\n";
        text += hive == THive::User
                    ? ";; All keys relative to REGISTRY\\\\User\\\\S-1-5-21-0-0-0-1000\n"
                    : ";; All keys relative to REGISTRY\\\\Machine\n";
        text += "\n#arch=" + arch_ + "\n";
        for (const TKey& key : data.Keys) {
            text += "\n[" + WineHive::EscapeKeyPath(WineText::Utf16FromAnsi(key.Path)) +
                    "] 1700000000\n#time=1da1e2f3a4b5c6d\n";
            for (const std::string& line : key.Lines) text += line + "\n";
        }
        text += data.Raw;
        return text;
    }

    // Writes system.reg and user.reg (again) and forgets cached registry files.
    TWinePrefixFixture& Write() {
        WriteHive(THive::Machine, "system.reg");
        WriteHive(THive::User, "user.reg");
        FlushRegistryCache();
        return *this;
    }

    // ---- Files ----

    // The drive link dosdevices/<letter>: pointing at Target (relative to dosdevices, or
    // absolute), as `winecfg` makes it. The target folder is created when it does not exist.
    TWinePrefixFixture& AddDrive(char letter, const std::string& target) {
        const std::string link =
            path_ + "/dosdevices/" +
            static_cast<char>(std::tolower(static_cast<unsigned char>(letter))) + ":";
        std::error_code ignored;
        std::filesystem::remove(link, ignored);
        std::filesystem::create_directory_symlink(target, link);
        std::filesystem::create_directories(link + "/", ignored);
        return *this;
    }

    // Host path of a Windows path on a fixture drive, spelled exactly as given (each backslash
    // a slash, names converted to UTF-8); no case-insensitive matching.
    std::string HostPath(std::string_view windowsPath) const {
        if (windowsPath.size() < 2 || windowsPath[1] != ':')
            throw std::invalid_argument("TWinePrefixFixture: not a drive path");
        std::string host =
            path_ + "/dosdevices/" +
            static_cast<char>(std::tolower(static_cast<unsigned char>(windowsPath[0]))) + ":";
        std::string rest = WineText::Utf8FromAnsi(windowsPath.substr(2));
        for (char& c : rest)
            if (c == '\\') c = '/';
        if (!rest.empty() && rest.front() != '/') host += '/';
        return host + rest;
    }

    // Creates the file at a Windows path ("C:\Program Files\x.exe", names as given) with the
    // content, its folders too; gives its host path.
    std::string AddFile(std::string_view windowsPath, std::string_view content = {}) {
        const std::string host = HostPath(windowsPath);
        std::filesystem::create_directories(std::filesystem::path(host).parent_path());
        std::ofstream file(host, std::ios::binary | std::ios::trunc);
        file.write(content.data(), static_cast<std::streamsize>(content.size()));
        if (!file) throw std::runtime_error("TWinePrefixFixture: cannot write " + host);
        return host;
    }
    // Creates the folder at a Windows path; gives its host path.
    std::string AddFolder(std::string_view windowsPath) {
        const std::string host = HostPath(windowsPath);
        std::filesystem::create_directories(host);
        return host;
    }

    // ---- Wine syntax ----

    // "\"text\"" for Text in the code page in use.
    static std::string Quoted(std::string_view text) {
        return "\"" + WineHive::EscapeString(WineText::Utf16FromAnsi(text)) + "\"";
    }
    // "dword:0000002a".
    static std::string Dword(uint32_t value) {
        char buffer[24];
        std::snprintf(buffer, sizeof buffer, "dword:%08x", value);
        return buffer;
    }
    // "hex:01,02" (Type < 0) or "hex(7):..." for raw bytes.
    static std::string Hex(const std::vector<uint8_t>& bytes, int type = -1) {
        char buffer[24];
        std::string text;
        if (type < 0) {
            text = "hex:";
        } else {
            std::snprintf(buffer, sizeof buffer, "hex(%x):", static_cast<unsigned>(type));
            text = buffer;
        }
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            std::snprintf(buffer, sizeof buffer, i ? ",%02x" : "%02x", bytes[i]);
            text += buffer;
        }
        return text;
    }

private:
    struct TKey {
        std::string Path;
        std::vector<std::string> Lines;
    };
    struct THiveData {
        std::vector<TKey> Keys;
        std::string Raw;
        std::optional<std::string> Replacement;
        bool Omit = false;
    };

    THiveData& Of(THive hive) { return hive == THive::User ? user_ : machine_; }

    TKey& KeyOf(THive hive, std::string_view key) {
        std::string path(key);
        while (!path.empty() && path.front() == '\\') path.erase(0, 1);
        while (!path.empty() && path.back() == '\\') path.pop_back();
        THiveData& data = Of(hive);
        const std::u16string wanted = WineText::Utf16FromAnsi(path);
        for (TKey& existing : data.Keys)
            if (WineText::SameTextNoCase(WineText::Utf16FromAnsi(existing.Path), wanted))
                return existing;
        data.Keys.push_back({path, {}});
        return data.Keys.back();
    }

    static std::string ValueLine(std::string_view name, std::string_view data) {
        if (name.empty() || name == "@") return "@=" + std::string(data);
        return "\"" + WineHive::EscapeString(WineText::Utf16FromAnsi(name)) +
               "\"=" + std::string(data);
    }

    void WriteHive(THive hive, const char* fileName) {
        const std::string file = path_ + "/" + fileName;
        std::error_code ignored;
        if (Of(hive).Omit) {
            std::filesystem::remove(file, ignored);
            return;
        }
        const std::string text = HiveText(hive);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!out) throw std::runtime_error("TWinePrefixFixture: cannot write " + file);
    }

    TTempFolder folder_{"orb-wineprefix-"};
    std::string path_ = folder_.Path();
    std::string arch_ = "win32";
    THiveData user_;
    THiveData machine_;
};
