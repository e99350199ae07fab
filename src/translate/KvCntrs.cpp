/*
 * Implements a sorted vector of key and object pairs together with the case-insensitive ordering
 * it relies on. Comparison maps each byte through a 256-entry table built once per code page and
 * cached per thread. Lookups and insertions share one binary search, so entries_ must stay sorted
 * by KvCompareText without equal keys. Bulk insertion sorts the new keys separately and merges
 * them in one pass.
 */
#include "KvCntrs.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <map>
#include <mutex>
#include <numeric>

#include "AnsiCodePage.h"
#include "RtlErrors.h"
#include "WineText.h"

namespace {

using TFoldTable = std::array<unsigned char, 256>;

// Maps each byte of the code page to the byte it folds to: a letter to the first byte (in byte
// order) of the lower-case letters with its capital, so that "\xA3" (Ł) and "\xB3" (ł) meet in
// 1250 and Σ, σ and ς in 1253; any other byte to itself.
TFoldTable MakeFoldTable(unsigned codePage) {
    std::array<char16_t, 256> letters{};
    for (int code = 0; code < 256; ++code) {
        const std::u16string units = AnsiToUtf16(std::string(1, static_cast<char>(code)), codePage);
        // A byte that does not decode to exactly one UTF-16 unit gets 0, which later makes it fold
        // to itself.
        letters[code] = units.size() == 1 ? units[0] : char16_t(0);
    }
    std::map<char16_t, unsigned char> lowerOfCapital;
    for (int code = 0; code < 256; ++code) {
        const char16_t capital = WineText::UpCase(letters[code]);
        // emplace keeps the first entry, so the lowest byte wins when several small letters share
        // a capital.
        if (capital != letters[code]) lowerOfCapital.emplace(capital, code);
    }
    TFoldTable table{};
    for (int code = 0; code < 256; ++code) {
        // Capital and small letter look up the same capital and so get the same byte: 65 and 97
        // both fold to 97 (a).
        const auto it = lowerOfCapital.find(WineText::UpCase(letters[code]));
        table[code] = it != lowerOfCapital.end() && letters[code] != 0
                          ? it->second
                          : static_cast<unsigned char>(code);
    }
    return table;
}

const TFoldTable& FoldTableOf(unsigned codePage) {
    static std::mutex mutex;
    static std::map<unsigned, TFoldTable> tables;
    // The lock covers only the search and insertion. The returned reference stays valid afterwards
    // because std::map does not move its elements when others are added.
    std::lock_guard lock(mutex);
    auto it = tables.find(codePage);
    if (it == tables.end()) it = tables.emplace(codePage, MakeFoldTable(codePage)).first;
    return it->second;
}

// The table of the code page in use, looked up again only when the code page changes.
const TFoldTable& CurrentFoldTable() {
    // Kept per thread, so repeated comparisons avoid the mutex in FoldTableOf.
    thread_local unsigned cachedCodePage = 0;
    thread_local const TFoldTable* cached = nullptr;
    const unsigned codePage = AnsiCodePage();
    if (!cached || codePage != cachedCodePage) {
        cached = &FoldTableOf(codePage);
        cachedCodePage = codePage;
    }
    return *cached;
}

}  // namespace

