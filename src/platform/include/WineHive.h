#pragma once
// The registry files of a Wine prefix (system.reg, user.reg) read into memory: the text format
// "WINE REGISTRY Version 2" as Wine's server writes and loads it, as a whole tree. Portable code;
// the Linux back end of Registry.h reads through TWineHiveIndex (WineHiveIndex.h) instead, which
// reads each line as this parser does (WineHiveSyntax.h) but only the keys asked for.
//
// Format, one item per line:
//   WINE REGISTRY Version 2                      first line; anything else is not a hive
//   ;; All keys relative to REGISTRY\\Machine    comment that names the hive's place
//   #arch=win64                                  global option
//   [Software\\Kestrava\\Orbanel] 1700000000     key: escaped path, then seconds since 1970
//   #time=1d9f0e2a3b4c5d6                        key option (also #link, #class="...")
//   "Name"="text with \\ \" \n \x00e9 escapes"   string (REG_SZ); str:"..." the same
//   @="..."                                      the key's default value (empty name)
//   "Name"=str(2):"%SystemRoot%"                 REG_EXPAND_SZ; str(7):"a\0b\0" REG_MULTI_SZ
//   "Name"=dword:0000002a                        REG_DWORD
//   "Name"=hex:01,02,\                           REG_BINARY; "\" at the end continues the list
//     03,04                                      on the next line
//   "Name"=hex(b):2a,00,00,00,00,00,00,00        any type by number (here REG_QWORD)
// Strings are UTF-16 code units: a byte of the file is the code point of its value, escapes
// give the rest (\xXXXX up to four hex digits, \ooo octal, \a \b \e \f \n \r \t \v).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The Windows value types by number (REG_NONE, REG_SZ, ...).
namespace WineRegType {
constexpr uint32_t None = 0;
constexpr uint32_t String = 1;        // REG_SZ
constexpr uint32_t ExpandString = 2;  // REG_EXPAND_SZ
constexpr uint32_t Binary = 3;        // REG_BINARY
constexpr uint32_t Dword = 4;         // REG_DWORD (little-endian)
constexpr uint32_t DwordBigEndian = 5;
constexpr uint32_t Link = 6;         // REG_LINK: the target of a symbolic-link key
constexpr uint32_t MultiString = 7;  // REG_MULTI_SZ
constexpr uint32_t Qword = 11;       // REG_QWORD
}  // namespace WineRegType

// One value as Windows keeps it: strings are UTF-16LE bytes with their terminating zero unit.
struct TWineValue {
    std::u16string Name;  // empty for the default value "@"
    uint32_t Type = WineRegType::None;
    std::vector<uint8_t> Data;

    // The data as UTF-16 code units (string types); an odd last byte is dropped.
    std::u16string Units() const;
};

class TWineKey {
public:
    explicit TWineKey(std::u16string name, const TWineKey* parent = nullptr)
        : name_(std::move(name)), parent_(parent) {}
    TWineKey(const TWineKey&) = delete;
    TWineKey& operator=(const TWineKey&) = delete;

    // The key's own name as the file spells it (empty for the root).
    const std::u16string& Name() const { return name_; }
    const TWineKey* Parent() const { return parent_; }
    // Full path below the hive's root, components joined by single backslashes.
    std::u16string Path() const;

    // Sub-keys and values in the order the file first names them.
    const std::vector<std::unique_ptr<TWineKey>>& SubKeys() const { return subKeys_; }
    const std::vector<TWineValue>& Values() const { return values_; }
    // Case-insensitive look-ups; none when missing. The default value has the empty name.
    const TWineKey* FindSubKey(std::u16string_view name) const;
    const TWineValue* FindValue(std::u16string_view name) const;

    // A symbolic link ("#link"): its value "SymbolicLinkValue" names the target key.
    bool IsLink() const { return isLink_; }
    // Seconds since 1970 from the key line; 0 when the line has none.
    int64_t Modified() const { return modified_; }
    // The "#class=" text; empty when there is none.
    const std::u16string& ClassName() const { return className_; }

