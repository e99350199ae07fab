#include "WineHive.h"

#include <cstdio>
#include <fstream>

#include "WineText.h"

// The parser follows Wine's server (server/registry.c: load_keys, load_key, load_value,
// get_data_type, parse_hex; server/unicode.c: parse_strW, dump_strW), so a file reads here as
// it reads into a running Wine.

namespace {

constexpr std::string_view kHeader = "WINE REGISTRY Version 2";
constexpr std::string_view kRelativeComment = ";; All keys relative to ";
constexpr int kMaxLinkDepth = 16;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}
bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
}

std::size_t SkipSpaces(std::string_view text, std::size_t pos) {
    while (pos < text.size() && IsSpace(text[pos])) ++pos;
    return pos;
}

// Wine's parse_strW: the escaped text from Pos up to the unescaped EndChar. Gives the position
// after EndChar, or npos when EndChar never comes.
std::size_t ParseEscaped(std::string_view src, std::size_t pos, char endChar, std::u16string& out) {
    out.clear();
    while (pos < src.size() && src[pos] != endChar) {
        if (src[pos] == '\\') {
            ++pos;
            if (pos >= src.size()) break;
            const char c = src[pos];
            char16_t simple = 0;
            switch (c) {
                case 'a':
                    simple = u'\a';
                    break;
                case 'b':
                    simple = u'\b';
                    break;
                case 'e':
                    simple = 0x1B;
                    break;
                case 'f':
                    simple = u'\f';
                    break;
                case 'n':
                    simple = u'\n';
                    break;
                case 'r':
                    simple = u'\r';
                    break;
                case 't':
                    simple = u'\t';
                    break;
                case 'v':
                    simple = u'\v';
                    break;
                default:
                    break;
            }
            if (simple) {
                out += simple;
                ++pos;
                continue;
            }
            if (c == 'x') {
                ++pos;
                if (pos >= src.size() || !IsHexDigit(src[pos])) {
                    out += u'x';
                    continue;
                }
                unsigned value = 0;
                for (int k = 0; k < 4 && pos < src.size() && IsHexDigit(src[pos]); ++k)
                    value = value * 16 + HexValue(src[pos++]);
                out += static_cast<char16_t>(value);
                continue;
            }
            if (c >= '0' && c <= '7') {
                unsigned value = 0;
                for (int k = 0; k < 3 && pos < src.size() && src[pos] >= '0' && src[pos] <= '7';
                     ++k)
                    value = value * 8 + (src[pos++] - '0');
                out += static_cast<char16_t>(value);
                continue;
            }
            // Any other escaped character stands for itself (\\, \", \[, \]).
        }
        out += static_cast<char16_t>(static_cast<unsigned char>(src[pos++]));
    }
    if (pos >= src.size()) return std::string_view::npos;
    return pos + 1;
}

// Wine's parse_hex: comma-separated bytes from Pos; appends them, gives the position after the
// list or npos on a malformed byte.
std::size_t ParseHexBytes(std::string_view src, std::size_t pos, std::vector<uint8_t>& out) {
    while (pos < src.size() && IsHexDigit(src[pos])) {
        unsigned value = 0;
        while (pos < src.size() && IsHexDigit(src[pos])) {
            value = value * 16 + HexValue(src[pos++]);
            if (value > 0xFF) return std::string_view::npos;
        }
        out.push_back(static_cast<uint8_t>(value));
        pos = SkipSpaces(src, pos);
        if (pos < src.size() && src[pos] == ',') ++pos;
        pos = SkipSpaces(src, pos);
    }
    return pos;
}

void AppendUnitsLE(std::vector<uint8_t>& data, std::u16string_view units) {
    for (char16_t unit : units) {
        data.push_back(static_cast<uint8_t>(unit & 0xFF));
        data.push_back(static_cast<uint8_t>(unit >> 8));
    }
}


class TParser {
public:
    TParser(std::string_view text, TWineKey& root, std::vector<TWineHiveProblem>& problems)
        : text_(text), root_(root), problems_(problems) {}

    // Reads the lines after the header; fills RelativeTo and Arch through the out-parameters.
    void Run(std::u16string& relativeTo, std::string& arch) {
        std::string_view line;
        while (NextLine(line)) {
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
                    if (current_)
                        ReadKeyOption(item.substr(1));
                    else
                        ReadGlobalOption(item.substr(1), arch);
                    break;
                case ';':
                    if (item.starts_with(kRelativeComment)) {
                        std::u16string place;
                        std::string_view rest = item.substr(kRelativeComment.size());
                        while (!rest.empty() && IsSpace(rest.back())) rest.remove_suffix(1);
                        // The comment doubles backslashes like a key path; it ends at the line.
                        std::string quoted(rest);
                        quoted += '\n';
                        if (ParseEscaped(quoted, 0, '\n', place) != std::string_view::npos)
                            relativeTo = place;
                    }
                    break;
                default:
                    Problem("Unrecognized input");
                    break;
            }
        }
    }

    // The first line of the text; false when there is none.
    bool NextLine(std::string_view& line) {
        if (pos_ >= text_.size()) return false;
        std::size_t end = text_.find('\n', pos_);
        if (end == std::string_view::npos) end = text_.size();
        line = text_.substr(pos_, end - pos_);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        pos_ = end + 1;
        ++lineNo_;
        return true;
    }

