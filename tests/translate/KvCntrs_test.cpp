#include "KvCntrs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RtlErrors.h"

namespace {

// Counts its live instances, so a test sees which objects were destroyed.
class Tracked : public TObject {
public:
    explicit Tracked(int& live) : live_(live) { ++live_; }
    ~Tracked() override { --live_; }

private:
    int& live_;
};

std::vector<std::string> KeysOf(const TKvDictionary& dict) {
    std::vector<std::string> keys;
    for (int i = 0; i < dict.Count(); ++i) keys.push_back(dict.Keys(i));
    return keys;
}

}  // namespace

TEST(KvCompareText, IgnoresLetterCaseOnly) {
    EXPECT_EQ(KvCompareText("Next", "NEXT"), 0);
    EXPECT_EQ(KvCompareText("\xc9t\xe9", "\xe9T\xc9"), 0);  // accented letters fold too
    EXPECT_EQ(KvCompareText("\x8a", "\x9a"), 0);
    EXPECT_NE(KvCompareText("\xd7", "\xf7"), 0);  // multiplication and division signs
    EXPECT_NE(KvCompareText("[", "{"), 0);
    EXPECT_LT(KvCompareText("abc", "ABD"), 0);
    EXPECT_GT(KvCompareText("b", "A"), 0);
    EXPECT_LT(KvCompareText("ab", "AB "), 0);
    EXPECT_LT(KvCompareText("", "a"), 0);
    EXPECT_LT(KvCompareText("z", "\xe0"), 0);  // high codes sort after ASCII
}

TEST(TKvDictionary, KeepsKeysSortedWhateverTheInsertionOrder) {
    TKvDictionary dict;
    dict.SetOwnsObjects(false);
    for (const char* key : {"pear", "Apple", "fig", "banana", "Cherry", "apricot"})
        dict.Add(key, nullptr);
    EXPECT_EQ(KeysOf(dict),
              (std::vector<std::string>{"Apple", "apricot", "banana", "Cherry", "fig", "pear"}));
    for (int i = 0; i < dict.Count(); ++i) EXPECT_EQ(dict.IndexOf(dict.Keys(i)), i);
}

TEST(TKvDictionary, AddAnswersTheSortedIndex) {
    TKvDictionary dict;
    dict.SetOwnsObjects(false);
    EXPECT_EQ(dict.Add("m", nullptr), 0);
    EXPECT_EQ(dict.Add("a", nullptr), 0);
    EXPECT_EQ(dict.Add("z", nullptr), 2);
    EXPECT_EQ(dict.Add("N", nullptr), 2);
}

TEST(TKvDictionary, LooksUpAndRefusesKeysRegardlessOfCase) {
    int live = 0;
    TKvDictionary dict;
    auto* cancel = new Tracked(live);
    dict.Add("CANCEL", cancel);
    dict.Add("OK", new Tracked(live));
    EXPECT_EQ(dict.IndexOf("Cancel"), 0);
    EXPECT_EQ(dict.Objects(dict.IndexOf("cancel")), cancel);
    EXPECT_EQ(dict.IndexOf("Cancel "), -1);
    EXPECT_EQ(dict.IndexOf(""), -1);

    Tracked refused(live);
    try {
        dict.Add("cancel", &refused);
        FAIL() << "duplicate accepted";
    } catch (const EStringListError& e) {
        EXPECT_EQ(e.Message(), "String list does not allow duplicates");
    }
    EXPECT_EQ(dict.Count(), 2);
    EXPECT_EQ(dict.Keys(0), "CANCEL");
    EXPECT_EQ(dict.Objects(0), cancel);
}

TEST(TKvDictionary, IndexOfOnEmptyDictionary) {
    TKvDictionary dict;
    EXPECT_EQ(dict.IndexOf("x"), -1);
}

TEST(TKvDictionary, OwningDictionaryDestroysObjects) {
    int live = 0;
    {
        TKvDictionary dict;
        EXPECT_TRUE(dict.OwnsObjects());
        dict.Add("a", new Tracked(live));
        dict.Add("b", new Tracked(live));
        dict.Add("c", new Tracked(live));
        dict.Delete(1);
        EXPECT_EQ(live, 2);
        EXPECT_EQ(KeysOf(dict), (std::vector<std::string>{"a", "c"}));
    }
    EXPECT_EQ(live, 0);
}

TEST(TKvDictionary, NonOwningDictionaryLeavesObjectsAlive) {
    int live = 0;
    Tracked a(live), b(live);
    {
        TKvDictionary dict;
        dict.SetOwnsObjects(false);
        dict.Add("a", &a);
        dict.Add("b", &b);
        dict.Delete(0);
        EXPECT_EQ(live, 2);
        dict.Clear();
        EXPECT_EQ(dict.Count(), 0);
    }
    EXPECT_EQ(live, 2);
}

TEST(TKvDictionary, ClearDestroysEveryOwnedObject) {
    int live = 0;
    TKvDictionary dict;
    for (const char* key : {"x", "y", "z"}) dict.Add(key, new Tracked(live));
    dict.Clear();
    EXPECT_EQ(dict.Count(), 0);
    EXPECT_EQ(live, 0);
}

TEST(TKvDictionary, OutOfRangeIndexRaisesListError) {
    int live = 0;
    TKvDictionary dict;
    dict.Add("only", new Tracked(live));
    for (int index : {-1, 1, 5}) {
        try {
            dict.Delete(index);
            FAIL() << "Delete accepted " << index;
        } catch (const EListError& e) {
            EXPECT_EQ(e.Message(), "List index out of bounds (" + std::to_string(index) + ")");
        }
        EXPECT_THROW(dict.Objects(index), EListError);
    }
    EXPECT_EQ(dict.Count(), 1);
    EXPECT_EQ(live, 1);
}

TEST(TKvDictionary, ForEachVisitsEveryIndexInOrder) {
    TKvDictionary dict;
    dict.SetOwnsObjects(false);
    int calls = 0;
    dict.ForEach([&](TKvDictionary&, int) { ++calls; });
    EXPECT_EQ(calls, 0);

    for (const char* key : {"b", "a", "c"}) dict.Add(key, nullptr);
    std::vector<std::string> visited;
    dict.ForEach([&](TKvDictionary& sender, int index) {
        EXPECT_EQ(&sender, &dict);
        visited.push_back(sender.Keys(index));
    });
    EXPECT_EQ(visited, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(TKvDictionary, ItemTextIsEmpty) {
    TKvDictionary dict;
    dict.SetOwnsObjects(false);
    dict.Add("key", nullptr);
    EXPECT_EQ(dict.ItemText(0), "");
    EXPECT_EQ(dict.ItemText(42), "");
}
