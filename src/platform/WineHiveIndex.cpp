#include "WineHiveIndex.h"

#include <chrono>
#include <fstream>

#include "WineHiveSyntax.h"
#include "WineText.h"

using namespace WineHiveSyntax;

// Keys are found by a 64-bit hash of their upper-cased path; every hit is checked against the
// key line it leads to, so two paths of the same hash never mix, they only make a key missing.
// The hash starts from a seed that differs per run, so a file cannot aim at the table's slots.

namespace {

constexpr uint32_t kNone = 0xFFFFFFFFu;
constexpr uint64_t kPrime = 0x100000001B3ull;
constexpr uint64_t kEndOfName = 0x10000;  // beyond every UTF-16 unit

inline char16_t Up(char16_t unit) {
    if (unit >= 0x80) return WineText::UpCase(unit);
    return (unit >= 'a' && unit <= 'z') ? static_cast<char16_t>(unit - 0x20) : unit;
}
inline uint64_t AddUnit(uint64_t hash, char16_t unit) {
    return (hash ^ Up(unit)) * kPrime;
}
inline uint64_t AddBlock(uint64_t hash, uint64_t block) {
    const uint64_t mixed = (hash ^ block) * 0x9E3779B97F4A7C15ull;
    return (mixed << 27) | (mixed >> 37);
}
inline uint64_t EndName(uint64_t hash) {
    return (hash ^ kEndOfName) * kPrime;
}
// Eight ASCII letters upper-cased at once: a byte from 'a' to 'z' loses 0x20.
inline uint64_t UpperAscii8(uint64_t bytes) {
    constexpr uint64_t kHigh = 0x8080808080808080ull;
    const uint64_t fromA = bytes + 0x1F1F1F1F1F1F1F1Full;  // high bit set from 'a' on
    const uint64_t pastZ = bytes + 0x0505050505050505ull;  // high bit set past 'z'
    return bytes ^ (((fromA & ~pastZ) & kHigh) >> 2);
}

// A name's hash: each run of eight units that upper-case to ASCII as one block, the other units
// one by one, so that a name hashes alike from the file's bytes and from the caller's text.
uint64_t AddName(uint64_t hash, std::u16string_view name) {
    std::size_t i = 0;
    for (; i + 8 <= name.size(); i += 8) {
        uint64_t block = 0;
        bool ascii = true;
        for (int k = 0; k < 8; ++k) {
            const char16_t up = Up(name[i + k]);
            ascii = ascii && up < 0x80;
            block |= static_cast<uint64_t>(up & 0xFF) << (8 * k);
        }
        if (ascii) {
            hash = AddBlock(hash, block);
        } else {
            for (int k = 0; k < 8; ++k) hash = AddUnit(hash, name[i + k]);
        }
    }
    for (; i < name.size(); ++i) hash = AddUnit(hash, name[i]);
    return EndName(hash);
}

// Eight bytes from Bytes, the first as the lowest.
inline uint64_t Load8(const char* bytes) {
    uint64_t block = 0;
    for (int k = 0; k < 8; ++k)
        block |= static_cast<uint64_t>(static_cast<unsigned char>(bytes[k])) << (8 * k);
    return block;
}

// Whether eight bytes may hold a backslash, a closing bracket or a byte above ASCII (sometimes
// true without one, after a match; never false with one).
inline bool HasSpecialByte(uint64_t bytes) {
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kHigh = 0x8080808080808080ull;
    const uint64_t v = (bytes | kOnes) ^ 0x5D5D5D5D5D5D5D5Dull;  // zero for '\\' and ']'
    return (((v - kOnes) & ~v) | bytes) & kHigh;
}

// The same for a name written in plain ASCII bytes, the common case of a key line.
uint64_t AddAsciiName(uint64_t hash, const char* name, std::size_t size) {
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) hash = AddBlock(hash, UpperAscii8(Load8(name + i)));
    for (; i < size; ++i) hash = AddUnit(hash, static_cast<unsigned char>(name[i]));
    return EndName(hash);
}

inline bool IsAscii(char c) {
    return static_cast<unsigned char>(c) < 0x80;
}

