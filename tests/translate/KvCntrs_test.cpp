#include "KvCntrs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "AnsiCodePage.h"
#include "RtlErrors.h"
#include "SortedStrings.h"

namespace {

// Counts its live instances, so a test sees which objects were destroyed.
class Tracked : public TObject {
public:
    explicit Tracked(int& live) : live_(live) { ++live_; }
    ~Tracked() override { --live_; }

private:
    // Refers to a counter of the test, which has to outlive every instance. The tests therefore
    // declare the counter before the dictionary: locals are destroyed in reverse order, and an
    // owning dictionary still decrements it at its end.
    int& live_;
};

// Copies the keys in index order, so one comparison checks both which keys are there and how they
// are sorted.
std::vector<std::string> KeysOf(const TKvDictionary& dict) {
    std::vector<std::string> keys;
    for (int i = 0; i < dict.Count(); ++i) keys.push_back(dict.Keys(i));
    return keys;
}

}  // namespace

TEST(KvCompareText, IgnoresLetterCaseOnly) {
    // Fixes the code page, because the bytes above 0x7F are letters only by its table and the
    // machine's own setting may differ.
    TAnsiCodePageOverride western(1252);
    EXPECT_EQ(KvCompareText("Next", "NEXT"), 0);
    EXPECT_EQ(KvCompareText("\xc9t\xe9", "\xe9T\xc9"), 0);  // accented letters fold too
    // These two codes lie 16 apart, not 32 as in ASCII, so a fold that merely flips bit 0x20 would
    // miss the pair.
    EXPECT_EQ(KvCompareText("\x8a", "\x9a"), 0);
    // Here and in the next check the codes do lie 32 apart (0xD7 and 0xF7, 0x5B and 0x7B) without
    // being a letter pair, so adding 32 to a whole range would wrongly merge them.
    EXPECT_NE(KvCompareText("\xd7", "\xf7"), 0);  // multiplication and division signs
    EXPECT_NE(KvCompareText("[", "{"), 0);
    // In plain byte order 'a' (97) comes after 'A' (65) and the result would be positive; with
    // case folded, the third letter decides.
    EXPECT_LT(KvCompareText("abc", "ABD"), 0);
    EXPECT_GT(KvCompareText("b", "A"), 0);
    // A text that is a prefix of another sorts first, and the trailing space counts as a
    // character.
    EXPECT_LT(KvCompareText("ab", "AB "), 0);
    EXPECT_LT(KvCompareText("", "a"), 0);
    // Where char is signed, 0xE0 is negative, so this holds only if bytes are compared as unsigned
    // values.
    EXPECT_LT(KvCompareText("z", "\xe0"), 0);  // high codes sort after ASCII
}

// Letters fold by the code page in use: the same byte pair is one letter in one code page and two
// different characters in another.
TEST(KvCompareText, FoldsTheLettersOfTheCodePageInUse) {
    // The flag same is expected of both comparison and folding. In code page 1253 the two small
    // letters 0xF3 and 0xF2 share the capital 0xD3, so folding is not always a one-to-one pairing.
    struct Case {
        unsigned codePage;
        const char* a;
        const char* b;
        bool same;
    } const cases[] = {
        {1250, "\xA3\xD3\x44\x8F", "\xB3\xF3\x64\x9F", true},                  // ŁÓDŹ, łódź
        {1250, "\xA5\x8C\xAF", "\xB9\x9C\xBF", true},                          // ĄŚŻ, ąśż
        {1250, "\xBC", "\xBE", true},                                          // Ľ, ľ
        {1251, "\xCC\xCE\xD1\xCA\xC2\xC0", "\xEC\xEE\xF1\xEA\xE2\xE0", true},  // МОСКВА
        {1251, "\xA8\x80\xAA", "\xB8\x90\xBA", true},                          // ЁЂЄ, ёђє
        {1253, "\xD3", "\xF3", true},                                          // Σ, σ
        {1253, "\xF2", "\xD3", true},                                          // final ς, Σ
        {1252, "\x9F", "\xFF", true},                                          // Ÿ, ÿ
        {1252, "\xA3\xD3\x44\x8F", "\xB3\xF3\x64\x9F", false},                 // £ÓD, ³ódŸ
        {1251, "\xC9", "\xE9", true},                                          // Й, й
        {1251, "\xA3", "\xB3", false},                                         // Ј, і: no pair
        {1250, "\xD7", "\xF7", false},                                         // signs, not letters
    };
    for (const Case& c : cases) {
        // Lives for one row, so the calls below use that row's code page.
        TAnsiCodePageOverride codePage(c.codePage);
        EXPECT_EQ(KvCompareText(c.a, c.b) == 0, c.same) << c.codePage << " " << c.a;
        // Comparison and folding have to agree: texts that compare equal fold to the same text,
        // and texts that differ fold to different ones.
        EXPECT_EQ(KvFoldText(c.a) == KvFoldText(c.b), c.same) << c.codePage << " " << c.a;
    }
}

