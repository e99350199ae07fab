#pragma once
// A Wine registry file (see WineHive.h) read for a few look-ups: one pass over the text finds the
// key lines ("[...]") and nothing else; a key's values are parsed when the key is first asked
// for and kept for the life of the object. Every key answers as in TWineHive, built from the
// whole file: the same values, options, links and skipped lines. Portable code; the Linux back
// end of Registry.h reads the prefix's hives through it. Safe to use from several threads.

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "WineHive.h"

class TWineHiveIndex {
public:
    // Indexes Text (kept by the object). A text without the header line gives an index that is
    // not Valid() and holds
    // no keys but the empty root, as TWineHive.
    static std::unique_ptr<TWineHiveIndex> FromText(std::string text);
    // Reads the file at Path; none when it cannot be read.
    static std::unique_ptr<TWineHiveIndex> LoadFile(const std::string& path);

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
    struct TSection;  // one "[...]" line and the lines after it up to the next key line
    struct TSlot;     // a key of the index: its sections and one section below or at it
    class TScanner;

    TWineHiveIndex() = default;
    const TSlot* FindSlot(uint64_t hash) const;
    // The key's parts of the key line of section Index; false for a malformed line.
    bool SectionPath(uint32_t index, std::vector<std::u16string>& parts) const;
    // The key named by Parts, parsed from its sections; none when missing.
    const TWineKey* LoadKey(const std::vector<std::u16string>& parts) const;
    const TWineKey* Resolve(std::vector<std::u16string>& at,
                            const std::vector<std::u16string>& path, int depth) const;
    const TWineKey* FollowLink(const TWineKey& link, int depth,
                               std::vector<std::u16string>& at) const;

    std::string text_;
    bool valid_ = false;
    std::u16string relativeTo_;
    std::string arch_;
    std::vector<TSection> sections_;
    std::vector<TSlot> slots_;  // open addressing by path hash; a power of two in size
    uint64_t seed_ = 0;

    mutable std::mutex mutex_;
    // Keys parsed so far by their upper-cased path; a null entry for a missing key.
    mutable std::unordered_map<std::u16string, std::unique_ptr<TWineKey>> keys_;
};
