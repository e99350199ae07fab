#pragma once
// A sorted map from case-insensitive text keys to objects, owned by the map when it owns its
// objects.
//
// Keys compare with KvCompareText, which folds letter case by the letters of the ANSI code page
// in use: in 1250 "\xA3\xD3" "D\x8F" and "\xB3\xF3" "d\x9F" (ŁÓDŹ, łódź) are one key, in 1251
// the Cyrillic capitals meet their small letters. Other bytes compare by code. A sorted list
// keeps its order only while the code page stays the same, as it does for the whole process
// outside tests.

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "RtlObject.h"

// Below 0, 0 or above 0 as A sorts before, equal to or after B, ignoring letter case.
int KvCompareText(const std::string& a, const std::string& b);
// Text with every letter in the form it folds to: two texts compare with KvCompareText as their
// folded forms compare byte by byte (unsigned), so equal keys have equal folded forms.
std::string KvFoldText(const std::string& text);

// The indexes 0, 1, ... as a random-access iterator, so the standard binary search runs over a
// range of positions. (A view of integers would do, but clang 14, which builds the fuzz targets,
// cannot compile the GCC 12 library's std::views::iota.)
class TKvIndexIterator {
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = int;
    using difference_type = int;
    using pointer = const int*;
    using reference = int;

    explicit TKvIndexIterator(int index = 0) : index_(index) {}
    int operator*() const { return index_; }
    TKvIndexIterator& operator++() {
        ++index_;
        return *this;
    }
    TKvIndexIterator& operator--() {
        --index_;
        return *this;
    }
    TKvIndexIterator& operator+=(int steps) {
        index_ += steps;
        return *this;
    }
    friend int operator-(TKvIndexIterator a, TKvIndexIterator b) { return a.index_ - b.index_; }
    friend bool operator==(TKvIndexIterator a, TKvIndexIterator b) { return a.index_ == b.index_; }

private:
    int index_;
};

// Index of the first of Count keys, KeyAt(0) to KeyAt(Count - 1) in KvCompareText order, that
// does not sort before Key: where Key is when it is there (the first of equal keys), else where
// it belongs.
template <typename KeyAt>
int KvLowerBound(int count, const std::string& key, KeyAt keyAt) {
    return *std::lower_bound(TKvIndexIterator(0), TKvIndexIterator(count), key,
                             [&keyAt](int index, const std::string& wanted) {
                                 return KvCompareText(keyAt(index), wanted) < 0;
                             });
}

class TKvDictionary;

// Called by ForEach with the dictionary and an entry index.
using TKvDictionaryProc = std::function<void(TKvDictionary& sender, int index)>;

class TKvDictionary : public TObject {
public:
    TKvDictionary() = default;
    // Deletes every entry through Clear, destroying the objects it owns.
    ~TKvDictionary() override;

    // When true, deleting an entry destroys its object.
    bool OwnsObjects() const { return ownsObjects_; }
    void SetOwnsObjects(bool owns) { ownsObjects_ = owns; }

    // Inserts Key at its sorted place and answers its index. An existing key raises
    // EStringListError and leaves Obj with the caller.
    int Add(const std::string& key, TObject* obj);
    // Add for a dictionary that owns its objects, taking Obj with the entry; when the key is
    // refused, Obj is destroyed.
    int Add(const std::string& key, std::unique_ptr<TObject> obj);
    // Adds an entry for every key of Keys that is not in the dictionary yet, the first of keys
    // equal without case winning; its object comes from MakeObject(index of the key in Keys),
    // called only for the keys added. One sort and merge, O((n + k) log(n + k)), where as many
    // Add calls would move the entries k times. When MakeObject raises, nothing is added.
    void AddMissing(const std::vector<std::string>& keys,
                    const std::function<TObject*(int index)>& makeObject);
    int Count() const { return static_cast<int>(entries_.size()); }
    // Removes the entry, destroying its object when the dictionary owns its objects.
    void Delete(int index);
    // Index of the entry with Key, or -1.
    int IndexOf(const std::string& key) const;
    TObject* Objects(int index) const;
    // The key of the entry at Index, as it was added.
    const std::string& Keys(int index) const;

    // Text of an item; the empty text here.
    virtual std::string ItemText(int index) const;
    // Deletes all entries from the last to the first.
    virtual void Clear();
    // Calls Proc for every index from 0 to the count taken before the first call.
    virtual void ForEach(const TKvDictionaryProc& proc);

private:
    struct Entry {
        std::string key;
        TObject* object;
    };
    void CheckIndex(int index) const;
    // Index of the first entry whose key does not sort before Key.
    int LowerBound(const std::string& key) const;

    bool ownsObjects_ = true;
    std::vector<Entry> entries_;
};