// The place of a key in sorted keys: where it is (the first of equal ones), else where it goes.
TEST(KvLowerBound, FindsTheFirstKeyThatDoesNotSortBefore) {
    // Sorted without regard to case, as the search requires. The three spellings of banana are
    // equal and fill indexes 1 to 3.
    const std::vector<std::string> keys = {"apple", "Banana", "banana", "BANANA", "cherry"};
    // The search gets keys through this accessor. The explicit return type keeps it a reference;
    // without it the lambda would copy a string at each call.
    const auto at = [&](int index) -> const std::string& { return keys[index]; };
    struct Case {
        const char* key;
        // An index equal to count means that every key searched sorts before the wanted one: it is
        // a place to insert at, not an element to read.
        int count, index;
    } const cases[] = {
        {"", 5, 0},         // before every key
        {"APPLE", 5, 0},    // there, in another letter case
        {"apricot", 5, 1},  // between two keys
        {"banana", 5, 1},   // the first of three equal keys
        {"bananas", 5, 4},  // just after them
        {"date", 5, 5},     // after every key
        {"apple", 0, 0},    // no keys
        {"cherry", 4, 4},   // only the first Count keys count
    };
    for (const Case& c : cases)
        EXPECT_EQ(KvLowerBound(c.count, c.key, at), c.index) << c.key << " in " << c.count;
}

TEST(TKvDictionary, OneKeyForBothLetterCasesOfTheCodePage) {
    // Declared before the dictionary, so the code page stays in force for as long as keys are
    // compared.
    TAnsiCodePageOverride polish(1250);
    TKvDictionary dict;
    dict.SetOwnsObjects(false);
    dict.Add("\xB3\xF3\x64\x9F", nullptr);  // łódź
    EXPECT_EQ(dict.IndexOf("\xA3\xD3\x44\x8F"), 0);
    EXPECT_THROW(dict.Add("\xA3\xD3\x44\x8F", nullptr), EStringListError);
}

TEST(TKvDictionary, AddMissingMergesNewKeysInOrderAndKeepsTheFirst) {
    int live = 0;
    TKvDictionary dict;
    dict.Add("banana", new Tracked(live));
    dict.Add("Fig", new Tracked(live));
    // Of these seven, only "pear" (0), "apple" (2) and "cherry" (4) are new. "BANANA" and "fig"
    // match keys already held, while "Pear" and "APPLE" repeat earlier entries.
    const std::vector<std::string> keys = {"pear",   "BANANA", "apple", "Pear",
                                           "cherry", "fig",    "APPLE"};
    std::vector<int> made;
    dict.AddMissing(keys, [&](int index) {
        made.push_back(index);
        return new Tracked(live);
    });
    // "Fig" keeps the spelling it was first added with, although "fig" was offered later.
    EXPECT_EQ(KeysOf(dict), (std::vector<std::string>{"apple", "banana", "cherry", "Fig", "pear"}));
    // The order in which the objects are requested is left open, so the indexes are sorted before
    // they are compared.
    std::sort(made.begin(), made.end());
    EXPECT_EQ(made, (std::vector<int>{0, 2, 4}));  // only for the keys added, the first of each
    // Two objects from before and three new ones: none was made for a key that was already there.
    EXPECT_EQ(live, 5);
    for (int i = 0; i < dict.Count(); ++i) EXPECT_EQ(dict.IndexOf(dict.Keys(i)), i);
    dict.AddMissing({}, [&](int) { return new Tracked(live); });
    EXPECT_EQ(dict.Count(), 5);

    // An object that cannot be made leaves the dictionary as it was.
    EXPECT_THROW(dict.AddMissing({"kiwi", "lime"},
                                 [&](int index) -> TObject* {
                                     if (index == 1) throw EListError("no lime");
                                     return new Tracked(live);
                                 }),
                 EListError);
    EXPECT_EQ(dict.Count(), 5);
    // An object made for "kiwi" before "lime" failed has to be destroyed again, or the count would
    // be 6.
    EXPECT_EQ(live, 5);
}

