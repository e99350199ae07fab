#include "WineHiveIndex.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

#include "WineHiveSyntax.h"
#include "WineText.h"

using namespace WineHiveSyntax;

// The pass that opens a file only looks for the bytes that can begin a line that matters before
// any key is asked for: "[" (a key line), ";" (the hive's place) and "#arch=". A line of a value
// written over several lines is read as such only by the line-by-line reading; a marker line that
// might be one (the line before it could continue a value) sends the whole file to that reading,
// so the answers never depend on which of the two read it.
//
// A look-up compares the key lines' bytes with the names asked for as long as they are plain
// (doubled backslashes between names, no other escape); a line with an escape is decoded once and
// compared by its names.

namespace {

constexpr std::size_t kNpos = std::string_view::npos;

inline bool IsBlank(char c) {
    return c != '\n' && IsSpace(c);
}

inline char16_t Up(char16_t unit) {
    if (unit >= 0x80) return WineText::UpCase(unit);
    return (unit >= 'a' && unit <= 'z') ? static_cast<char16_t>(unit - 0x20) : unit;
}

// Bytes a marker needs after it while the text is still arriving: a key line's head.
constexpr std::size_t kLookAhead = 72;

// The marker bytes of Data from From on, in blocks of sixty-four that end at Limit at the
// latest (Data[Limit] readable): '[' and ';' and '#' followed by 'a'. Their offsets from From go
// to Found until it could not take another block (kFoundRoom); gives where the blocks stopped.
constexpr std::size_t kFoundRoom = 1024;
using TFindMarkers = std::size_t (*)(const char* data, std::size_t from, std::size_t limit,
                                     uint32_t* found, std::size_t& count);

#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
// One bit per byte for each character looked for.
inline void AddBits(uint64_t bits, std::size_t base, uint32_t* found, std::size_t& count) {
    for (; bits; bits &= bits - 1)
        found[count++] =
            static_cast<uint32_t>(base + static_cast<std::size_t>(__builtin_ctzll(bits)));
}

std::size_t FindMarkersSse2(const char* data, std::size_t from, std::size_t limit, uint32_t* found,
                            std::size_t& count) {
    const __m128i open = _mm_set1_epi8('[');
    const __m128i semicolon = _mm_set1_epi8(';');
    const __m128i hash = _mm_set1_epi8('#');
    const __m128i letterA = _mm_set1_epi8('a');
    std::size_t pos = from;
    for (; pos + 64 <= limit && count + 64 <= kFoundRoom; pos += 64) {
        uint64_t lines = 0;
        uint64_t hashes = 0;
        uint64_t letters = 0;
        for (int k = 0; k < 4; ++k) {
            const __m128i block =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + pos + 16 * k));
            const auto bits = [&block](__m128i c) {
                return static_cast<uint64_t>(
                    static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, c))));
            };
            lines |= (bits(open) | bits(semicolon)) << (16 * k);
            hashes |= bits(hash) << (16 * k);
            letters |= bits(letterA) << (16 * k);
        }
        letters = (letters >> 1) | (static_cast<uint64_t>(data[pos + 64] == 'a') << 63);
        AddBits(lines | (hashes & letters), pos - from, found, count);
    }
    return pos;
}

__attribute__((target("avx2"))) std::size_t FindMarkersAvx2(const char* data, std::size_t from,
                                                            std::size_t limit, uint32_t* found,
                                                            std::size_t& count) {
    const __m256i open = _mm256_set1_epi8('[');
    const __m256i semicolon = _mm256_set1_epi8(';');
    const __m256i hash = _mm256_set1_epi8('#');
    const __m256i letterA = _mm256_set1_epi8('a');
    std::size_t pos = from;
    for (; pos + 64 <= limit && count + 64 <= kFoundRoom; pos += 64) {
        uint64_t lines = 0;
        uint64_t hashes = 0;
        uint64_t letters = 0;
        for (int k = 0; k < 2; ++k) {
            const __m256i block =
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + pos + 32 * k));
            const auto bits = [&block](__m256i c) __attribute__((target("avx2"))) {
                return static_cast<uint64_t>(
                    static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(block, c))));
            };
            lines |= (bits(open) | bits(semicolon)) << (32 * k);
            hashes |= bits(hash) << (32 * k);
            letters |= bits(letterA) << (32 * k);
        }
        letters = (letters >> 1) | (static_cast<uint64_t>(data[pos + 64] == 'a') << 63);
        AddBits(lines | (hashes & letters), pos - from, found, count);
    }
    return pos;
}

