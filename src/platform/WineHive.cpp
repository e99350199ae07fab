/*
 * Reads the text of a Wine registry file into a tree of keys and values, finds keys in it by path,
 * and escapes names for writing. Parse checks the header line and hands the rest to TParser, which
 * adds each value or option to the key line last read and notes bad lines as problems without
 * stopping. Lookups ignore case and go name by name from the root; a link met on the way is
 * replaced by its target, itself looked up from the root. Each key owns its subkeys and points
 * back to its parent.
 */
#include "WineHive.h"

#include <cstdio>
#include <fstream>

#include "WineHiveSyntax.h"
#include "WineText.h"

// Wine's server writes the file as dump_strW does, so EscapeString follows it too.

namespace {

using namespace WineHiveSyntax;

// Builds the whole tree of a hive, line by line.
class TParser {
public:
    TParser(std::string_view text, TWineKey& root, std::vector<TWineHiveProblem>& problems)
        : reader_(text), root_(root), problems_(problems) {}

    // Lets Parse take the header from the same reader, so that Run goes on with the line after it.
    bool NextLine(std::string_view& line) { return reader_.NextLine(line); }

    // Reads the lines after the header; fills RelativeTo and Arch through the out-parameters.
    void Run(std::u16string& relativeTo, std::string& arch) {
        std::string_view line;
        while (reader_.NextLine(line)) {
            const std::size_t start = SkipSpaces(line, 0);
            if (start >= line.size()) continue;
            const std::string_view item = line.substr(start);
            switch (item[0]) {
                case '[':
                    ReadKey(item.substr(1));
                    break;
                case '@':
                case '"':
                    if (current_)
                        ReadValue(item);
                    else
                        Problem("Value without key");
                    break;
                case '#':
                    // Option lines belong to the current key; those with no key in force are the
                    // hive's own, and only they can set arch.
                    if (current_)
                        ReadOption(item.substr(1));
                    else
                        ReadGlobalOption(item.substr(1), arch);
                    break;
                case ';':
                    ReadRelativeComment(item, relativeTo);
                    break;
                default:
                    Problem("Unrecognized input");
                    break;
            }
        }
    }

private:
    void Problem(std::string message) {
        problems_.push_back({reader_.LineNumber(), std::move(message)});
    }

    void ReadKey(std::string_view rest) {
        std::u16string path;
        const std::size_t after = ParseEscaped(rest, 0, ']', path);
        if (after == std::string_view::npos) {
            Problem("Malformed key");
            // Without this, the values that follow would land in the key before the malformed one.
            current_ = nullptr;
            return;
        }
        TWineKey* key = &root_;
        // Creates the parents that are not there yet. A key listed twice is found again and its
        // values merge; an empty path stays at the root.
        for (std::u16string_view part : WineHive::SplitKeyPath(path)) key = &key->AddSubKey(part);
        int64_t seconds = 0;
        if (ReadKeyTime(rest.substr(after), seconds)) key->SetModified(seconds);
        // Stays valid while the tree grows, since keys are held by unique_ptr and do not move.
        current_ = key;
    }

    void ReadOption(std::string_view option) {
        std::string problem;
        // Run calls this only with a current key, so the pointer is not null here.
        ReadKeyOption(option, *current_, problem);
        if (!problem.empty()) Problem(std::move(problem));
    }

    void ReadValue(std::string_view text) {
        TWineValue value;
        std::string problem;
        // The reader itself is needed, not just this line, because hex data may continue on the
        // following lines. A value that fails to parse is reported and not stored.
        if (reader_.ReadValue(text, value, problem))
            current_->SetValue(std::move(value));
        else
            Problem(std::move(problem));
    }

    TLineReader reader_;
    TWineKey& root_;
    std::vector<TWineHiveProblem>& problems_;
    TWineKey* current_ = nullptr;
};

}  // namespace

// ---- TWineValue, TWineKey ----

std::u16string TWineValue::Units() const {
    std::u16string units;
    units.reserve(Data.size() / 2);
    // Joins bytes in pairs, low byte first, and drops an odd last byte: 41 00 42 gives "A".
    for (std::size_t i = 0; i + 1 < Data.size(); i += 2)
        units += static_cast<char16_t>(Data[i] | (Data[i + 1] << 8));
    return units;
}

std::u16string TWineKey::Path() const {
    // The root ends the climb and adds nothing, so paths are relative to the hive: Software\Wine
    // has no leading backslash.
    if (!parent_) return {};
    std::u16string above = parent_->Path();
    if (!above.empty()) above += u'\\';
    return above + name_;
}