private:
    void Problem(std::string message) { problems_.push_back({lineNo_, std::move(message)}); }

    void ReadKey(std::string_view rest) {
        std::u16string path;
        const std::size_t after = ParseEscaped(rest, 0, ']', path);
        if (after == std::string_view::npos) {
            Problem("Malformed key");
            current_ = nullptr;
            return;
        }
        TWineKey* key = &root_;
        for (std::u16string_view part : WineHive::SplitKeyPath(path)) key = &key->AddSubKey(part);
        std::size_t p = SkipSpaces(rest, after);
        int64_t seconds = 0;
        bool any = false;
        while (p < rest.size() && rest[p] >= '0' && rest[p] <= '9') {
            seconds = seconds * 10 + (rest[p++] - '0');
            any = true;
        }
        if (any) key->SetModified(seconds);
        current_ = key;
    }

    void ReadKeyOption(std::string_view option) {
        if (option == "link") {
            current_->SetLink(true);
        } else if (option.starts_with("class=\"")) {
            std::u16string text;
            if (ParseEscaped(option, 7, '"', text) != std::string_view::npos)
                current_->SetClassName(std::move(text));
            else
                Problem("Malformed class name");
        }
        // "#time=" and options unknown to us carry nothing a reader needs.
    }

    void ReadGlobalOption(std::string_view option, std::string& arch) {
        if (option.starts_with("arch=")) arch = std::string(option.substr(5));
    }

    // Wine's get_data_type: the value's type and how its text is written; gives the length of
    // the tag, 0 when the tag is unknown.
    static std::size_t DataType(std::string_view text, uint32_t& type, char& form) {
        struct TTag {
            std::string_view tag;
            uint32_t type;
            char form;
        };
        static constexpr TTag kTags[] = {
            {"\"", WineRegType::String, 's'},
            {"str:\"", WineRegType::String, 's'},
            {"str(2):\"", WineRegType::ExpandString, 's'},
            {"str(7):\"", WineRegType::MultiString, 's'},
            {"hex:", WineRegType::Binary, 'h'},
            {"dword:", WineRegType::Dword, 'd'},
        };
        for (const auto& t : kTags) {
            if (text.starts_with(t.tag)) {
                type = t.type;
                form = t.form;
                return t.tag.size();
            }
        }
        if (text.starts_with("hex(")) {
            std::size_t p = 4;
            uint64_t value = 0;
            while (p < text.size() && IsHexDigit(text[p])) value = value * 16 + HexValue(text[p++]);
            if (text.substr(p, 2) != "):") return 0;
            type = static_cast<uint32_t>(value);
            form = 'h';
            return p + 2;
        }
        return 0;
    }

    void ReadValue(std::string_view text) {
        TWineValue value;
        std::size_t p = 0;
        if (text[0] == '@') {
            p = 1;
        } else {
            p = ParseEscaped(text, 1, '"', value.Name);
            if (p == std::string_view::npos) {
                Problem("Malformed value name");
                return;
            }
        }
        p = SkipSpaces(text, p);
        if (p >= text.size() || text[p] != '=') {
            Problem("Malformed value");
            return;
        }
        p = SkipSpaces(text, p + 1);
        char form = 0;
        const std::size_t tagLength = DataType(text.substr(p), value.Type, form);
        if (tagLength == 0) {
            Problem("Unknown value type");
            return;
        }
        p += tagLength;
        if (form == 's') {
            std::u16string units;
            if (ParseEscaped(text, p, '"', units) == std::string_view::npos) {
                Problem("Malformed string value");
                return;
            }
            units += u'\0';  // Windows keeps the terminating zero with the data
            AppendUnitsLE(value.Data, units);
        } else if (form == 'd') {
            uint64_t number = 0;
            p = SkipSpaces(text, p);
            if (text.substr(p, 2) == "0x" || text.substr(p, 2) == "0X") p += 2;
            while (p < text.size() && IsHexDigit(text[p])) {
                number = number * 16 + HexValue(text[p++]);
                if (number > 0xFFFFFFFFu) number = 0xFFFFFFFFu;  // strtoul saturates
            }
            const auto dword = static_cast<uint32_t>(number);
            for (int shift = 0; shift < 32; shift += 8)
                value.Data.push_back(static_cast<uint8_t>(dword >> shift));
        } else {
            std::string_view rest = text.substr(p);
            for (;;) {
                std::size_t q = ParseHexBytes(rest, 0, value.Data);
                if (q == std::string_view::npos) {
                    Problem("Malformed hex data");
                    return;
                }
                q = SkipSpaces(rest, q);
                if (q >= rest.size()) break;
                if (rest[q] != '\\') {
                    Problem("Malformed hex data");
                    return;
                }
                std::string_view next;
                if (!NextLine(next)) {
                    Problem("Hex data continued past the end of the file");
                    return;
                }
                rest = next.substr(SkipSpaces(next, 0));
            }
        }
        current_->SetValue(std::move(value));
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int lineNo_ = 0;
    TWineKey& root_;
    std::vector<TWineHiveProblem>& problems_;
    TWineKey* current_ = nullptr;
};

}  // namespace