// The first differing folded byte decides, compared as unsigned; if one text is a prefix of the
// other, the shorter sorts first.
int KvCompareText(const std::string& a, const std::string& b) {
    const TFoldTable& fold = CurrentFoldTable();
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < common; ++i) {
        const int diff =
            fold[static_cast<unsigned char>(a[i])] - fold[static_cast<unsigned char>(b[i])];
        if (diff != 0) return diff;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

std::string KvFoldText(const std::string& text) {
    const TFoldTable& fold = CurrentFoldTable();
    std::string folded(text);
    for (char& c : folded) c = static_cast<char>(fold[static_cast<unsigned char>(c)]);
    return folded;
}

TKvDictionary::~TKvDictionary() {
    // Qualified because virtual dispatch has already ended at this class during destruction; a
    // derived override of Clear does not run here.
    TKvDictionary::Clear();
}

int TKvDictionary::Add(const std::string& key, TObject* obj) {
    const int index = LowerBound(key);
    if (index < Count() && KvCompareText(entries_[index].key, key) == 0)
        throw EStringListError("String list does not allow duplicates");
    entries_.insert(entries_.begin() + index, Entry{key, obj});
    return index;
}

int TKvDictionary::Add(const std::string& key, std::unique_ptr<TObject> obj) {
    assert(ownsObjects_);
    const int index = Add(key, obj.get());
    // Ownership passes only after the insertion succeeded; if Add throws, the unique_ptr still
    // destroys the object.
    obj.release();
    return index;
}

// Sorts indexes rather than keys, so makeObject receives the position in the caller's list. With
// "B" present and keys "b", "A", "a", the order is 1, 2, 0: "A" is added through makeObject(1),
// "a" repeats it and "b" is found.
void TKvDictionary::AddMissing(const std::vector<std::string>& keys,
                               const std::function<TObject*(int index)>& makeObject) {
    // The first of equal keys: a stable sort keeps them in their order.
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return KvCompareText(keys[a], keys[b]) < 0; });
    std::vector<Entry> added;
    try {
        for (std::size_t i = 0; i < order.size(); ++i) {
            const std::string& key = keys[order[i]];
            if (i > 0 && KvCompareText(keys[order[i - 1]], key) == 0) continue;
            if (IndexOf(key) >= 0) continue;
            // The entry goes in before its object is made, so a failed allocation cannot strand a
            // new object. If makeObject throws, the null left here is harmless to delete.
            added.push_back(Entry{key, nullptr});
            added.back().object = makeObject(order[i]);
        }
    } catch (...) {
        if (ownsObjects_)
            for (const Entry& entry : added) delete entry.object;
        throw;
    }
    std::vector<Entry> merged;
    // Reserving before the merge means a failed allocation happens while entries_ still holds its
    // keys, not after some have been moved out.
    merged.reserve(entries_.size() + added.size());
    std::merge(std::make_move_iterator(entries_.begin()), std::make_move_iterator(entries_.end()),
               std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()),
               std::back_inserter(merged),
               [](const Entry& a, const Entry& b) { return KvCompareText(a.key, b.key) < 0; });
    entries_ = std::move(merged);
}

void TKvDictionary::Delete(int index) {
    CheckIndex(index);
    TObject* object = entries_[index].object;
    // The entry is removed before its object is destroyed, so the object's destructor no longer
    // finds it in the dictionary.
    entries_.erase(entries_.begin() + index);
    if (ownsObjects_) delete object;
}

int TKvDictionary::IndexOf(const std::string& key) const {
    const int index = LowerBound(key);
    if (index < Count() && KvCompareText(entries_[index].key, key) == 0) return index;
    return -1;
}

// Hands out the pointer without transferring ownership; in an owning dictionary it dangles once
// the entry is deleted.
TObject* TKvDictionary::Objects(int index) const {
    CheckIndex(index);
    return entries_[index].object;
}

const std::string& TKvDictionary::Keys(int index) const {
    CheckIndex(index);
    return entries_[index].key;
}

std::string TKvDictionary::ItemText(int) const {
    return {};
}

void TKvDictionary::Clear() {
    while (Count() > 0) Delete(Count() - 1);
}

void TKvDictionary::ForEach(const TKvDictionaryProc& proc) {
    const int count = Count();
    for (int i = 0; i < count; ++i) proc(*this, i);
}

void TKvDictionary::CheckIndex(int index) const {
    if (index < 0 || index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

// Gives Count() when every key sorts before the wanted one, and 0 for an empty dictionary, so
// callers check the range before reading the entry.
int TKvDictionary::LowerBound(const std::string& key) const {
    return KvLowerBound(Count(), key, [this](int index) -> const std::string& {
        return entries_[static_cast<std::size_t>(index)].key;
    });
}