TFindMarkers ChooseFindMarkers() {
    return __builtin_cpu_supports("avx2") ? FindMarkersAvx2 : FindMarkersSse2;
}
#else
std::size_t FindMarkersByByte(const char* data, std::size_t from, std::size_t limit,
                              uint32_t* found, std::size_t& count) {
    std::size_t pos = from;
    for (; pos + 64 <= limit && count + 64 <= kFoundRoom; pos += 64) {
        for (std::size_t k = pos; k < pos + 64; ++k) {
            if (data[k] == '[' || data[k] == ';' || (data[k] == '#' && data[k + 1] == 'a'))
                found[count++] = static_cast<uint32_t>(k - from);
        }
    }
    return pos;
}

TFindMarkers ChooseFindMarkers() {
    return FindMarkersByByte;
}
#endif

// Calls Visit(position) for every '[' and ';' and every '#' followed by 'a' of Text from Pos on,
// in order, while Visit gives true. With Final, up to the end of Text; else only as far as leaves
// kLookAhead bytes after a marker. Gives where it stopped, npos when Visit stopped it.
template <typename TVisit>
std::size_t ScanMarkers(std::string_view text, std::size_t pos, bool final, TVisit&& visit) {
    static const TFindMarkers findMarkers = ChooseFindMarkers();
    const char* data = text.data();
    const std::size_t size = text.size();
    if (size > kLookAhead) {
        uint32_t found[kFoundRoom];
        for (;;) {
            std::size_t count = 0;
            const std::size_t next = findMarkers(data, pos, size - kLookAhead, found, count);
            for (std::size_t k = 0; k < count; ++k)
                if (!visit(pos + found[k])) return kNpos;
            if (next == pos) break;
            pos = next;
        }
    }
    const std::size_t end = final ? size : (size > kLookAhead ? size - kLookAhead : 0);
    for (; pos < end; ++pos) {
        const bool option = data[pos] == '#' && pos + 1 < size && data[pos + 1] == 'a';
        if ((data[pos] == '[' || data[pos] == ';' || option) && !visit(pos)) return kNpos;
    }
    return pos;
}

// The rest of the line from Pos, without its line end, as the line reader gives it.
std::string_view RestOfLine(std::string_view text, std::size_t pos) {
    std::size_t end = text.find('\n', pos);
    if (end == kNpos) end = text.size();
    if (end > pos && text[end - 1] == '\r') --end;
    return text.substr(pos, end - pos);
}

// Past the doubled backslashes at Pos (separators; the empty names between them count for
// nothing); npos at any other escape.
std::size_t SkipSeparators(std::string_view text, std::size_t pos) {
    while (pos < text.size() && text[pos] == '\\') {
        if (pos + 1 >= text.size() || text[pos + 1] != '\\') return kNpos;
        pos += 2;
    }
    return pos;
}

// Eight bytes from Pos, the first as the lowest; line ends past the end of Text.
uint64_t Head(std::string_view text, std::size_t pos) {
    if (pos + 8 <= text.size()) {
        uint64_t head = 0;
        for (std::size_t k = 0; k < 8; ++k)
            head |= static_cast<uint64_t>(static_cast<unsigned char>(text[pos + k])) << (8 * k);
        return head;
    }
    uint64_t head = 0;
    for (std::size_t k = 0; k < 8; ++k) {
        const char c = pos + k < text.size() ? text[pos + k] : '\n';
        head |= static_cast<uint64_t>(static_cast<unsigned char>(c)) << (8 * k);
    }
    return head;
}

// Whether a key line with this head begins with a name character (so it is not the root's).
inline bool StartsWithName(uint64_t head) {
    const char c = static_cast<char>(head & 0xFF);
    return c != '\\' && c != ']' && c != '\n';
}

enum class TMatch { No, Yes, Decode };

// Whether a key line whose first name begins with the bytes of Head can start with the name
// Upper: false only when a plain byte of Head differs from the name (or the name ends first).
bool MayStartWith(uint64_t head, std::u16string_view upper) {
    for (std::size_t i = 0; i < 8; ++i, head >>= 8) {
        const char c = static_cast<char>(head & 0xFF);
        if (c == '\\' || c == ']' || c == '\n') return true;
        if (i >= upper.size() || Up(static_cast<unsigned char>(c)) != upper[i]) return false;
    }
    return true;
}

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighBits = 0x8080808080808080ull;

