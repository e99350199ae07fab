#pragma once
// A sorted map from case-insensitive text keys to objects, owned by the map when it owns its
// objects.
//
// Keys compare with KvCompareText, a fixed case fold that does not depend on the process
// locale: ASCII letters, the letters 0xC0-0xDE and 0xE0-0xFE (except the signs 0xD7 and 0xF7),
// and the pairs 0x8A/0x9A, 0x8C/0x9C, 0x8E/0x9E, which fold alike in the Western and Central
// European ANSI code pages. Other bytes compare by code.

#include <functional>
#include <string>
#include <vector>

#include "RtlObject.h"

// Below 0, 0 or above 0 as A sorts before, equal to or after B, ignoring letter case.
int KvCompareText(const std::string& a, const std::string& b);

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