namespace {

// Up to fifteen entries are searched one by one; the sixteenth brings the index.
constexpr std::size_t kIndexFrom = 16;

using TNameIndex = std::unordered_map<std::u16string, std::size_t>;

// Position of the entry named Name (without case) among Entries; npos when none.
template <typename TEntries, typename TNameOf>
std::size_t FindEntry(const TEntries& entries, const std::unique_ptr<TNameIndex>& index,
                      std::u16string_view name, TNameOf nameOf) {
    // Once made, the index covers every entry, so a miss in it is final. It keeps positions rather
    // than pointers, which stay right when the vector grows.
    if (index) {
        const auto it = index->find(WineText::UpCaseText(name));
        return it == index->end() ? std::u16string_view::npos : it->second;
    }
    // The file lists keys in order, so the entry added last is the likeliest match.
    for (std::size_t i = entries.size(); i-- > 0;)
        if (WineText::SameTextNoCase(nameOf(entries[i]), name)) return i;
    return std::u16string_view::npos;
}

// Records the entry added last in the index, making the index when the entries become many.
template <typename TEntries, typename TNameOf>
void IndexEntry(const TEntries& entries, std::unique_ptr<TNameIndex>& index, TNameOf nameOf) {
    // Must run after each append. The first time it makes an index, it takes in all entries, the
    // new one included; later calls add just the last.
    if (!index) {
        if (entries.size() < kIndexFrom) return;
        index = std::make_unique<TNameIndex>();
        for (std::size_t i = 0; i < entries.size(); ++i)
            index->emplace(WineText::UpCaseText(nameOf(entries[i])), i);
        return;
    }
    index->emplace(WineText::UpCaseText(nameOf(entries.back())), entries.size() - 1);
}

const std::u16string& KeyName(const std::unique_ptr<TWineKey>& key) {
    return key->Name();
}
const std::u16string& ValueName(const TWineValue& value) {
    return value.Name;
}

}  // namespace

const TWineKey* TWineKey::FindSubKey(std::u16string_view name) const {
    const std::size_t i = FindEntry(subKeys_, subKeyIndex_, name, KeyName);
    return i == std::u16string_view::npos ? nullptr : subKeys_[i].get();
}

// The pointer goes into the vector of values, so adding another value to this key can invalidate
// it.
const TWineValue* TWineKey::FindValue(std::u16string_view name) const {
    const std::size_t i = FindEntry(values_, valueIndex_, name, ValueName);
    return i == std::u16string_view::npos ? nullptr : &values_[i];
}

TWineKey& TWineKey::AddSubKey(std::u16string_view name) {
    const std::size_t i = FindEntry(subKeys_, subKeyIndex_, name, KeyName);
    if (i != std::u16string_view::npos) return *subKeys_[i];
    // The new key stores this as its parent, so a key must keep its address once it has subkeys.
    subKeys_.push_back(std::make_unique<TWineKey>(std::u16string(name), this));
    IndexEntry(subKeys_, subKeyIndex_, KeyName);
    return *subKeys_.back();
}

void TWineKey::SetValue(TWineValue value) {
    const std::size_t i = FindEntry(values_, valueIndex_, value.Name, ValueName);
    if (i != std::u16string_view::npos) {
        // The old and new names differ at most in case, so the position and its index entry still
        // hold.
        values_[i] = std::move(value);
        return;
    }
    values_.push_back(std::move(value));
    IndexEntry(values_, valueIndex_, ValueName);
}

// ---- TWineHive ----

std::unique_ptr<TWineHive> TWineHive::Parse(std::string_view text) {
    // Made on the heap before parsing because top-level keys point back to root_; returning the
    // hive moves only the pointer.
    auto hive = std::make_unique<TWineHive>();
    TParser parser(text, hive->root_, hive->problems_);
    std::string_view first;
    if (!parser.NextLine(first) || first != kHeader) {
        // A wrong header still gives a hive, with this one problem and no keys. Null comes only
        // from LoadFile, when the file cannot be opened or read.
        hive->problems_.push_back({1, "Not a Wine registry file"});
        return hive;
    }
    hive->valid_ = true;
    parser.Run(hive->relativeTo_, hive->arch_);
    return hive;
}

std::unique_ptr<TWineHive> TWineHive::LoadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return nullptr;
    std::string content;
    char buffer[65536];
    // The last, short read fails but still delivers bytes, hence the test of gcount: 100000 bytes
    // come as 65536 and then 34464.
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0)
        content.append(buffer, static_cast<std::size_t>(file.gcount()));
    // The end of the file sets only eofbit and failbit, so badbit means a real read error.
    if (file.bad()) return nullptr;
    return Parse(content);
}

const TWineKey* TWineHive::FindKey(std::u16string_view path) const {
    return Resolve(&root_, path, 0);
}