inline bool HasZeroByte(uint64_t bytes) {
    return ((bytes - kOnes) & ~bytes & kHighBits) != 0;
}
inline bool HasByte(uint64_t bytes, unsigned char c) {
    return HasZeroByte(bytes ^ (kOnes * c));
}
// Eight ASCII bytes with the letters upper-cased: a byte from 'a' to 'z' loses 0x20.
inline uint64_t UpperAscii8(uint64_t bytes) {
    const uint64_t fromA = bytes + 0x1F1F1F1F1F1F1F1Full;  // high bit set from 'a' on
    const uint64_t pastZ = bytes + 0x0505050505050505ull;  // high bit set past 'z'
    return bytes ^ (((fromA & ~pastZ) & kHighBits) >> 2);
}

inline unsigned char UpperAscii(unsigned char c) {
    return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 0x20) : c;
}

// MayStartWith for one name and many heads, eight bytes at once where head and name are plain
// ASCII (most are), byte by byte otherwise.
class THeadFilter {
public:
    explicit THeadFilter(std::u16string_view upper) : upper_(upper) {
        length_ = std::min<std::size_t>(8, upper.size());
        for (std::size_t i = 0; i < length_; ++i) {
            fast_ = fast_ && upper[i] > 0 && upper[i] < 0x80 && upper[i] != '\\' &&
                    upper[i] != ']' && upper[i] != '\n';
            pattern_ |= static_cast<uint64_t>(upper[i] & 0xFF) << (8 * i);
        }
        mask_ = length_ == 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * length_)) - 1;
        firstByte_ = static_cast<unsigned char>(pattern_ & 0xFF);
    }

    bool MayStartWith(uint64_t head) const {
        // Most heads differ from the name in their first byte, a plain ASCII one.
        const auto lead = static_cast<unsigned char>(head & 0xFF);
        if (fast_ && lead < 0x80 && UpperAscii(lead) != firstByte_ && lead != '\\' && lead != ']' &&
            lead != '\n')
            return false;
        const uint64_t first = head & mask_;
        if (!fast_ || (first & kHighBits) || HasByte(first | ~mask_, '\\') ||
            HasByte(first | ~mask_, ']') || HasByte(first | ~mask_, '\n'))
            return ::MayStartWith(head, upper_);
        if ((UpperAscii8(first) & mask_) != pattern_) return false;
        if (length_ == 8) return true;
        const char next = static_cast<char>((head >> (8 * length_)) & 0xFF);
        return next == '\\' || next == ']' || next == '\n';
    }

private:
    std::u16string_view upper_;
    std::size_t length_ = 0;
    bool fast_ = true;
    uint64_t pattern_ = 0;
    uint64_t mask_ = 0;
    unsigned char firstByte_ = 0;
};

// Whether the next name of a key line from Pos is Upper (upper-cased); Pos moves past it on Yes.
// Decode when an escape comes first; No also for a line that ends before its closing bracket.
TMatch MatchName(std::string_view text, std::size_t& pos, std::u16string_view upper) {
    std::size_t p = SkipSeparators(text, pos);
    if (p == kNpos) return TMatch::Decode;
    std::size_t i = 0;
    for (;; ++p, ++i) {
        if (p >= text.size() || text[p] == '\n') return TMatch::No;
        const char c = text[p];
        if (c == ']') break;
        if (c == '\\') {
            if (p + 1 < text.size() && text[p + 1] == '\\') break;
            return TMatch::Decode;
        }
        if (i >= upper.size() || Up(static_cast<unsigned char>(c)) != upper[i]) return TMatch::No;
    }
    if (i != upper.size()) return TMatch::No;
    pos = p;
    return TMatch::Yes;
}