// Spreads the hash's bits before its low ones choose a slot.
inline uint64_t Mix(uint64_t hash) {
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDull;
    hash ^= hash >> 33;
    hash *= 0xC4CEB9FE1A85EC53ull;
    hash ^= hash >> 33;
    return hash;
}

bool SameParts(const std::vector<std::u16string>& a, const std::vector<std::u16string>& b,
               std::size_t count) {
    if (a.size() < count || b.size() < count) return false;
    for (std::size_t i = 0; i < count; ++i)
        if (!WineText::SameTextNoCase(a[i], b[i])) return false;
    return true;
}

}  // namespace

struct TWineHiveIndex::TSection {
    std::size_t Begin = 0;  // start of the key line
    std::size_t End = 0;    // start of the next key line, or the end of the text
    int LinesBefore = 0;
    uint32_t NextOfKey = kNone;
};

struct TWineHiveIndex::TSlot {
    uint64_t Hash = 0;
    uint32_t First = kNone;  // sections of exactly this key, in the file's order
    uint32_t Last = kNone;
    uint32_t Witness = kNone;  // a section at or below this key; kNone for a free slot
};

// The one pass: key lines into sections and slots, the header, the hive's place and "#arch".
class TWineHiveIndex::TScanner {
public:
    explicit TScanner(TWineHiveIndex& index) : index_(index) {}

    void Run() {
        TLineReader reader(index_.text_);
        std::string_view line;
        if (!reader.NextLine(line) || line != kHeader) return;
        index_.valid_ = true;
        // Room for a key in every two hundred bytes, about what a prefix has; the table doubles
        // when that is too little.
        std::size_t slots = 1024;
        while (slots < index_.text_.size() / 200) slots *= 2;
        index_.slots_.assign(slots, TSlot{});
        bool haveKey = false;
        for (;;) {
            const std::size_t lineStart = reader.Position();
            const int linesBefore = reader.LineNumber();
            if (!reader.NextLine(line)) break;
            const std::size_t start = SkipSpaces(line, 0);
            if (start >= line.size()) continue;
            const std::string_view item = line.substr(start);
            switch (item[0]) {
                case '[':
                    CloseSection(lineStart);
                    haveKey = AddSection(item, lineStart, linesBefore);
                    break;
                case '@':
                case '"':
                    if (haveKey) reader.SkipValue(item);
                    break;
                case '#':
                    if (!haveKey) ReadGlobalOption(item.substr(1), index_.arch_);
                    break;
                case ';':
                    ReadRelativeComment(item, index_.relativeTo_);
                    break;
                default:
                    break;
            }
        }
        CloseSection(index_.text_.size());
    }

private:
    void CloseSection(std::size_t end) {
        if (!index_.sections_.empty() && index_.sections_.back().End == kOpen)
            index_.sections_.back().End = end;
    }

    bool AddSection(std::string_view item, std::size_t begin, int linesBefore) {
        if (!HashPlainKeyLine(item) && !HashKeyLine(item)) return false;
        const auto number = static_cast<uint32_t>(index_.sections_.size());
        index_.sections_.push_back({begin, kOpen, linesBefore, kNone});
        // Keys on the way exist too; the previous key line mostly shares them.
        for (std::size_t d = 0; d < prefixes_.size(); ++d)
            if (d >= previous_.size() || previous_[d] != prefixes_[d]) Place(prefixes_[d], number);
        TSlot& slot = Place(prefixes_.empty() ? index_.seed_ : prefixes_.back(), number);
        if (slot.Last == kNone)
            slot.First = number;
        else
            index_.sections_[slot.Last].NextOfKey = number;
        slot.Last = number;
        previous_.swap(prefixes_);
        return true;
    }

