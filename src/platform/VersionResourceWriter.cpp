/*
 * Turns version details into the little-endian bytes of a Windows version resource.
 * MakeVersionTree builds a tree of nodes from the info, and WriteVersionNode then flattens that
 * tree, each node writing its children into its own bytes. The text in the tree passes through
 * Utf8ToUtf16 first. ParseVersionNumbers stands apart from this path: it reads dotted text into
 * the four-number form that the info holds.
 */
#include "VersionResourceWriter.h"

#include <cstdio>

#include "RtlErrors.h"

namespace {

constexpr uint32_t kFixedInfoSignature = 0xFEEF04BD;
constexpr uint32_t kFixedInfoStructVersion = 0x00010000;
constexpr uint32_t kFileFlagsMask = 0x3F;

void PutWord(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void PutDWord(std::vector<uint8_t>& out, uint32_t value) {
    PutWord(out, static_cast<uint16_t>(value));
    PutWord(out, static_cast<uint16_t>(value >> 16));
}

// Pads by the size of the buffer itself, so the result is aligned in the resource only if the
// buffer's first byte lands on a multiple of four.
void PadTo4(std::vector<uint8_t>& out) {
    while (out.size() % 4 != 0) out.push_back(0);
}

std::vector<uint8_t> Utf16Bytes(std::u16string_view text) {
    std::vector<uint8_t> bytes;
    for (char16_t c : text) PutWord(bytes, c);
    return bytes;
}

// The widening to 32 bits comes before the shift, so a large first number cannot run into the sign
// bit of int. {1, 2, 3, 4} gives 0x00010002 here and 0x00030004 from Low.
uint32_t High(const std::array<uint16_t, 4>& v) {
    return uint32_t{v[0]} << 16 | v[1];
}
uint32_t Low(const std::array<uint16_t, 4>& v) {
    return uint32_t{v[2]} << 16 | v[3];
}

}  // namespace

TVersionNode TextVersionNode(std::u16string key, std::u16string_view value) {
    TVersionNode node;
    node.Key = std::move(key);
    node.Type = 1;
    node.Value = Utf16Bytes(value);
    PutWord(node.Value, 0);
    // Text lengths count UTF-16 units with the terminator, not bytes: "1.0" gives 4 for 8 bytes of
    // Value. A length too big for 16 bits also makes the node too long, so WriteVersionNode
    // throws.
    node.ValueLength = static_cast<uint16_t>(value.size() + 1);
    return node;
}

TVersionNode BinaryVersionNode(std::u16string key, std::vector<uint8_t> value) {
    TVersionNode node;
    node.Key = std::move(key);
    // Counts bytes, unlike a text node, and has to be taken before the vector is moved from.
    node.ValueLength = static_cast<uint16_t>(value.size());
    node.Value = std::move(value);
    return node;
}

std::vector<uint8_t> WriteVersionNode(const TVersionNode& node) {
    // Room for total length, value length and type, filled in at the end because the total is
    // known only then.
    std::vector<uint8_t> out(6, 0);
    for (char16_t c : node.Key) PutWord(out, c);
    PutWord(out, 0);
    PadTo4(out);
    out.insert(out.end(), node.Value.begin(), node.Value.end());
    for (const TVersionNode& child : node.Children) {
        // A child is built in a buffer of its own, so it must start on a multiple of four for its
        // inner padding to hold. The gap counts in the parent's length but not in the child's.
        PadTo4(out);
        std::vector<uint8_t> bytes = WriteVersionNode(child);
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    if (out.size() > 0xFFFF) throw Exception("Version resource node longer than 65535 bytes");
    out[0] = static_cast<uint8_t>(out.size());
    out[1] = static_cast<uint8_t>(out.size() >> 8);
    out[2] = static_cast<uint8_t>(node.ValueLength);
    out[3] = static_cast<uint8_t>(node.ValueLength >> 8);
    out[4] = static_cast<uint8_t>(node.Type);
    out[5] = static_cast<uint8_t>(node.Type >> 8);
    return out;
}

std::vector<uint8_t> FixedFileInfoBytes(const TVersionResourceInfo& info) {
    std::vector<uint8_t> out;
    // Thirteen values of four bytes, 52 in all, in the fixed order of VS_FIXEDFILEINFO.
    for (uint32_t value : {kFixedInfoSignature, kFixedInfoStructVersion, High(info.FileVersion),
                           Low(info.FileVersion), High(info.ProductVersion),
                           Low(info.ProductVersion), kFileFlagsMask, info.FileFlags, info.FileOS,
                           info.FileType, uint32_t{0}, uint32_t{0}, uint32_t{0}})
        PutDWord(out, value);
    return out;
}

TVersionNode MakeVersionTree(const TVersionResourceInfo& info) {
    char translation[9];
    // Language 0x0409 with code page 1200 gives "040904B0". The Translation value below carries
    // the same pair as two words, and the two must agree for readers to find the string table.
    std::snprintf(translation, sizeof translation, "%04X%04X", info.Language, info.CodePage);

    TVersionNode table{Utf8ToUtf16(translation), 1, {}, 0, {}};
    for (const auto& [key, value] : info.Strings)
        table.Children.push_back(TextVersionNode(Utf8ToUtf16(key), Utf8ToUtf16(value)));

    std::vector<uint8_t> translationBytes;
    PutWord(translationBytes, info.Language);
    PutWord(translationBytes, info.CodePage);

    TVersionNode root = BinaryVersionNode(u"VS_VERSION_INFO", FixedFileInfoBytes(info));
    root.Children.push_back({u"StringFileInfo", 1, {}, 0, {std::move(table)}});
    root.Children.push_back(
        {u"VarFileInfo", 1, {}, 0, {BinaryVersionNode(u"Translation", translationBytes)}});
    return root;
}

// Takes one to four parts and leaves the absent ones zero: "1.2" gives 1, 2, 0, 0. Empty text, an
// empty part or a fifth part fails, and numbers may then hold the parts read so far.
bool ParseVersionNumbers(std::string_view text, std::array<uint16_t, 4>& numbers) {
    numbers = {};
    size_t part = 0;
    uint32_t value = 0;
    bool digits = false;
    for (char c : text) {
        if (c == '.') {
            if (!digits || ++part >= numbers.size()) return false;
            value = 0;
            digits = false;
        } else if (c >= '0' && c <= '9') {
            value = value * 10 + static_cast<uint32_t>(c - '0');
            // Checked at each digit, so value never passes 655359 and cannot overflow.
            if (value > 0xFFFF) return false;
            numbers[part] = static_cast<uint16_t>(value);
            digits = true;
        } else {
            return false;
        }
    }
    return digits;
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        size_t extra = 0;
        uint32_t code = lead, smallest = 0;
        if ((lead & 0xE0) == 0xC0) {
            extra = 1, code = lead & 0x1F, smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, code = lead & 0x0F, smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, code = lead & 0x07, smallest = 0x10000;
        }
        // Refuses a stray continuation byte as lead and a sequence cut off by the end of the text,
        // so the loop below stays within it.
        bool ok = (lead < 0x80 || extra != 0) && text.size() - i > extra;
        for (size_t k = 1; ok && k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            ok = (next & 0xC0) == 0x80;
            code = code << 6 | (next & 0x3F);
        }
        // Overlong forms, surrogates and codes past U+10FFFF count as malformed too. Only one byte
        // is skipped, so reading picks up again at the next valid lead: E2 82 41 gives two U+FFFD
        // and then "A".
        if (!ok || code < smallest || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // U+1F600 becomes the surrogate pair D83D DE00.
        if (code >= 0x10000) {
            out.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
        i += extra + 1;
    }
    return out;
}