// ---- TWineValue, TWineKey ----

std::u16string TWineValue::Units() const {
    std::u16string units;
    units.reserve(Data.size() / 2);
    for (std::size_t i = 0; i + 1 < Data.size(); i += 2)
        units += static_cast<char16_t>(Data[i] | (Data[i + 1] << 8));
    return units;
}

std::u16string TWineKey::Path() const {
    if (!parent_) return {};
    std::u16string above = parent_->Path();
    if (!above.empty()) above += u'\\';
    return above + name_;
}

namespace {

constexpr std::size_t kIndexFrom = 16;

using TNameIndex = std::unordered_map<std::u16string, std::size_t>;

// Position of the entry named Name (without case) among Entries; npos when none.
template <typename TEntries, typename TNameOf>
std::size_t FindEntry(const TEntries& entries, const std::unique_ptr<TNameIndex>& index,
                      std::u16string_view name, TNameOf nameOf) {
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

const TWineValue* TWineKey::FindValue(std::u16string_view name) const {
    const std::size_t i = FindEntry(values_, valueIndex_, name, ValueName);
    return i == std::u16string_view::npos ? nullptr : &values_[i];
}

TWineKey& TWineKey::AddSubKey(std::u16string_view name) {
    const std::size_t i = FindEntry(subKeys_, subKeyIndex_, name, KeyName);
    if (i != std::u16string_view::npos) return *subKeys_[i];
    subKeys_.push_back(std::make_unique<TWineKey>(std::u16string(name), this));
    IndexEntry(subKeys_, subKeyIndex_, KeyName);
    return *subKeys_.back();
}

void TWineKey::SetValue(TWineValue value) {
    const std::size_t i = FindEntry(values_, valueIndex_, value.Name, ValueName);
    if (i != std::u16string_view::npos) {
        values_[i] = std::move(value);
        return;
    }
    values_.push_back(std::move(value));
    IndexEntry(values_, valueIndex_, ValueName);
}

// ---- TWineHive ----

std::unique_ptr<TWineHive> TWineHive::Parse(std::string_view text) {
    auto hive = std::make_unique<TWineHive>();
    TParser parser(text, hive->root_, hive->problems_);
    std::string_view first;
    if (!parser.NextLine(first) || first != kHeader) {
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
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0)
        content.append(buffer, static_cast<std::size_t>(file.gcount()));
    if (file.bad()) return nullptr;
    return Parse(content);
}

const TWineKey* TWineHive::FindKey(std::u16string_view path) const {
    return Resolve(&root_, path, 0);
}

const TWineKey* TWineHive::FindKey(std::string_view ansiPath) const {
    return FindKey(std::u16string_view(WineText::Utf16FromAnsi(ansiPath)));
}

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
    if (depth > kMaxLinkDepth || relativeTo_.empty()) return nullptr;
    const TWineValue* target = link.FindValue(u"SymbolicLinkValue");
    if (!target || target->Type != WineRegType::Link) return nullptr;
    std::u16string units = target->Units();
    while (!units.empty() && units.back() == u'\0') units.pop_back();
    const auto targetParts = WineHive::SplitKeyPath(units);
    const auto placeParts = WineHive::SplitKeyPath(relativeTo_);
    if (targetParts.size() < placeParts.size()) return nullptr;
    for (std::size_t i = 0; i < placeParts.size(); ++i)
        if (!WineText::SameTextNoCase(targetParts[i], placeParts[i])) return nullptr;
    std::u16string rest;
    for (std::size_t i = placeParts.size(); i < targetParts.size(); ++i) {
        if (!rest.empty()) rest += u'\\';
        rest += targetParts[i];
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
            const bool nextHex = nextIsDigitLike && IsHexDigit(static_cast<char>(text[i + 1]));
            std::snprintf(buffer, sizeof buffer, nextHex ? "\\x%04x" : "\\x%x", unsigned(c));
            out += buffer;
        } else if (c < 32) {
            if (kEscapes[c] != '.') {
                out += '\\';
                out += kEscapes[c];
            } else {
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

std::vector<std::u16string_view> SplitKeyPath(std::u16string_view path) {
    std::vector<std::u16string_view> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find(u'\\', start);
        if (end == std::u16string_view::npos) end = path.size();
        if (end > start) parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::string EscapeString(std::u16string_view text) {
    return Escape(text, "\"");
}

std::string EscapeKeyPath(std::u16string_view path) {
    return Escape(path, "[]");
}

}  // namespace WineHive