// The value and option lines of a section, read into Key as the whole-tree reader reads them.
void ReadSection(std::string_view text, std::size_t begin, std::size_t end, TWineKey& key) {
    TLineReader reader(text);
    reader.Seek(begin, 0);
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

struct TWineHiveIndex::TEntry {
    static constexpr std::size_t kByNames = ~std::size_t{0};

    uint32_t Line = 0;
    std::size_t Pos = 0;  // just after the names matched so far; kByNames once decoded
};

struct TWineHiveIndex::TNode {
    bool EveryLine = false;       // the root's: every key line, no name matched yet
    std::vector<TEntry> Entries;  // the others', in the file's order
    // By upper-cased name, made on demand.
    mutable std::unordered_map<std::u16string, std::unique_ptr<TNode>> Children;
};

// Where the index's bytes come from: a file kept open or a text kept in memory, read at any
// position. The look-ups read through one reused buffer, a piece at a time.
class TWineHiveIndex::TSource {
public:
    explicit TSource(std::string text) : text_(std::move(text)), size_(text_.size()) {}
    TSource(std::ifstream file, std::size_t size) : file_(std::move(file)), size_(size) {}

    std::size_t Size() const { return size_; }
    bool InMemory() const { return !file_.is_open(); }

    // Copies up to Count bytes from Pos to Out; gives how many there were.
    std::size_t ReadAt(std::size_t pos, char* out, std::size_t count) {
        if (pos >= size_) return 0;
        count = std::min(count, size_ - pos);
        if (InMemory()) {
            std::memcpy(out, text_.data() + pos, count);
            return count;
        }
        file_.clear();
        file_.seekg(static_cast<std::streamoff>(pos));
        file_.read(out, static_cast<std::streamsize>(count));
        return file_.gcount() > 0 ? static_cast<std::size_t>(file_.gcount()) : 0;
    }

    // The bytes from Begin up to End (or the end of the input), valid until the next call.
    std::string_view Bytes(std::size_t begin, std::size_t end) {
        end = std::min(end, size_);
        if (begin >= end) return {};
        if (InMemory()) return std::string_view(text_).substr(begin, end - begin);
        if (begin < base_ || end > base_ + length_) {
            // A piece starts a little before what is asked, so that reading backwards reads
            // a piece at a time as well.
            const std::size_t back = std::min<std::size_t>(begin, kBackMargin);
            const std::size_t want = std::max(end - begin + back, kPieceSize);
            if (buffer_.size() < want) buffer_.resize(want);
            base_ = begin - back;
            length_ = ReadAt(base_, buffer_.data(), want);
        }
        const std::size_t got = std::min(end, base_ + length_);
        if (got <= begin) return {};
        return std::string_view(buffer_.data() + (begin - base_), got - begin);
    }

    // Everything, for the rare file that has to be read line by line.
    std::string All() {
        if (InMemory()) return text_;
        std::string all(size_, '\0');
        all.resize(ReadAt(0, all.data(), size_));
        return all;
    }

    static constexpr std::size_t kPieceSize = kDefaultPieceSize;

private:
    static constexpr std::size_t kBackMargin = 4096;

    std::string text_;
    std::ifstream file_;
    std::size_t size_;
    std::vector<char> buffer_;
    std::size_t base_ = 0;
    std::size_t length_ = 0;
};

// The pass over the bytes, fed a window of them at a time: the header line, then the markers.
// Positions are the file's; bytes before the window (seldom needed: a long line before a marker)
// come from the source. It gives the file up to the line-by-line reading when a line might
// continue a value (see above).
class TWineHiveIndex::TScanner {
public:
    TScanner(TWineHiveIndex& index, TSource& source) : index_(index), source_(source) {}

    // The window holds the bytes from Base on; Final when it reaches the end of the input.
    void Feed(std::string_view window, std::size_t base, bool final) {
        window_ = window;
        base_ = base;
        final_ = final;
        if (stage_ == TStage::Header) ReadHeader();
        if (stage_ == TStage::Markers) {
            const std::size_t stop = ScanMarkers(window_, pos_ - base_, final,
                                                 [this](std::size_t at) { return Visit(base_ + at); });
            if (stop == kNpos) stage_ = TStage::LineByLine;
            else pos_ = base_ + stop;
        }
        if (final && stage_ == TStage::Markers) ReadPendingLines();
    }

    // Whether more input is of use, and whether the line-by-line reading has to take over.
    bool WantsMore() const { return stage_ == TStage::Header || stage_ == TStage::Markers; }
    bool NeedsLineByLine() const { return stage_ == TStage::LineByLine; }
    // The first byte the next window has to hold.
    std::size_t KeepFrom(std::size_t backMargin) const {
        const std::size_t keep = pos_ > backMargin ? pos_ - backMargin : 0;
        return std::max(keep, base_);
    }

private:
    enum class TStage { Header, Markers, LineByLine, NotAHive };

    void ReadHeader() {
        const std::size_t end = window_.find('\n');
        if (end == kNpos && !final_) {
            // A longer first line is no header either.
            if (window_.size() < kHeader.size() + 2) return;
            stage_ = TStage::NotAHive;
            return;
        }
        TLineReader reader(window_);
        std::string_view header;
        if (!reader.NextLine(header) || header != kHeader) {
            stage_ = TStage::NotAHive;
            return;
        }
        index_.valid_ = true;
        // A prefix's hives have a key line in about every two hundred bytes; room for more
        // costs address space only.
        index_.keyLines_.reserve(source_.Size() / 100);
        index_.heads_.reserve(source_.Size() / 100);
        bodyStart_ = pos_ = std::min(reader.Position(), window_.size());
        stage_ = TStage::Markers;
    }

    // The byte at Pos of the file.
    char At(std::size_t pos) {
        if (pos >= base_ && pos - base_ < window_.size()) return window_[pos - base_];
        const std::string_view byte = source_.Bytes(pos, pos + 1);
        return byte.empty() ? '\0' : byte[0];
    }

    // The bytes from Begin to End of the file; valid until the next call of Range or At.
    std::string_view Range(std::size_t begin, std::size_t end) {
        if (begin >= base_ && end <= base_ + window_.size())
            return window_.substr(begin - base_, end - begin);
        return source_.Bytes(begin, end);
    }

    // The rest of the line from Pos, without its line end, as the line reader gives it.
    std::string RestOfLineAt(std::size_t pos) {
        std::string line;
        for (std::size_t at = pos;;) {
            const std::string_view piece = Range(at, at + 4096);
            if (piece.empty()) break;
            const std::size_t end = piece.find('\n');
            line.append(piece.substr(0, end));
            if (end != kNpos) break;
            at += piece.size();
        }
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return line;
    }

    bool Visit(std::size_t at) {
        const char marker = window_[at - base_];
        if (marker == '#' && window_.substr(at - base_ + 1, 5) != "arch=") return true;
        const std::size_t lineStart = LineStartBefore(at);
        if (lineStart == kNpos) return true;
        if (MayContinueAValue(lineStart)) return false;
        lastMarkerLine_ = lineStart;
        if (marker == '[') {
            index_.keyLines_.push_back({lineStart, at});
            // Past the end of the window only at the end of the input.
            index_.heads_.push_back(Head(window_, at - base_ + 1));
        } else if (marker == ';' || OutsideKeys()) {
            pending_.push_back(at);  // read once the whole line is there
        }
        return true;
    }

    // The comment and option lines, in the file's order.
    void ReadPendingLines() {
        for (const std::size_t at : pending_) {
            if (At(at) == ';')
                ReadRelativeComment(RestOfLineAt(at), index_.relativeTo_);
            else
                ReadGlobalOption(RestOfLineAt(at + 1), index_.arch_);
        }
    }

    // The start of the line when only blanks come before At on it; npos otherwise.
    std::size_t LineStartBefore(std::size_t at) {
        std::size_t p = at;
        while (p > bodyStart_ && IsBlank(At(p - 1))) --p;
        return p == bodyStart_ || At(p - 1) == '\n' ? p : kNpos;
    }

    // Whether the line before LineStart could go on onto it: only hex data continues, after a
    // backslash, on a value line or a line that itself continues one.
    bool MayContinueAValue(std::size_t lineStart) {
        if (lineStart == bodyStart_) return false;
        const std::size_t end = lineStart - 1;
        std::size_t start = end;
        while (start > bodyStart_ && At(start - 1) != '\n') --start;
        // A marker line read as a line of its own neither is a value nor continues one.
        if (lastMarkerLine_ == start) return false;
        const std::string_view line = Range(start, end);
        if (line.find('\\') == kNpos) return false;
        const std::string_view item = line.substr(SkipSpaces(line, 0));
        const bool valueLine = !item.empty() && (item[0] == '@' || item[0] == '"');
        return !valueLine || item.find("hex") != kNpos;
    }

    // Whether lines here belong to no key: none came yet, or the last key line is malformed.
    bool OutsideKeys() {
        if (index_.keyLines_.empty()) return true;
        const std::string line = RestOfLineAt(index_.keyLines_.back().Bracket);
        return DecodeEscaped(line, 1, ']', [](char16_t) {}) == kNpos;
    }

    TWineHiveIndex& index_;
    TSource& source_;
    std::string_view window_;
    std::size_t base_ = 0;
    bool final_ = false;
    TStage stage_ = TStage::Header;
    std::size_t bodyStart_ = 0;
    std::size_t pos_ = 0;
    std::size_t lastMarkerLine_ = kNpos;
    std::vector<std::size_t> pending_;
};

TWineHiveIndex::TWineHiveIndex() = default;
TWineHiveIndex::~TWineHiveIndex() = default;

std::unique_ptr<TWineHiveIndex> TWineHiveIndex::FromText(std::string text, std::size_t pieceSize) {
    std::unique_ptr<TWineHiveIndex> index(new TWineHiveIndex);
    index->source_ = std::make_unique<TSource>(std::move(text));
    index->Scan(pieceSize);
    return index;
}

std::unique_ptr<TWineHiveIndex> TWineHiveIndex::LoadFile(const std::string& path, std::size_t pieceSize) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) return nullptr;
    const std::streamoff size = file.tellg();
    if (size < 0) return nullptr;
    file.seekg(0);
    std::unique_ptr<TWineHiveIndex> index(new TWineHiveIndex);
    index->source_ = std::make_unique<TSource>(std::move(file), static_cast<std::size_t>(size));
    index->Scan(pieceSize);
    return index;
}