const TWineKey* TWineHive::FindKey(std::string_view ansiPath) const {
    return FindKey(std::u16string_view(WineText::Utf16FromAnsi(ansiPath)));
}

// Follows a link in the last place too, so a lookup of a link gives its target. An empty path
// gives the start key.
const TWineKey* TWineHive::Resolve(const TWineKey* start, std::u16string_view path,
                                   int depth) const {
    const TWineKey* key = start;
    for (std::u16string_view part : WineHive::SplitKeyPath(path)) {
        key = key->FindSubKey(part);
        if (key && key->IsLink()) key = FollowLink(*key, depth + 1);
        if (!key) return nullptr;
    }
    return key;
}

const TWineKey* TWineHive::FollowLink(const TWineKey& link, int depth) const {
    std::vector<std::u16string> names;
    // The depth grows with each link met while resolving another, so two links that point at each
    // other end in null instead of endless recursion. Links side by side in one path do not add
    // up.
    if (depth > kMaxLinkDepth || !WineHive::LinkTargetBelow(link, relativeTo_, names))
        return nullptr;
    std::u16string rest;
    for (const std::u16string& name : names) {
        if (!rest.empty()) rest += u'\\';
        rest += name;
    }
    return Resolve(&root_, rest, depth);
}

// ---- Writing Wine's syntax ----

namespace {

std::string Escape(std::u16string_view text, std::string_view special) {
    static constexpr char kEscapes[33] = ".......abtnvfr.............e....";
    std::string out;
    char buffer[16];
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        const bool nextIsDigitLike = i + 1 < text.size() && text[i + 1] < 128;
        if (c > 127) {
            // Pads to four digits when the next character could be read as one more: U+00E9 before
            // "a" is written \x00e9a, before "g" just \xe9g.
            const bool nextHex = nextIsDigitLike && IsHexDigit(static_cast<char>(text[i + 1]));
            std::snprintf(buffer, sizeof buffer, nextHex ? "\\x%04x" : "\\x%x", unsigned(c));
            out += buffer;
        } else if (c < 32) {
            if (kEscapes[c] != '.') {
                out += '\\';
                out += kEscapes[c];
            } else {
                // The same care for octal: code 1 before "2" becomes \0012, otherwise \1.
                const bool nextOctal = nextIsDigitLike && text[i + 1] >= '0' && text[i + 1] <= '7';
                std::snprintf(buffer, sizeof buffer, nextOctal ? "\\%03o" : "\\%o", unsigned(c));
                out += buffer;
            }
        } else {
            const char ch = static_cast<char>(c);
            if (ch == '\\' || special.find(ch) != std::string_view::npos) out += '\\';
            out += ch;
        }
    }
    return out;
}

}  // namespace

namespace WineHive {

// Gives the target's names below the hive's own place. With relativeTo \Registry\Machine, the
// target \Registry\Machine\Software\Classes gives Software and Classes. A target equal to the
// place gives no names, which means the root; on false, names is left as it was.
bool LinkTargetBelow(const TWineKey& link, std::u16string_view relativeTo,
                     std::vector<std::u16string>& names) {
    if (relativeTo.empty()) return false;
    const TWineValue* target = link.FindValue(u"SymbolicLinkValue");
    if (!target || target->Type != WineRegType::Link) return false;
    std::u16string units = target->Units();
    while (!units.empty() && units.back() == u'\0') units.pop_back();
    // These parts are views into units, so units must not change from here until the names are
    // copied out.
    const auto targetParts = SplitKeyPath(units);
    const auto placeParts = SplitKeyPath(relativeTo);
    // Keeps the comparison below within targetParts.
    if (targetParts.size() < placeParts.size()) return false;
    for (std::size_t i = 0; i < placeParts.size(); ++i)
        if (!WineText::SameTextNoCase(targetParts[i], placeParts[i])) return false;
    names.assign(targetParts.begin() + static_cast<std::ptrdiff_t>(placeParts.size()),
                 targetParts.end());
    return true;
}

// Empty names are dropped, so leading, trailing and doubled backslashes make no difference. The
// parts are views into path, which must outlive them.
std::vector<std::u16string_view> SplitKeyPath(std::u16string_view path) {
    std::vector<std::u16string_view> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find(u'\\', start);
        if (end == std::u16string_view::npos) end = path.size();
        if (end > start) parts.push_back(path.substr(start, end - start));
        // Goes one past the size after the last part, which ends the loop.
        start = end + 1;
    }
    return parts;
}

std::string EscapeString(std::u16string_view text) {
    return Escape(text, "\"");
}

std::string EscapeKeyPath(std::u16string_view path) {
    // A bare "]" would end the name early when the key line is read back. Separators come out
    // doubled, as in Software\\Wine.
    return Escape(path, "[]");
}

}  // namespace WineHive
