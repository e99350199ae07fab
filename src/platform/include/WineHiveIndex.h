#pragma once
// A Wine registry file (see WineHive.h) read for a few look-ups: one pass over the bytes, read a
// piece at a time into one reused buffer, finds the key lines ("[...]") and nothing else, without
// decoding them, and keeps only where each one is and its first eight bytes; a look-up narrows the
// key lines down one name at a time (each narrowing kept for later look-ups), reading the lines
// it compares from the file, and parses the values of the key's own sections, read from the file
// in the same way, when the key is first asked for. Every key answers as in TWineHive, built
// from the whole file: the same values, options, links and skipped lines. Portable code; the
// Linux back end of Registry.h reads the prefix's hives through it. Safe to use from several
// threads.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "WineHive.h"

class TWineHiveIndex {
public:
    // How many bytes the first pass reads at a time.
    static constexpr std::size_t kDefaultPieceSize = 256 * 1024;

    // Indexes Text (kept by the object) as it would index a file of that content, PieceSize
    // bytes at a time. A text without the header line gives an index that is not Valid() and
    // holds no keys but the empty root, as TWineHive.
    static std::unique_ptr<TWineHiveIndex> FromText(std::string text,
                                                    std::size_t pieceSize = kDefaultPieceSize);
    // Indexes the file at Path, which stays open for the look-ups; none when it cannot be read.
    static std::unique_ptr<TWineHiveIndex> LoadFile(const std::string& path,
                                                    std::size_t pieceSize = kDefaultPieceSize);

    TWineHiveIndex(const TWineHiveIndex&) = delete;
    TWineHiveIndex& operator=(const TWineHiveIndex&) = delete;
    ~TWineHiveIndex();

    bool Valid() const { return valid_; }
    // As TWineHive::RelativeTo and TWineHive::Arch.
    const std::u16string& RelativeTo() const { return relativeTo_; }
    const std::string& Arch() const { return arch_; }

    // The key at Path, found as TWineHive::FindKey finds it (without case, empty components
    // ignored, links within the hive followed). The key holds its values, link flag, time and
    // class; it has no parent and no sub-keys. None when missing. Valid as long as the object.
    const TWineKey* FindKey(std::u16string_view path) const;

private:
    struct TKeyLine {
        std::size_t LineStart = 0;  // where its section starts
        std::size_t Bracket = 0;    // its "["
    };
    struct TEntry;  // a key line and how far its names were matched
    struct TNode;   // the key lines below or at one path
    class TSource;
    class TScanner;

    TWineHiveIndex();
    // The first pass over the source.
    void Scan(std::size_t pieceSize);
    // Fills keyLines_, relativeTo_ and arch_ line by line, as the whole-tree reader reads.
    void ScanLineByLine(std::string_view text);
    // Where the section of a key line ends: at the next key line or the end of the input.
    std::size_t SectionEnd(uint32_t line) const;
    // The key line from its line start up to and including its line end; valid until the source
    // is read again.
    std::string_view KeyLineText(uint32_t line) const;
    // The key line's names, decoded; none for a malformed line. Kept once decoded.
    const std::optional<std::vector<std::u16string>>& Names(uint32_t line) const;
    // Visit(entry) for each key line of Node.
    template <typename TVisit>
    void ForEachEntry(const TNode& node, TVisit&& visit) const;
    // The key lines of Node that go on with the name Upper (upper-cased) at Depth.
    const TNode& Child(const TNode& node, std::size_t depth, const std::u16string& upper) const;
    // The key named by Parts, parsed from its sections; none when missing.
    const TWineKey* LoadKey(const std::vector<std::u16string>& parts) const;
    const TWineKey* Resolve(std::vector<std::u16string>& at,
                            const std::vector<std::u16string>& path, int depth) const;
    const TWineKey* FollowLink(const TWineKey& link, int depth,
                               std::vector<std::u16string>& at) const;

    std::unique_ptr<TSource> source_;  // the file kept open, or the text handed over
    bool valid_ = false;
    std::u16string relativeTo_;
    std::string arch_;
    std::vector<TKeyLine> keyLines_;  // in the file's order
    // The eight bytes after each key line's "[", the first lowest ('\n' past the end): the first
    // names told apart without the text.
    std::vector<uint64_t> heads_;

    mutable std::mutex mutex_;
    mutable std::unique_ptr<TNode> root_;
    mutable std::unordered_map<uint32_t, std::optional<std::vector<std::u16string>>> names_;
    // Keys parsed so far by their upper-cased path; a null entry for a missing key.
    mutable std::unordered_map<std::u16string, std::unique_ptr<TWineKey>> keys_;
};
