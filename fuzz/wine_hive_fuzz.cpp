// Reads arbitrary bytes as the registry file of a Wine prefix with both readers: the one that
// builds the whole tree and the index that parses a key when it is asked for. Neither may raise
// for any text. Every key of the tree must be found again by its own path, by its parent under
// its own name, and by the index with the same values, link flag, time and class.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "WineHive.h"
#include "WineHiveIndex.h"

namespace {

// Enough to reach every key of an input of the default size limit; keeps big inputs quick.
constexpr int kMaxKeysCompared = 256;

[[noreturn]] void Finding(const char* what, const TWineKey& key) {
    std::fprintf(stderr, "%s: key \"%s\"\n", what, WineHive::EscapeKeyPath(key.Path()).c_str());
    std::abort();
}

bool SameValues(const TWineKey& a, const TWineKey& b) {
    if (a.Values().size() != b.Values().size()) return false;
    for (std::size_t i = 0; i < a.Values().size(); ++i) {
        const TWineValue& x = a.Values()[i];
        const TWineValue& y = b.Values()[i];
        if (x.Name != y.Name || x.Type != y.Type || x.Data != y.Data) return false;
    }
    return true;
}

// The key's own entries found under their names (the names are unique without case).
void CheckOwnLookups(const TWineKey& key) {
    for (const TWineValue& value : key.Values()) {
        if (key.FindValue(value.Name) != &value) Finding("a value is not found by its name", key);
        (void)value.Units();
    }
    for (const auto& sub : key.SubKeys())
        if (key.FindSubKey(sub->Name()) != sub.get())
            Finding("a sub-key is not found by its name", *sub);
}

// The key as both readers find it by its path: the same key, or none from both.
void CheckFoundAlike(const TWineHive& hive, const TWineHiveIndex& index, const TWineKey& key) {
    const std::u16string path = key.Path();
    const TWineKey* whole = hive.FindKey(path);
    const TWineKey* indexed = index.FindKey(path);
    if (!whole && !key.IsLink() && !WineHive::SplitKeyPath(path).empty()) {
        // Only a link on the way may lead elsewhere; a plain path always reaches its key.
        bool linkOnWay = false;
        for (const TWineKey* k = key.Parent(); k; k = k->Parent()) linkOnWay |= k->IsLink();
        if (!linkOnWay) Finding("a key is not found by its own path", key);
    }
    if (!whole != !indexed) Finding("the readers disagree on whether a key exists", key);
    if (!whole) return;
    if (whole->IsLink() != indexed->IsLink() || whole->Modified() != indexed->Modified() ||
        whole->ClassName() != indexed->ClassName())
        Finding("the readers disagree on a key's options", key);
    if (!SameValues(*whole, *indexed)) Finding("the readers disagree on a key's values", key);
}

void Walk(const TWineHive& hive, const TWineHiveIndex& index, const TWineKey& key, int& budget) {
    if (budget-- <= 0) return;
    CheckOwnLookups(key);
    CheckFoundAlike(hive, index, key);
    for (const auto& sub : key.SubKeys()) Walk(hive, index, *sub, budget);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::unique_ptr<TWineHive> hive = TWineHive::Parse(text);
    // Half the inputs are indexed in small pieces, so that lines lie across the pieces' edges.
    const std::size_t pieceSize = size % 2 ? TWineHiveIndex::kDefaultPieceSize : 1 + size % 61;
    const std::unique_ptr<TWineHiveIndex> index =
        TWineHiveIndex::FromText(std::string(text), pieceSize);
    if (hive->Valid() != index->Valid() || hive->RelativeTo() != index->RelativeTo() ||
        hive->Arch() != index->Arch()) {
        std::fprintf(stderr, "the readers disagree on the hive's header lines\n");
        std::abort();
    }
    int budget = kMaxKeysCompared;
    Walk(*hive, *index, hive->Root(), budget);
    // Paths with empty components, one of them in the ANSI code page.
    (void)hive->FindKey(std::string_view("\\\\Software\\\\Wine\\"));
    (void)index->FindKey(u"Software\\missing\\\\");
    return 0;
}
