#include "KvCntrs.h"

#include <array>

#include "RtlErrors.h"

namespace {

// Maps each code to the lower-case letter it folds to, or to itself.
std::array<unsigned char, 256> MakeFoldTable() {
    std::array<unsigned char, 256> table{};
    for (int code = 0; code < 256; ++code) table[code] = static_cast<unsigned char>(code);
    for (int code = 'A'; code <= 'Z'; ++code) table[code] = static_cast<unsigned char>(code + 32);
    for (int code = 0xC0; code <= 0xDE; ++code)
        if (code != 0xD7) table[code] = static_cast<unsigned char>(code + 0x20);
    for (int code : {0x8A, 0x8C, 0x8E}) table[code] = static_cast<unsigned char>(code + 0x10);
    return table;
}

unsigned char Fold(char ch) {
    static const std::array<unsigned char, 256> table = MakeFoldTable();
    return table[static_cast<unsigned char>(ch)];
}

}  // namespace

int KvCompareText(const std::string& a, const std::string& b) {
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < common; ++i) {
        const int diff = Fold(a[i]) - Fold(b[i]);
        if (diff != 0) return diff;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

TKvDictionary::~TKvDictionary() {
    TKvDictionary::Clear();
}

int TKvDictionary::Add(const std::string& key, TObject* obj) {
    const int index = LowerBound(key);
    if (index < Count() && KvCompareText(entries_[index].key, key) == 0)
        throw EStringListError("String list does not allow duplicates");
    entries_.insert(entries_.begin() + index, Entry{key, obj});
    return index;
}

void TKvDictionary::Delete(int index) {
    CheckIndex(index);
    TObject* object = entries_[index].object;
    entries_.erase(entries_.begin() + index);
    if (ownsObjects_) delete object;
}

int TKvDictionary::IndexOf(const std::string& key) const {
    const int index = LowerBound(key);
    if (index < Count() && KvCompareText(entries_[index].key, key) == 0) return index;
    return -1;
}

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

int TKvDictionary::LowerBound(const std::string& key) const {
    int low = 0;
    int high = Count();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (KvCompareText(entries_[middle].key, key) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}