void TWineHiveIndex::Scan(std::size_t pieceSize) {
    TSource& source = *source_;
    pieceSize = std::max<std::size_t>(pieceSize, 1);
    // One buffer holds the window: what the scanner still needs of the bytes read, then the next
    // piece. Each piece is scanned as soon as it is read, while it is still in the processor's
    // cache.
    std::vector<char> window(pieceSize + kLookAhead);
    std::size_t base = 0;
    std::size_t held = 0;
    TScanner scanner(*this, source);
    for (;;) {
        if (window.size() < held + pieceSize) window.resize(held + pieceSize);
        const std::size_t got = source.ReadAt(base + held, window.data() + held, pieceSize);
        held += got;
        // A file that shrank meanwhile is read as far as it goes.
        const bool final = got < pieceSize || base + held >= source.Size();
        scanner.Feed(std::string_view(window.data(), held), base, final);
        if (final || !scanner.WantsMore()) break;
        const std::size_t keep = scanner.KeepFrom(std::min<std::size_t>(pieceSize, 4096));
        std::memmove(window.data(), window.data() + (keep - base), held - (keep - base));
        held -= keep - base;
        base = keep;
    }
    window = std::vector<char>();
    if (scanner.NeedsLineByLine()) ScanLineByLine(source.All());
}