    // Building (the parser; tests).
    TWineKey& AddSubKey(std::u16string_view name);  // the existing one when present
    void SetValue(TWineValue value);                // replaces a value of the same name
    void SetLink(bool link) { isLink_ = link; }
    void SetModified(int64_t seconds) { modified_ = seconds; }
    void SetClassName(std::u16string text) { className_ = std::move(text); }

private:
    std::u16string name_;
    const TWineKey* parent_;
    std::vector<std::unique_ptr<TWineKey>> subKeys_;
    std::vector<TWineValue> values_;
    // Upper-cased names to positions, made once a key has many sub-keys or values; below that
    // a scan is cheaper than the allocations.
    std::unique_ptr<std::unordered_map<std::u16string, std::size_t>> subKeyIndex_;
    std::unique_ptr<std::unordered_map<std::u16string, std::size_t>> valueIndex_;
    bool isLink_ = false;
    int64_t modified_ = 0;
    std::u16string className_;
};

// A line the parser skipped, as Wine's server would: 1-based line number and what was wrong.
struct TWineHiveProblem {
    int Line = 0;
    std::string Message;
};

class TWineHive {
public:
    // Reads the text of a hive file. Never raises for malformed content: a text without the
    // header line gives a hive that is not Valid() and holds no keys; a line Wine would refuse is
    // skipped and listed in Problems(), the rest is read.
    static std::unique_ptr<TWineHive> Parse(std::string_view text);
    // Reads the file at Path; none when it cannot be read.
    static std::unique_ptr<TWineHive> LoadFile(const std::string& path);

    bool Valid() const { return valid_; }
    const TWineKey& Root() const { return root_; }
    // The place of the hive's root in Windows' registry name space, from the comment
    // ";; All keys relative to REGISTRY\\Machine" (single backslashes); empty when absent.
    const std::u16string& RelativeTo() const { return relativeTo_; }
    // "win32" or "win64" from "#arch="; empty when the file does not say.
    const std::string& Arch() const { return arch_; }
    const std::vector<TWineHiveProblem>& Problems() const { return problems_; }

    // The key at Path below the root: components separated by backslashes, compared without
    // case; empty components (leading, trailing or doubled backslashes) are ignored, so the
    // empty path is the root. Symbolic links whose target lies in this hive (a target
    // "\REGISTRY\Machine\..." in a hive relative to "REGISTRY\Machine") are followed, also at
    // the last component; links elsewhere or in loops count as missing. None when missing.
    const TWineKey* FindKey(std::u16string_view path) const;
    // The same for a path in the ANSI code page in use.
    const TWineKey* FindKey(std::string_view ansiPath) const;

    TWineKey& MutableRoot() { return root_; }

private:
    const TWineKey* Resolve(const TWineKey* start, std::u16string_view path, int depth) const;
    const TWineKey* FollowLink(const TWineKey& link, int depth) const;

    TWineKey root_{u""};
    bool valid_ = false;
    std::u16string relativeTo_;
    std::string arch_;
    std::vector<TWineHiveProblem> problems_;
};

namespace WineHive {
// The text of a string in Wine's file syntax, without the quotes: backslash, the quote and
// controls escaped, units above 127 as \x escapes (as Wine writes them). Inverse of the parser.
std::string EscapeString(std::u16string_view text);
// A key path in Wine's syntax for "[...]" (backslashes doubled, brackets escaped).
std::string EscapeKeyPath(std::u16string_view path);
// The names of a key path split at its backslashes; empty names are left out.
std::vector<std::u16string_view> SplitKeyPath(std::u16string_view path);
// The names of the key a link key points to, below RelativeTo (the path the hive's root stands
// for); false when the key holds no link target or its target lies outside the hive.
bool LinkTargetBelow(const TWineKey& link, std::u16string_view relativeTo,
                     std::vector<std::u16string>& names);
}  // namespace WineHive