TEST(TSortedStrings, AddAllMergesAndKeepsTheFirstOfEqualLines) {
    TSortedStrings sorted;
    sorted.Add("m");
    sorted.Add("B");
    TStringList more;
    // "b" and "M" lose to the "B" and "m" already held, and "a" loses to the "A" just before it.
    // The empty line is an ordinary entry and sorts first.
    for (const char* line : {"z", "b", "A", "a", "M", "c", ""}) more.Add(line);
    sorted.AddAll(more);
    TStringList expected;
    for (const char* line : {"", "A", "B", "c", "m", "z"}) expected.Add(line);
    EXPECT_EQ(sorted.Lines(), expected);
    // The source is the list's own content, so each line is a duplicate and the count stays at 6.
    sorted.AddAll(sorted.Lines());
    EXPECT_EQ(sorted.Count(), 6);
    // Replaces the content rather than merging; the seven lines again give six because "A" and "a"
    // are equal.
    sorted.Assign(more);
    EXPECT_EQ(sorted.Count(), 6);
    EXPECT_EQ(sorted.Lines()[1], "A");
    EXPECT_EQ(sorted.IndexOf("MM"), -1);
    EXPECT_EQ(sorted.IndexOf("Z"), 5);
}

TEST(TSortedStrings, TellsWhetherALineBeginsWithAText) {
    TSortedStrings keys;
    for (const char* key : {"Prop.TButton.Caption", "Prop.TCheckBox.Caption", "Prop.TForm.Caption",
                            "Prop.TForm.Hint", "Prop.TLabel"})
        keys.Add(key);
    for (const char* start : {"Prop.TForm.", "prop.tcheckbox.", "Prop.TButton.Caption", "", "P"})
        EXPECT_TRUE(keys.ContainsStart(start)) << start;
    for (const char* start : {"Prop.TEdit.", "Prop.TLabel.", "Prop.TForm.Captions", "Q", "Prop.A"})
        EXPECT_FALSE(keys.ContainsStart(start)) << start;
    EXPECT_FALSE(TSortedStrings().ContainsStart(""));
}

TEST(TKvDictionary, KeepsKeysSortedWhateverTheInsertionOrder) {
    TKvDictionary dict;
    dict.SetOwnsObjects(false);
    for (const char* key : {"pear", "Apple", "fig", "banana", "Cherry", "apricot"})
        dict.Add(key, nullptr);
    // Byte order would put "Cherry" before "apricot"; ignoring case, capitals mix with small
    // letters.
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
    // Goes between "m" and "z", so "z" moves to 3. An index from an earlier Add is therefore good
    // only until the next insertion.
    EXPECT_EQ(dict.Add("N", nullptr), 2);
}

TEST(TKvDictionary, LooksUpAndRefusesKeysRegardlessOfCase) {
    int live = 0;
    TKvDictionary dict;
    // Kept to compare addresses later; the dictionary owns the object and destroys it.
    auto* cancel = new Tracked(live);
    dict.Add("CANCEL", cancel);
    dict.Add("OK", new Tracked(live));
    EXPECT_EQ(dict.IndexOf("Cancel"), 0);
    EXPECT_EQ(dict.Objects(dict.IndexOf("cancel")), cancel);
    EXPECT_EQ(dict.IndexOf("Cancel "), -1);
    EXPECT_EQ(dict.IndexOf(""), -1);

    // Lives on the stack, so the dictionary must not delete a raw pointer it refuses: when Add
    // throws, the object stays with the caller.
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

TEST(TKvDictionary, AddTakesAnOwnedObjectAndFreesTheOneItRefuses) {
    int live = 0;
    {
        TKvDictionary dict;
        EXPECT_EQ(dict.Add("b", std::make_unique<Tracked>(live)), 0);
        EXPECT_EQ(dict.Add("a", std::make_unique<Tracked>(live)), 0);
        // The third object exists only for this call. Unlike a refused raw pointer, it is
        // destroyed with its unique_ptr, so the count returns to 2.
        EXPECT_THROW(dict.Add("B", std::make_unique<Tracked>(live)), EStringListError);
        EXPECT_EQ(live, 2);
        EXPECT_EQ(KeysOf(dict), (std::vector<std::string>{"a", "b"}));
    }
    // The inner block has ended the dictionary while the counter can still be read.
    EXPECT_EQ(live, 0);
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
        // Neither Delete nor Clear may destroy the objects, which end with the test's own scope.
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
    // With one key only index 0 is valid; these are below it, just past the end and far beyond.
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
        // The callback gets the dictionary itself and not a copy, so the addresses match.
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
    // The index is not checked here: 42 is far out of range, yet gives an empty text where Delete
    // and Objects raise EListError.
    EXPECT_EQ(dict.ItemText(42), "");
}