    // The hashes of a key line written in ASCII with no escapes but doubled backslashes; false
    // for any other line.
    bool HashPlainKeyLine(std::string_view item) {
        prefixes_.clear();
        uint64_t hash = index_.seed_;
        for (std::size_t p = 1;;) {
            std::size_t q = p;
            while (q + 8 <= item.size() && !HasSpecialByte(Load8(item.data() + q))) q += 8;
            while (q < item.size() && item[q] != '\\' && item[q] != ']' && IsAscii(item[q])) ++q;
            if (q >= item.size() || !IsAscii(item[q])) return false;
            if (q > p) {
                hash = AddAsciiName(hash, item.data() + p, q - p);
                prefixes_.push_back(hash);
            }
            if (item[q] == ']') return true;
            if (q + 1 >= item.size() || item[q + 1] != '\\') return false;
            p = q + 2;
        }
    }

    // The hashes of any key line; false for a malformed one.
    bool HashKeyLine(std::string_view item) {
        prefixes_.clear();
        uint64_t hash = index_.seed_;
        name_.clear();
        const std::size_t after = DecodeEscaped(item, 1, ']', [&](char16_t unit) {
            if (unit != u'\\') {
                name_ += unit;
            } else if (!name_.empty()) {
                hash = AddName(hash, name_);
                prefixes_.push_back(hash);
                name_.clear();
            }
        });
        if (after == std::string_view::npos) return false;
        if (!name_.empty()) prefixes_.push_back(AddName(hash, name_));
        return true;
    }

    // The slot of Hash, taken with Witness when new.
    TSlot& Place(uint64_t hash, uint32_t witness) {
        auto& slots = index_.slots_;
        if ((used_ + 1) * 4 > slots.size() * 3) Grow();
        const std::size_t mask = slots.size() - 1;
        for (std::size_t i = Mix(hash) & mask;; i = (i + 1) & mask) {
            if (slots[i].Witness == kNone) {
                slots[i].Hash = hash;
                slots[i].Witness = witness;
                ++used_;
                return slots[i];
            }
            if (slots[i].Hash == hash) return slots[i];
        }
    }

    void Grow() {
        std::vector<TSlot> old(index_.slots_.size() * 2);
        old.swap(index_.slots_);
        const std::size_t mask = index_.slots_.size() - 1;
        for (const TSlot& slot : old) {
            if (slot.Witness == kNone) continue;
            std::size_t i = Mix(slot.Hash) & mask;
            while (index_.slots_[i].Witness != kNone) i = (i + 1) & mask;
            index_.slots_[i] = slot;
        }
    }

    static constexpr std::size_t kOpen = ~std::size_t{0};

    TWineHiveIndex& index_;
    std::size_t used_ = 0;
    std::vector<uint64_t> prefixes_;  // hashes of the key line's path and the keys on its way
    std::vector<uint64_t> previous_;
    std::u16string name_;
};

TWineHiveIndex::~TWineHiveIndex() = default;

std::unique_ptr<TWineHiveIndex> TWineHiveIndex::FromText(std::string text) {
    std::unique_ptr<TWineHiveIndex> index(new TWineHiveIndex);
    index->text_ = std::move(text);
    static const uint64_t seed =
        0xCBF29CE484222325ull ^
        Mix(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    index->seed_ = seed;
    TScanner(*index).Run();
    return index;
}

std::unique_ptr<TWineHiveIndex> TWineHiveIndex::LoadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) return nullptr;
    const std::streamoff size = file.tellg();
    if (size < 0) return nullptr;
    file.seekg(0);
    std::string content(static_cast<std::size_t>(size), '\0');
    file.read(content.data(), size);
    // A file that shrank meanwhile is read as far as it goes.
    content.resize(static_cast<std::size_t>(file.gcount()));
    if (file.bad()) return nullptr;
    return FromText(std::move(content));
}

const TWineHiveIndex::TSlot* TWineHiveIndex::FindSlot(uint64_t hash) const {
    if (slots_.empty()) return nullptr;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Mix(hash) & mask;; i = (i + 1) & mask) {
        if (slots_[i].Witness == kNone) return nullptr;
        if (slots_[i].Hash == hash) return &slots_[i];
    }
}