void TWineHiveIndex::ScanLineByLine(std::string_view text) {
    keyLines_.clear();
    heads_.clear();
    relativeTo_.clear();
    arch_.clear();
    TLineReader reader(text);
    std::string_view line;
    reader.NextLine(line);
    bool haveKey = false;
    for (;;) {
        const std::size_t lineStart = reader.Position();
        if (!reader.NextLine(line)) break;
        const std::size_t start = SkipSpaces(line, 0);
        if (start >= line.size()) continue;
        const std::string_view item = line.substr(start);
        switch (item[0]) {
            case '[':
                keyLines_.push_back({lineStart, lineStart + start});
                heads_.push_back(Head(text, lineStart + start + 1));
                haveKey = DecodeEscaped(item, 1, ']', [](char16_t) {}) != kNpos;
                break;
            case '@':
            case '"':
                if (haveKey) reader.SkipValue(item);
                break;
            case '#':
                if (!haveKey) ReadGlobalOption(item.substr(1), arch_);
                break;
            case ';':
                ReadRelativeComment(item, relativeTo_);
                break;
            default:
                break;
        }
    }
}

std::size_t TWineHiveIndex::SectionEnd(uint32_t line) const {
    return line + 1 < keyLines_.size() ? keyLines_[line + 1].LineStart : source_->Size();
}

std::string_view TWineHiveIndex::KeyLineText(uint32_t line) const {
    const TKeyLine& key = keyLines_[line];
    const std::size_t end = SectionEnd(line);
    // Most key lines are short; a longer one is read whole with its section.
    for (const std::size_t want : {std::min(end, key.LineStart + 512), end}) {
        const std::string_view text = source_->Bytes(key.LineStart, want);
        const std::size_t lineEnd = text.find('\n', key.Bracket - key.LineStart);
        if (lineEnd != kNpos) return text.substr(0, lineEnd + 1);
        if (want == end) return text;
    }
    return {};
}

