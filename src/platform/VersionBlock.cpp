#include "VersionBlock.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

#include "AnsiCodePage.h"
#include "WineText.h"

namespace {

constexpr size_t kNodeHeaderSize = 6;
constexpr size_t kSmallestNode = kNodeHeaderSize + 2;  // header and an empty key's terminator
constexpr int kMaxDepth = 8;                           // well-formed trees have four levels
constexpr uint16_t kTextType = 1;
constexpr size_t kFixedInfoSize = 52;
constexpr std::string_view kRootKey = "VS_VERSION_INFO";
constexpr std::string_view kStringFileInfoKey = "StringFileInfo";

size_t Align4(size_t n) {
    return (n + 3) & ~size_t{3};
}

uint16_t Word(std::span<const uint8_t> bytes, size_t at) {
    return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

struct Node {
    size_t start = 0, end = 0;  // the node's bytes
    size_t keyStart = 0, keyUnits = 0;
    uint16_t valueLength = 0;  // as stored
    uint16_t type = 0;
    size_t valueStart = 0;
    size_t valueBytes = 0;  // the stored value length in bytes, limited to the node for text
    size_t childrenStart = 0;
};

// The node at Start, which must end by Limit; none when it does not fit or its key is not
// terminated inside it.
std::optional<Node> ReadNode(std::span<const uint8_t> bytes, size_t start, size_t limit) {
    if (start > limit || limit - start < kSmallestNode) return std::nullopt;
    Node n;
    size_t length = Word(bytes, start);
    if (length < kSmallestNode || length > limit - start) return std::nullopt;
    n.start = start;
    n.end = start + length;
    n.valueLength = Word(bytes, start + 2);
    n.type = Word(bytes, start + 4);
    n.keyStart = start + kNodeHeaderSize;
    size_t at = n.keyStart;
    for (;; at += 2) {
        if (n.end - at < 2) return std::nullopt;
        if (Word(bytes, at) == 0) break;
    }
    n.keyUnits = (at - n.keyStart) / 2;
    n.valueStart = std::min(Align4(at + 2), n.end);
    size_t room = n.end - n.valueStart;
    size_t declared = n.type == kTextType ? size_t{n.valueLength} * 2 : n.valueLength;
    if (declared > room) {
        if (n.type != kTextType) return std::nullopt;
        declared = room;
    }
    n.valueBytes = declared;
    n.childrenStart = std::min(Align4(n.valueStart + declared), n.end);
    return n;
}

bool HasRoomForChildren(const Node& n) {
    return n.end - n.childrenStart >= kSmallestNode;
}

// Calls Visit for each child of Parent; false when a child is malformed. Fewer bytes than the
// smallest node at the end of the parent are padding.
template <typename Visit>
bool ForEachChild(std::span<const uint8_t> bytes, const Node& parent, Visit visit) {
    size_t at = parent.childrenStart;
    while (parent.end > at && parent.end - at >= kSmallestNode) {
        auto child = ReadNode(bytes, at, parent.end);
        if (!child || !visit(*child)) return false;
        at = Align4(child->end);
    }
    return true;
}

// Key is 8-bit text in the code page in use; letters match without case.
bool KeyIs(std::span<const uint8_t> bytes, const Node& n, std::string_view key) {
    const std::u16string wanted = AnsiToUtf16(key);
    if (n.keyUnits != wanted.size()) return false;
    for (size_t i = 0; i < wanted.size(); ++i) {
        const char16_t stored = Word(bytes, n.keyStart + 2 * i);
        if (stored != wanted[i] && WineText::UpCase(stored) != WineText::UpCase(wanted[i]))
            return false;
    }
    return true;
}

// Texts are the string values of the string tables, and any node typed as text.
bool IsText(const Node& n, bool inStringTable) {
    return inStringTable || n.type == kTextType;
}

// The bytes that may hold a text value: to the end of a node without children, else the stored
// value length. The 8-bit form, with its terminator, always fits in the same number of bytes (at
// least one) of the second area: one byte per character against two or four.
size_t TextRegion(const Node& n) {
    if (n.valueLength == 0) return 1;
    return std::max<size_t>(HasRoomForChildren(n) ? n.valueBytes : n.end - n.valueStart, 1);
}

// Checks Node and its subtree; Depth counts from the root.
bool ValidSubtree(std::span<const uint8_t> bytes, const Node& node, int depth) {
    if (depth > kMaxDepth) return false;
    return ForEachChild(bytes, node,
                        [&](const Node& child) { return ValidSubtree(bytes, child, depth + 1); });
}

// Writes the form in the code page in use of every text value into the second area of Block.
void ConvertTexts(std::vector<uint8_t>& block, std::span<const uint8_t> raw, size_t mirror,
                  const Node& node, int depth, bool underStringFileInfo) {
    ForEachChild(raw, node, [&](const Node& child) {
        bool strings = depth == 0 ? KeyIs(raw, child, kStringFileInfoKey) : underStringFileInfo;
        if (IsText(child, strings && depth == 2)) {
            uint8_t* out = block.data() + mirror + child.valueStart;
            if (child.valueLength != 0) {
                const size_t region = TextRegion(child);
                std::u16string text;
                for (size_t i = 0; i < region / 2; ++i) {
                    const char16_t c = Word(raw, child.valueStart + 2 * i);
                    if (c == 0) break;
                    text += c;
                }
                // A code page of two-byte characters could need one byte more than the region.
                const std::string ansi = Utf16ToAnsi(text).substr(0, region - 1);
                out = std::copy(ansi.begin(), ansi.end(), out);
            }
            *out = 0;
        }
        ConvertTexts(block, raw, mirror, child, depth + 1, strings);
        return true;
    });
}

std::vector<std::string_view> PathComponents(const std::string& path) {
    std::vector<std::string_view> parts;
    std::string_view rest(path);
    while (!rest.empty()) {
        size_t cut = rest.find('\\');
        std::string_view part = rest.substr(0, cut);
        if (!part.empty()) parts.push_back(part);
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
    return parts;
}

}  // namespace

bool IsValidVersionResource(std::span<const uint8_t> resource) {
    auto root = ReadNode(resource, 0, resource.size());
    return root && KeyIs(resource, *root, kRootKey) && ValidSubtree(resource, *root, 0);
}

std::vector<uint8_t> MakeVersionBlock(std::span<const uint8_t> resource) {
    if (!IsValidVersionResource(resource)) return {};
    auto raw = resource.first(Word(resource, 0));
    size_t mirror = Align4(raw.size());
    std::vector<uint8_t> block(2 * mirror + 4, 0);
    std::copy(raw.begin(), raw.end(), block.begin());
    ConvertTexts(block, raw, mirror, *ReadNode(raw, 0, raw.size()), 0, false);
    return block;
}

bool QueryVersionBlock(const void* block, const std::string& path, const void*& buffer,
                       uint32_t& length) {
    if (block == nullptr) return false;
    const auto* base = static_cast<const uint8_t*>(block);
    std::span<const uint8_t> raw(base, static_cast<size_t>(base[0] | base[1] << 8));
    auto root = ReadNode(raw, 0, raw.size());
    if (!root) return false;

    Node node = *root;
    bool strings = false;
    auto parts = PathComponents(path);
    for (size_t depth = 0; depth < parts.size(); ++depth) {
        std::optional<Node> found;
        ForEachChild(raw, node, [&](const Node& child) {
            if (KeyIs(raw, child, parts[depth])) found = child;
            return !found;
        });
        if (!found) return false;
        if (depth == 0) strings = KeyIs(raw, *found, kStringFileInfoKey);
        node = *found;
    }

    if (parts.empty()) {
        // The system's version API hands out the fixed information without checking its
        // signature; callers that care check it themselves.
        if (node.valueBytes < kFixedInfoSize) return false;
        buffer = base + node.valueStart;
        length = static_cast<uint32_t>(node.valueBytes);
        return true;
    }
    if (IsText(node, strings && parts.size() == 3)) {
        const auto* text =
            reinterpret_cast<const char*>(base + Align4(raw.size()) + node.valueStart);
        size_t region = TextRegion(node);
        const void* terminator = std::memchr(text, 0, region);
        if (terminator == nullptr) return false;
        size_t chars = static_cast<size_t>(static_cast<const char*>(terminator) - text);
        buffer = text;
        length = node.valueLength == 0 ? 0 : static_cast<uint32_t>(chars + 1);
        return true;
    }
    buffer = base + node.valueStart;
    length = static_cast<uint32_t>(node.valueBytes);
    return true;
}
