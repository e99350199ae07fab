/*
 * Turns single lines of a Wine registry file into the hive's place and architecture, key
 * attributes and typed values. A value line is taken apart left to right: name, equals sign, type
 * tag, then data in the form the tag selects. Hex data may run over several lines, which ReadValue
 * and SkipValue fetch with NextLine, moving the reader's shared position. The two must consume the
 * same lines for the same input, or a caller that skips values would lose its place.
 */
#include "WineHiveSyntax.h"

namespace WineHiveSyntax {

namespace {

constexpr std::string_view kRelativeComment = ";; All keys relative to ";

// Wine's parse_hex: comma-separated bytes from Pos; appends them to Out (when given), gives the
// position after the list or npos on a malformed byte.
std::size_t ParseHexBytes(std::string_view src, std::size_t pos, std::vector<uint8_t>* out) {
    // The comma is optional and may have spaces around it, so "1a, 2" gives 1A 02. The list ends
    // at the first character that is no hex digit; the caller decides whether that character is
    // acceptable.
    while (pos < src.size() && IsHexDigit(src[pos])) {
        unsigned value = 0;
        while (pos < src.size() && IsHexDigit(src[pos])) {
            value = value * 16 + HexDigitValue(src[pos++]);
            // Checked after each digit, so Value cannot overflow however long the run; "001" still
            // passes as 1.
            if (value > 0xFF) return std::string_view::npos;
        }
        if (out) out->push_back(static_cast<uint8_t>(value));
        pos = SkipSpaces(src, pos);
        if (pos < src.size() && src[pos] == ',') ++pos;
        pos = SkipSpaces(src, pos);
    }
    return pos;
}

// Low byte first whatever the host's byte order: u'A' becomes 41 00.
void AppendUnitsLE(std::vector<uint8_t>& data, std::u16string_view units) {
    for (char16_t unit : units) {
        data.push_back(static_cast<uint8_t>(unit & 0xFF));
        data.push_back(static_cast<uint8_t>(unit >> 8));
    }
}

// Wine's get_data_type: the value's type and how its text is written; gives the length of the
// tag, 0 when the tag is unknown.
std::size_t DataType(std::string_view text, uint32_t& type, char& form) {
    struct TTag {
        std::string_view tag;
        uint32_t type;
        char form;
    };
    // The string tags include the opening quote, so the returned length leads straight to the
    // first character of the text.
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
    // An explicit type number, in hex: "hex(7):" stops at p = 4 + 1 and gives type 7 and length 7.
    // Type and Form stay untouched when the closing "):" is absent.
    if (text.starts_with("hex(")) {
        std::size_t p = 4;
        uint64_t value = 0;
        while (p < text.size() && IsHexDigit(text[p]))
            value = value * 16 + HexDigitValue(text[p++]);
        if (text.substr(p, 2) != "):") return 0;
        type = static_cast<uint32_t>(value);
        form = 'h';
        return p + 2;
    }
    return 0;
}

}  // namespace

// On npos Out keeps what was decoded up to then, which is why the callers below decode into a
// local before they assign.
std::size_t ParseEscaped(std::string_view src, std::size_t pos, char endChar, std::u16string& out) {
    out.clear();
    return DecodeEscaped(src, pos, endChar, [&out](char16_t unit) { out += unit; });
}

bool ReadRelativeComment(std::string_view item, std::u16string& place) {
    if (!item.starts_with(kRelativeComment)) return false;
    std::string_view rest = item.substr(kRelativeComment.size());
    while (!rest.empty() && IsSpace(rest.back())) rest.remove_suffix(1);
    // The comment doubles backslashes like a key path; it ends at the line.
    std::string quoted(rest);
    // DecodeEscaped needs an end character to succeed, and the line arrives without one. A lone
    // backslash at the end escapes this newline, so the comment is refused and Place stays as it
    // was.
    quoted += '\n';
    std::u16string text;
    if (ParseEscaped(quoted, 0, '\n', text) == std::string_view::npos) return false;
    place = std::move(text);
    return true;
}

bool ReadGlobalOption(std::string_view option, std::string& arch) {
    if (!option.starts_with("arch=")) return false;
    arch = std::string(option.substr(5));
    return true;
}

bool ReadKeyTime(std::string_view afterBracket, int64_t& seconds) {
    std::size_t p = SkipSpaces(afterBracket, 0);
    int64_t value = 0;
    bool any = false;
    bool tooLarge = false;
    while (p < afterBracket.size() && afterBracket[p] >= '0' && afterBracket[p] <= '9') {
        const int digit = afterBracket[p++] - '0';
        // Tested before multiplying, since signed overflow is undefined. With Value at
        // 922337203685477580 a further 7 just fits INT64_MAX and an 8 does not. Once set, the flag
        // holds for the remaining digits.
        tooLarge = tooLarge || value > (INT64_MAX - digit) / 10;
        if (!tooLarge) value = value * 10 + digit;
        any = true;
    }
    // A time beyond any clock's range is no time at all.
    if (!any || tooLarge) return false;
    seconds = value;
    return true;
}

void ReadKeyOption(std::string_view option, TWineKey& key, std::string& problem) {
    if (option == "link") {
        key.SetLink(true);
    } else if (option.starts_with("class=\"")) {
        std::u16string text;
        // 7 is the length of class=" including its quote. Problem is written only on failure,
        // never cleared here.
        if (ParseEscaped(option, 7, '"', text) != std::string_view::npos)
            key.SetClassName(std::move(text));
        else
            problem = "Malformed class name";
    }
    // "#time=" and options unknown to us carry nothing a reader needs.
}

// Text must not be empty, as its first character is read unchecked. Pass a fresh Value: '@' leaves
// the name alone and data is only appended. After a false return Value may be partly filled.
bool TLineReader::ReadValue(std::string_view text, TWineValue& value, std::string& problem) {
    std::size_t p = 0;
    if (text[0] == '@') {
        p = 1;
    } else {
        p = ParseEscaped(text, 1, '"', value.Name);
        if (p == std::string_view::npos) {
            problem = "Malformed value name";
            return false;
        }
    }
    p = SkipSpaces(text, p);
    if (p >= text.size() || text[p] != '=') {
        problem = "Malformed value";
        return false;
    }
    p = SkipSpaces(text, p + 1);
    char form = 0;
    const std::size_t tagLength = DataType(text.substr(p), value.Type, form);
    if (tagLength == 0) {
        problem = "Unknown value type";
        return false;
    }
    p += tagLength;
    // str:"ab" gives 61 00 62 00 00 00. In a multi-string the inner zeros come from \0 escapes, so
    // a\0b\0 plus the zero added below ends in two.
    if (form == 's') {
        std::u16string units;
        if (ParseEscaped(text, p, '"', units) == std::string_view::npos) {
            problem = "Malformed string value";
            return false;
        }
        units += u'\0';  // Windows keeps the terminating zero with the data
        AppendUnitsLE(value.Data, units);
    } else if (form == 'd') {
        uint64_t number = 0;
        p = SkipSpaces(text, p);
        if (text.substr(p, 2) == "0x" || text.substr(p, 2) == "0X") p += 2;
        while (p < text.size() && IsHexDigit(text[p])) {
            number = number * 16 + HexDigitValue(text[p++]);
            if (number > 0xFFFFFFFFu) number = 0xFFFFFFFFu;  // strtoul saturates
        }
        const auto dword = static_cast<uint32_t>(number);
        // Stored low byte first: 12345678 becomes 78 56 34 12. A tag with no digits after it gives
        // four zero bytes.
        for (int shift = 0; shift < 32; shift += 8)
            value.Data.push_back(static_cast<uint8_t>(dword >> shift));
    } else {
        std::string_view rest = text.substr(p);
        // One round per line: "hex:01,02,\" followed by "  03" yields 01 02 03. A line that ends
        // without a backslash ends the value.
        for (;;) {
            std::size_t q = ParseHexBytes(rest, 0, &value.Data);
            if (q == std::string_view::npos) {
                problem = "Malformed hex data";
                return false;
            }
            q = SkipSpaces(rest, q);
            if (q >= rest.size()) break;
            if (rest[q] != '\\') {
                problem = "Malformed hex data";
                return false;
            }
            std::string_view next;
            if (!NextLine(next)) {
                problem = "Hex data continued past the end of the file";
                return false;
            }
            // ParseHexBytes does not skip spaces before its first byte, so the indentation has to
            // go here.
            rest = next.substr(SkipSpaces(next, 0));
        }
    }
    return true;
}

// Returns quietly wherever ReadValue would report a problem, leaving the reader after the same
// line.
void TLineReader::SkipValue(std::string_view text) {
    // Only hex data continues, and only after a backslash; most lines have neither.
    if (text.find('\\') == std::string_view::npos) return;
    std::size_t p = 1;
    if (text[0] == '"') {
        p = DecodeEscaped(text, 1, '"', [](char16_t) {});
        if (p == std::string_view::npos) return;
    }
    p = SkipSpaces(text, p);
    if (p >= text.size() || text[p] != '=') return;
    p = SkipSpaces(text, p + 1);
    uint32_t type = 0;
    char form = 0;
    const std::size_t tagLength = DataType(text.substr(p), type, form);
    // Strings often contain backslashes too, as in escaped paths, so the tag has to confirm hex
    // data before another line is consumed.
    if (tagLength == 0 || form != 'h') return;
    // As the hex branch of ReadValue, keeping nothing.
    std::string_view rest = text.substr(p + tagLength);
    for (;;) {
        std::size_t q = ParseHexBytes(rest, 0, nullptr);
        if (q == std::string_view::npos) return;
        q = SkipSpaces(rest, q);
        if (q >= rest.size() || rest[q] != '\\') return;
        std::string_view next;
        if (!NextLine(next)) return;
        rest = next.substr(SkipSpaces(next, 0));
    }
}

}  // namespace WineHiveSyntax