bool TWineHiveIndex::SectionPath(uint32_t index, std::vector<std::u16string>& parts) const {
    const TSection& section = sections_[index];
    std::string_view line =
        std::string_view(text_).substr(section.Begin, section.End - section.Begin);
    line = line.substr(0, line.find('\n'));
    line = line.substr(SkipSpaces(line, 0));
    std::u16string path;
    if (ParseEscaped(line, 1, ']', path) == std::string_view::npos) return false;
    parts.clear();
    for (std::u16string_view part : WineHive::SplitKeyPath(path)) parts.emplace_back(part);
    return true;
}

namespace {

// The value and option lines of a section, read into Key as the whole-tree reader reads them.
void ReadSection(std::string_view text, std::size_t begin, std::size_t end, int linesBefore,
                 TWineKey& key) {
    TLineReader reader(text);
    reader.Seek(begin, linesBefore);
    std::string_view line;
    reader.NextLine(line);
    line = line.substr(SkipSpaces(line, 0));
    const std::size_t after = DecodeEscaped(line, 1, ']', [](char16_t) {});
    int64_t seconds = 0;
    if (ReadKeyTime(line.substr(after), seconds)) key.SetModified(seconds);
    std::string problem;
    while (reader.Position() < end && reader.NextLine(line)) {
        const std::size_t start = SkipSpaces(line, 0);
        if (start >= line.size()) continue;
        const std::string_view item = line.substr(start);
        if (item[0] == '@' || item[0] == '"') {
            TWineValue value;
            if (reader.ReadValue(item, value, problem)) key.SetValue(std::move(value));
        } else if (item[0] == '#') {
            ReadKeyOption(item.substr(1), key, problem);
        }
    }
}

}  // namespace

const TWineKey* TWineHiveIndex::LoadKey(const std::vector<std::u16string>& parts) const {
    std::u16string name;
    uint64_t hash = seed_;
    for (const std::u16string& part : parts) {
        if (!name.empty()) name += u'\\';
        name += WineText::UpCaseText(part);
        hash = AddName(hash, part);
    }
    if (const auto it = keys_.find(name); it != keys_.end()) return it->second.get();

    auto key = std::make_unique<TWineKey>(parts.empty() ? u"" : parts.back());
    bool exists = parts.empty();
    std::vector<std::u16string> found;
    if (const TSlot* slot = FindSlot(hash)) {
        for (uint32_t s = slot->First; s != kNone; s = sections_[s].NextOfKey) {
            if (!SectionPath(s, found) || found.size() != parts.size() ||
                !SameParts(found, parts, parts.size()))
                continue;
            exists = true;
            const TSection& section = sections_[s];
            ReadSection(text_, section.Begin, section.End, section.LinesBefore, *key);
        }
        if (!exists)
            exists = SectionPath(slot->Witness, found) && SameParts(found, parts, parts.size());
    }
    if (!exists) key = nullptr;
    return keys_.emplace(std::move(name), std::move(key)).first->second.get();
}

const TWineKey* TWineHiveIndex::FindKey(std::u16string_view path) const {
    std::vector<std::u16string> parts;
    for (std::u16string_view part : WineHive::SplitKeyPath(path)) parts.emplace_back(part);
    std::vector<std::u16string> at;
    std::lock_guard lock(mutex_);
    return Resolve(at, parts, 0);
}

// As TWineHive::Resolve and FollowLink, step for step, so link depths count alike. At is the path
// of the key to start from and becomes that of the key found.
const TWineKey* TWineHiveIndex::Resolve(std::vector<std::u16string>& at,
                                        const std::vector<std::u16string>& path, int depth) const {
    const TWineKey* key = LoadKey(at);
    for (const std::u16string& part : path) {
        at.push_back(part);
        key = LoadKey(at);
        if (key && key->IsLink()) key = FollowLink(*key, depth + 1, at);
        if (!key) return nullptr;
    }
    return key;
}

const TWineKey* TWineHiveIndex::FollowLink(const TWineKey& link, int depth,
                                           std::vector<std::u16string>& at) const {
    std::vector<std::u16string> rest;
    if (depth > kMaxLinkDepth || !WineHive::LinkTargetBelow(link, relativeTo_, rest))
        return nullptr;
    at.clear();
    return Resolve(at, rest, depth);
}
