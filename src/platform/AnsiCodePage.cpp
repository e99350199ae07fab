#include "AnsiCodePage.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "AnsiCodePageTables.h"

namespace {

// One slot for the whole process, not one per thread. Empty means that the system's code page
// applies.
std::optional<unsigned>& OverrideSlot() {
    static std::optional<unsigned> codePage;
    return codePage;
}

TUnkeptCharacters*& UnkeptSlot() {
    static TUnkeptCharacters* collector = nullptr;
    return collector;
}

// Utf16ToAnsi without the collection of unkept characters.
std::string Utf16ToAnsiInTable(std::u16string_view text, unsigned codePage);

const ansitables::THighHalf* FindTable(unsigned codePage) {
    for (const auto& table : ansitables::kHighHalves)
        if (table.CodePage == codePage) return &table;
    return nullptr;
}

// One table's characters with their bytes, sorted by character for the way back.
using TReverseTable = std::array<std::pair<char16_t, unsigned char>, 128>;

// The table must be an element of kHighHalves itself, not a copy, because its index is found by
// subtracting addresses. The reversed tables are built together on the first call and kept.
const TReverseTable& ReverseOf(const ansitables::THighHalf& table) {
    static const auto reversed = [] {
        std::array<TReverseTable, ansitables::kHighHalfCount> all{};
        for (int t = 0; t < ansitables::kHighHalfCount; ++t) {
            for (int i = 0; i < 128; ++i)
                all[t][i] = {ansitables::kHighHalves[t].Chars[i],
                             static_cast<unsigned char>(0x80 + i)};
            std::sort(all[t].begin(), all[t].end());
        }
        return all;
    }();
    return reversed[&table - ansitables::kHighHalves];
}

char EncodeWith(const ansitables::THighHalf& table, char16_t ch) {
    if (ch < 0x80) return static_cast<char>(ch);
    const TReverseTable& reverse = ReverseOf(table);
    // Pairs sort by character, then by byte. Searching for byte 0, below any stored byte,
    // therefore finds the first entry of the character, and its lowest byte wins if the table
    // holds it twice.
    const auto it =
        std::lower_bound(reverse.begin(), reverse.end(), std::pair<char16_t, unsigned char>(ch, 0));
    return it != reverse.end() && it->first == ch ? static_cast<char>(it->second) : '?';
}

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The locale name's language in lower case and its modifier: "sr_RS.UTF-8@latin" gives "sr"
// and "latin".
std::pair<std::string, std::string_view> LanguageAndModifier(std::string_view name) {
    std::string_view modifier;
    if (const auto at = name.find('@'); at != std::string_view::npos) {
        modifier = name.substr(at + 1);
        name = name.substr(0, at);
    }
    // Without a separator find_first_of gives npos, and the whole name is the language.
    std::string language(name.substr(0, name.find_first_of("_.-")));
    for (char& c : language)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return {language, modifier};
}

}  // namespace

unsigned AnsiCodePage() {
    return OverrideSlot().value_or(SystemAnsiCodePage());
}

// The script modifiers are tested before the list, which knows only one page per language.
// "pl_PL.UTF-8" gives 1250, "sr_RS@latin" 1250 and "sr_RS" 1251; a language not listed, or an
// empty name, gives 1252.
unsigned AnsiCodePageOfLocale(std::string_view localeName) {
    static const std::pair<const char*, unsigned> kLanguages[] = {
        {"pl", 1250}, {"cs", 1250}, {"sk", 1250}, {"hu", 1250}, {"sl", 1250},
        {"hr", 1250}, {"ro", 1250}, {"ru", 1251}, {"uk", 1251}, {"bg", 1251},
        {"be", 1251}, {"sr", 1251}, {"mk", 1251}, {"el", 1253}, {"tr", 1254},
        {"az", 1254}, {"he", 1255}, {"iw", 1255}, {"ar", 1256}, {"fa", 1256},
        {"ur", 1256}, {"et", 1257}, {"lv", 1257}, {"lt", 1257}, {"vi", 1258},
    };
    const auto [language, modifier] = LanguageAndModifier(localeName);
    // The two languages written in either script: Serbian is Cyrillic unless marked Latin,
    // Azeri Latin unless marked Cyrillic.
    if (language == "sr" && modifier == "latin") return 1250;
    if (language == "az" && modifier == "cyrillic") return 1251;
    for (const auto& [name, codePage] : kLanguages)
        if (language == name) return codePage;
    return 1252;
}

bool HasAnsiCodePageTable(unsigned codePage) {
    return FindTable(codePage) != nullptr;
}

std::u16string AnsiToUtf16(std::string_view text) {
    return AnsiToUtf16(text, AnsiCodePage());
}

std::u16string AnsiToUtf16(std::string_view text, unsigned codePage) {
    const ansitables::THighHalf* table = FindTable(codePage);
    if (!table) return SystemAnsiToUtf16(text, codePage);
    std::u16string result;
    result.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Each byte gives exactly one UTF-16 unit; byte 0x9C, for example, reads Chars[0x1C].
        result += byte < 0x80 ? char16_t(byte) : table->Chars[byte - 0x80];
    }
    return result;
}

std::string Utf16ToAnsi(std::u16string_view text) {
    return Utf16ToAnsi(text, AnsiCodePage());
}

std::string Utf16ToAnsi(std::u16string_view text, unsigned codePage) {
    std::string converted = Utf16ToAnsiInTable(text, codePage);
    TUnkeptCharacters::Note(text, converted);
    return converted;
}

TUnkeptCharacters::TUnkeptCharacters() : previous_(std::exchange(UnkeptSlot(), this)) {}

TUnkeptCharacters::~TUnkeptCharacters() {
    UnkeptSlot() = previous_;
}

void TUnkeptCharacters::Note(std::u16string_view text, std::string_view converted) {
    TUnkeptCharacters* collector = UnkeptSlot();
    if (!collector) return;
    std::size_t at = 0;
    for (std::size_t i = 0; i < text.size() && at < converted.size(); ++i, ++at) {
        char32_t character = text[i];
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            character = 0x10000 + ((char32_t(text[i]) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        if (converted[at] == '?' && character != U'?') collector->characters_ += character;
    }
}

namespace {

std::string Utf16ToAnsiInTable(std::u16string_view text, unsigned codePage) {
    const ansitables::THighHalf* table = FindTable(codePage);
    if (!table) return SystemUtf16ToAnsi(text, codePage);
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            result += '?';
            ++i;
        } else {
            result += EncodeWith(*table, text[i]);
        }
    }
    return result;
}

}  // namespace

// Keeps the slot's former state, which may be empty, before the body replaces it. Nested overrides
// must end in reverse order, or an older page comes back too early.
TAnsiCodePageOverride::TAnsiCodePageOverride(unsigned codePage) : previous_(OverrideSlot()) {
    OverrideSlot() = codePage;
}

TAnsiCodePageOverride::~TAnsiCodePageOverride() {
    OverrideSlot() = previous_;
}

std::string UnkeptCharacterNames(const std::u32string& characters) {
    std::string names;
    std::u32string named;
    for (const char32_t character : characters) {
        if (named.find(character) != std::u32string::npos) continue;
        named += character;
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
        names += (names.empty() ? "" : ", ") + std::string(code);
    }
    return names;
}