template <typename TVisit>
void TWineHiveIndex::ForEachEntry(const TNode& node, TVisit&& visit) const {
    if (!node.EveryLine) {
        for (const TEntry& entry : node.Entries) visit(entry);
        return;
    }
    for (std::size_t i = 0; i < keyLines_.size(); ++i)
        visit(TEntry{static_cast<uint32_t>(i), keyLines_[i].Bracket + 1});
}

const std::optional<std::vector<std::u16string>>& TWineHiveIndex::Names(uint32_t line) const {
    const auto [it, added] = names_.try_emplace(line);
    if (added) {
        std::u16string path;
        const std::string_view text = KeyLineText(line);
        const std::size_t bracket = keyLines_[line].Bracket - keyLines_[line].LineStart;
        if (ParseEscaped(RestOfLine(text, bracket), 1, ']', path) != kNpos) {
            it->second.emplace();
            for (std::u16string_view part : WineHive::SplitKeyPath(path))
                it->second->emplace_back(part);
        }
    }
    return it->second;
}

const TWineHiveIndex::TNode& TWineHiveIndex::Child(const TNode& node, std::size_t depth,
                                                   const std::u16string& upper) const {
    auto& children = node.Children;
    if (const auto it = children.find(upper); it != children.end()) return *it->second;
    auto child = std::make_unique<TNode>();
    const THeadFilter first(upper);
    ForEachEntry(node, [&](const TEntry& entry) {
        // The first names are told apart by the heads kept in the index, without the text.
        if (node.EveryLine && !first.MayStartWith(heads_[entry.Line])) return;
        if (entry.Pos != TEntry::kByNames) {
            const std::size_t lineStart = keyLines_[entry.Line].LineStart;
            std::size_t pos = entry.Pos - lineStart;
            const TMatch match = MatchName(KeyLineText(entry.Line), pos, upper);
            if (match == TMatch::Yes) child->Entries.push_back({entry.Line, lineStart + pos});
            if (match != TMatch::Decode) return;
        }
        const auto& names = Names(entry.Line);
        if (names && names->size() > depth && WineText::UpCaseText((*names)[depth]) == upper)
            child->Entries.push_back({entry.Line, TEntry::kByNames});
    });
    return *children.emplace(upper, std::move(child)).first->second;
}

const TWineKey* TWineHiveIndex::LoadKey(const std::vector<std::u16string>& parts) const {
    std::u16string name;
    for (const std::u16string& part : parts) {
        if (!name.empty()) name += u'\\';
        name += WineText::UpCaseText(part);
    }
    if (const auto it = keys_.find(name); it != keys_.end()) return it->second.get();

    if (!root_) {
        root_ = std::make_unique<TNode>();
        root_->EveryLine = true;
    }
    const TNode* node = root_.get();
    for (std::size_t depth = 0; depth < parts.size(); ++depth) {
        node = &Child(*node, depth, WineText::UpCaseText(parts[depth]));
        if (node->Entries.empty()) break;
    }

    auto key = std::make_unique<TWineKey>(parts.empty() ? u"" : parts.back());
    bool exists = parts.empty();
    ForEachEntry(*node, [&](const TEntry& entry) {
        // Most key lines lie below the root; their heads say so without the text.
        if (node->EveryLine && StartsWithName(heads_[entry.Line])) return;
        // The key line names this key (its own section), a key below it, or nothing valid.
        bool own = false;
        bool below = false;
        const std::size_t begin = keyLines_[entry.Line].LineStart;
        const std::string_view line =
            entry.Pos == TEntry::kByNames ? std::string_view() : KeyLineText(entry.Line);
        const std::size_t pos =
            entry.Pos == TEntry::kByNames ? kNpos : SkipSeparators(line, entry.Pos - begin);
        if (pos != kNpos) {
            own = pos < line.size() && line[pos] == ']';
            below = !own && pos < line.size() && line[pos] != '\n' && !exists &&
                    Names(entry.Line).has_value();
        } else if (const auto& names = Names(entry.Line)) {
            own = names->size() == parts.size();
            below = !own;
        }
        exists = exists || own || below;
        if (!own) return;
        const std::size_t end = SectionEnd(entry.Line);
        const std::string_view section = source_->Bytes(begin, end);
        ReadSection(section, 0, section.size(), *key);
    });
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
