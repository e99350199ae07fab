/*
 * Checks how registered properties are listed, tested for storing, and turned into text and back.
 * The metadata block of TPropSample puts its fields and accessors into a property list; Prop finds
 * an entry there by name, and ToText and FromText run the conversions on it. The table-driven
 * tests make a new sample for each row, so no row sees values left by another. The type functions
 * return static locals because set types and properties are given their addresses. The last tests
 * call the date encoding, decoding and digit-reading functions that the text form of Stamp relies
 * on.
 */
#include "TagPropInfo.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "StringList.h"
#include "TagClassBuilder.h"

namespace {

// The values 0, 1 and 2 serve both as positions in the name list of ShapeType and as bit numbers
// in a TShapes set, so the two orders must agree.
enum TShape : uint8_t { shCircle, shSquare, shTriangle };

const TTypeData& ShapeType() {
    static const TTypeData type{"TShape", {"shCircle", "shSquare", "shTriangle"}};
    return type;
}

const TTypeData& ShapesType() {
    static const TTypeData type{"TShapes", {}, false, &ShapeType()};
    return type;
}

// An enumeration with more elements than a set can hold.
const TTypeData& ManyType() {
    // The lambda runs once, on the first call, and makes e0 to e33: 34 names against the 32 bits
    // of the field Many.
    static const TTypeData type = [] {
        TTypeData t{"TMany"};
        for (int i = 0; i < 34; ++i) t.EnumNames.push_back("e" + std::to_string(i));
        return t;
    }();
    return type;
}

const TTypeData& ManySetType() {
    static const TTypeData type{"TManySet", {}, false, &ManyType()};
    return type;
}

// Names are accepted when reading but not used when writing: clBlue is read as 2, and 2 is written
// as "2". A number without a name, such as 7, is accepted too.
const TTypeData& ColorType() {
    static const TTypeData type{"TColor", {}, false, nullptr, false, {{"clRed", 1}, {"clBlue", 2}}};
    return type;
}

// This description sets Stamp apart from Ratio: both are doubles registered through Float, but
// Stamp is written as a date and Ratio as a decimal number.
const TTypeData& DateTimeType() {
    static const TTypeData type{"TDateTime", {}, false, nullptr, true};
    return type;
}

// One property of every kind the conversions treat differently.
class TPropSample : public TPersistent {
    ORB_CLASS_INFO();
    std::string Fixed() const { return "fixed"; }
    bool HasCond() const { return condStored; }

    int32_t Plain = 0;
    int32_t Level = 7;
    int32_t Color = 0;
    int32_t Counter = 0;
    bool Flag = false;
    bool Strict = false;
    TShape Shape = shCircle;
    // One bit per element: shSquare is bit 1 and shTriangle bit 2, so both together are 2 + 4 = 6.
    uint32_t Shapes = 0;
    uint32_t Many = 0;
    char Initial = 'A';
    double Stamp = 0;
    double Ratio = 0;
    int64_t Big = 0;
    std::string Title;
    std::string Hidden;
    std::string Cond;
    // Returned by HasCond to decide whether Cond is stored; the text in Cond plays no part.
    bool condStored = false;
    // Counts calls to the setters made by OtherKind, so a test can tell that a conversion left the
    // property alone.
    int otherSets = 0;
};

// The getter returns the value captured here, whatever object it is given. The setter casts to
// TPropSample without a check, so register such an entry only on that class or its descendants.
TPropInfo OtherKind(const char* name, TTypeKind kind, TPropValue value) {
    TPropInfo prop;
    prop.Name = name;
    prop.Kind = kind;
    prop.Get = [value](TObject&) { return value; };
    prop.Set = [](TObject& o, const TPropValue&) { ++static_cast<TPropSample&>(o).otherSets; };
    return prop;
}

// The order of these calls becomes the order of the property list, and kSampleNames must repeat
// it. Strict has no default and is stored even when false; Flag has default 0 and is then left
// out.
ORB_DEFINE_CLASS(TPropSample, &TPersistentClassInfo()) {
    c.Integer("Plain", &TPropSample::Plain);
    c.Integer("Level", &TPropSample::Level, 7);
    c.Integer("Color", &TPropSample::Color, kNoDefault, &ColorType());
    c.Integer("Counter", &TPropSample::Counter).ReadOnly();
    c.Boolean("Flag", &TPropSample::Flag, 0);
    c.Boolean("Strict", &TPropSample::Strict);
    c.Enum("Shape", &TPropSample::Shape, ShapeType());
    c.Set("Shapes", &TPropSample::Shapes, ShapesType());
    c.Set("Many", &TPropSample::Many, ManySetType());
    c.Char("Initial", &TPropSample::Initial);
    c.Float("Stamp", &TPropSample::Stamp, &DateTimeType());
    c.Float("Ratio", &TPropSample::Ratio);
    c.Int64("Big", &TPropSample::Big);
    c.String("Title", &TPropSample::Title);
    c.String("Fixed", &TPropSample::Fixed, nullptr);
    c.String("Hidden", &TPropSample::Hidden).NotStored();
    c.String("Cond", &TPropSample::Cond).StoredIf(&TPropSample::HasCond);
    // 0x141 does not fit in one byte; its low byte, 0x41, is the "A" that the text test expects.
    c.Property(OtherKind("Wide", TTypeKind::tkWChar, int32_t{0x141}));
    c.Property(OtherKind("Var", TTypeKind::tkVariant, std::string("v")));
    c.Property(OtherKind("Handler", TTypeKind::tkMethod, int32_t{1}));
}

class TPropSampleEx : public TPropSample {
    ORB_CLASS_INFO();
    std::string Extra;
};
// Title is already registered by the base class, so this call changes the inherited entry. Extra
// is new and goes to the end of the list.
ORB_DEFINE_CLASS(TPropSampleEx, &TPropSample::StaticClassInfo()) {
    c.String("Extra", &TPropSampleEx::Extra);
    c.String("Title", &TPropSampleEx::Title).NotStored();
}

// A TPersistent in C++, but without metadata: GetClassInfo gives null for it, and it does not
// count as inheriting even from TPersistent.
class TUndescribed : public TPersistent {};

const std::vector<std::string> kSampleNames = {
    "Plain", "Level", "Color",  "Counter", "Flag",  "Strict", "Shape",
    "Shapes", "Many", "Initial", "Stamp",  "Ratio", "Big",    "Title",
    "Fixed",  "Hidden", "Cond",  "Wide",   "Var",   "Handler"};

const TPropInfo& Prop(const TObject& obj, const std::string& name) {
    const TPropInfoList& list = GetPropList(obj);
    int index = list.IndexOfName(name);
    EXPECT_GE(index, 0) << name;
    return list[index];
}

// The text starts as "stale" so that kinds with no text form, such as Shapes and Handler, must be
// seen to clear it.
std::string ToText(TPropSample& obj, const std::string& name) {
    std::string text = "stale";
    PropertyToText(obj, Prop(obj, name), text);
    return text;
}

void FromText(TPropSample& obj, const std::string& name, const std::string& text) {
    TextToProperty(obj, Prop(obj, name), text);
}

// The message of the EPropertyError that Action raises; empty when it raises none.
std::string PropertyErrorOf(const std::function<void()>& action) {
    // An exception of an unrelated type passes through and fails the calling test, so the kind of
    // error is checked along with its message.
    try {
        action();
    } catch (const EPropertyError& e) {
        return e.Message();
    }
    return "";
}

TDateTime MakeDateTime(int y, int mo, int d, int h, int mi, int s, int ms) {
    return EncodeDateTime({y, mo, d, h, mi, s, ms});
}

// ---- Property lists ----

TEST(TagPropList, AncestorsFirstThenOwnInDeclarationOrder) {
    TPropSample sample;
    const TPropInfoList& list = GetPropList(sample);
    // A wrong count must stop the test here, because the loop indexes kSampleNames by the list's
    // own count.
    ASSERT_EQ(list.Count(), static_cast<int>(kSampleNames.size()));
    for (int i = 0; i < list.Count(); ++i) {
        EXPECT_EQ(list[i].Name, kSampleNames[i]);
        EXPECT_EQ(list[i].Index, i);
        EXPECT_EQ(list.IndexOfName(kSampleNames[i]), i);
    }
    // Property names must match in case, unlike the enumeration names in the text tests.
    EXPECT_EQ(list.IndexOfName("plain"), -1);
    EXPECT_EQ(list.IndexOfName(""), -1);
}

TEST(TagPropList, RepublishedPropertyKeepsItsPositionAndTakesNewItems) {
    TPropSampleEx derived;
    const TPropInfoList& list = GetPropList(derived);
    ASSERT_EQ(list.Count(), static_cast<int>(kSampleNames.size()) + 1);
    for (std::size_t i = 0; i < kSampleNames.size(); ++i) EXPECT_EQ(list[i].Name, kSampleNames[i]);
    EXPECT_EQ(list[list.Count() - 1].Name, "Extra");
    const int title = list.IndexOfName("Title");
    EXPECT_EQ(list[title].Index, title);
    EXPECT_EQ(list[title].Stored, TStoredMode::Never);
    // The derived class changed Stored for itself alone; the base class's entry must be untouched.
    TPropSample base;
    EXPECT_EQ(Prop(base, "Title").Stored, TStoredMode::Always);
}

TEST(TagPropList, ClassWithoutMetadataIsPropertyError) {
    TUndescribed obj;
    EXPECT_EQ(PropertyErrorOf([&] { GetPropList(obj); }),
              "Object is not of class TPersistent, cannot retrieve RTTI information !");
}

TEST(TagClassInfo, DescribesClassesAndTheirAncestry) {
    TPropSampleEx derived;
    TStringList list;
    TUndescribed undescribed;
    EXPECT_EQ(FindClassInfo("TPropSampleEx"), &TPropSampleEx::StaticClassInfo());
    EXPECT_EQ(GetClassInfo(derived), &TPropSampleEx::StaticClassInfo());
    EXPECT_EQ(GetClassInfo(undescribed), nullptr);
    EXPECT_EQ(ClassNameOf(derived), "TPropSampleEx");
    EXPECT_EQ(ClassNameOf(list), "TStringList");
    EXPECT_TRUE(ObjectInheritsFrom(derived, TPropSample::StaticClassInfo()));
    EXPECT_TRUE(ObjectInheritsFrom(derived, TPersistentClassInfo()));
    EXPECT_FALSE(ObjectInheritsFrom(derived, TStringListClassInfo()));
    EXPECT_TRUE(ObjectInheritsFrom(list, TStringListClassInfo()));
    EXPECT_FALSE(ObjectInheritsFrom(undescribed, TPersistentClassInfo()));
    // Ancestry is followed upwards, so a base class does not inherit from its descendant.
    EXPECT_FALSE(TPropSample::StaticClassInfo().InheritsFrom(&TPropSampleEx::StaticClassInfo()));
}

// ---- Stored test ----

TEST(TagIsStoredValue, OrdinalsAgainstDefaultOthersAlwaysUnlessStoredSaysNo) {
    struct Case {
        const char* name;
        std::function<void(TPropSample&)> set;
        bool stored;
    };
    // INT32_MIN in Plain counts as not stored although no default was declared, while 0 is stored.
    // Big holds the same number and is stored, since the default test does not apply to it. Empty
    // strings, zero dates and empty sets are stored as well.
    const Case cases[] = {
        {"Plain", [](TPropSample& s) { s.Plain = 0; }, true},
        {"Plain", [](TPropSample& s) { s.Plain = INT32_MIN; }, false},
        {"Level", [](TPropSample& s) { s.Level = 7; }, false},
        {"Level", [](TPropSample& s) { s.Level = 8; }, true},
        {"Flag", [](TPropSample& s) { s.Flag = false; }, false},
        {"Flag", [](TPropSample& s) { s.Flag = true; }, true},
        {"Strict", [](TPropSample& s) { s.Strict = false; }, true},
        {"Shape", [](TPropSample& s) { s.Shape = shCircle; }, true},
        {"Shapes", [](TPropSample& s) { s.Shapes = 0; }, true},
        {"Initial", [](TPropSample& s) { s.Initial = 0; }, true},
        {"Title", [](TPropSample& s) { s.Title.clear(); }, true},
        {"Stamp", [](TPropSample& s) { s.Stamp = 0; }, true},
        {"Big", [](TPropSample& s) { s.Big = INT32_MIN; }, true},
        {"Hidden", [](TPropSample& s) { s.Hidden = "x"; }, false},
        {"Cond", [](TPropSample& s) { s.condStored = false; }, false},
        {"Cond", [](TPropSample& s) { s.condStored = true; }, true},
    };
    for (const auto& c : cases) {
        TPropSample sample;
        c.set(sample);
        EXPECT_EQ(IsStoredValue(sample, Prop(sample, c.name)), c.stored) << c.name;
    }
}

// ---- Text form ----

TEST(TagPropertyToText, TextOfEachKind) {
    struct Case {
        const char* name;
        std::function<void(TPropSample&)> set;
        std::string text;
    };
    // Ratio keeps 15 significant digits, so one third ends after fifteen threes. A set gives empty
    // text even when it has elements, as Shapes = 3 shows. Title comes out raw, with "<" and "&"
    // not escaped at this level.
    const Case cases[] = {
        {"Plain", [](TPropSample& s) { s.Plain = -42; }, "-42"},
        {"Plain", [](TPropSample& s) { s.Plain = INT32_MIN; }, "-2147483648"},
        {"Color", [](TPropSample& s) { s.Color = 2; }, "2"},
        {"Flag", [](TPropSample& s) { s.Flag = true; }, "true"},
        {"Flag", [](TPropSample& s) { s.Flag = false; }, "false"},
        {"Shape", [](TPropSample& s) { s.Shape = shTriangle; }, "shTriangle"},
        {"Initial", [](TPropSample& s) { s.Initial = 'q'; }, "q"},
        {"Wide", [](TPropSample&) {}, "A"},
        {"Stamp", [](TPropSample& s) { s.Stamp = MakeDateTime(2004, 3, 5, 14, 7, 9, 42); },
         "20040305 14:07:09:042"},
        {"Stamp", [](TPropSample& s) { s.Stamp = MakeDateTime(1, 1, 1, 0, 0, 0, 0); },
         "00010101 00:00:00:000"},
        {"Ratio", [](TPropSample& s) { s.Ratio = 0.1; }, "0.1"},
        {"Ratio", [](TPropSample& s) { s.Ratio = -1234567.5; }, "-1234567.5"},
        {"Ratio", [](TPropSample& s) { s.Ratio = 1.0 / 3; }, "0.333333333333333"},
        {"Ratio", [](TPropSample& s) { s.Ratio = 0; }, "0"},
        {"Big", [](TPropSample& s) { s.Big = INT64_MIN; }, "-9223372036854775808"},
        {"Title", [](TPropSample& s) { s.Title = "a<b&c"; }, "a<b&c"},
        {"Fixed", [](TPropSample&) {}, "fixed"},
        {"Shapes", [](TPropSample& s) { s.Shapes = 3; }, ""},
        {"Var", [](TPropSample&) {}, "v"},
        {"Handler", [](TPropSample&) {}, ""},
    };
    for (const auto& c : cases) {
        TPropSample sample;
        c.set(sample);
        EXPECT_EQ(ToText(sample, c.name), c.text) << c.name;
    }
}

TEST(TagTextToProperty, ReadsEachKind) {
    struct Case {
        const char* name;
        std::string text;
        std::function<bool(const TPropSample&)> check;
    };
    // An empty name ends a set: "shCircle,,shTriangle" gives 1, without the bit for shTriangle.
    // e33 is a known name but has no bit among 32, so "e0,e33,e31" sets bits 0 and 31, which is
    // 0x80000001, and raises no error. Wide, Var and Handler accept text without their setters
    // being called.
    const Case cases[] = {
        {"Plain", "123", [](const TPropSample& s) { return s.Plain == 123; }},
        {"Plain", "-5", [](const TPropSample& s) { return s.Plain == -5; }},
        {"Color", "clBlue", [](const TPropSample& s) { return s.Color == 2; }},
        {"Color", "7", [](const TPropSample& s) { return s.Color == 7; }},
        {"Flag", "TRUE", [](const TPropSample& s) { return s.Flag; }},
        {"Strict", "true", [](const TPropSample& s) { return s.Strict; }},
        {"Shape", "shsquare", [](const TPropSample& s) { return s.Shape == shSquare; }},
        {"Shape", "SHTRIANGLE", [](const TPropSample& s) { return s.Shape == shTriangle; }},
        {"Initial", "xyz", [](const TPropSample& s) { return s.Initial == 'x'; }},
        {"Initial", "", [](const TPropSample& s) { return s.Initial == '\0'; }},
        {"Initial", "\xE9", [](const TPropSample& s) { return s.Initial == '\xE9'; }},
        {"Ratio", "2.5", [](const TPropSample& s) { return s.Ratio == 2.5; }},
        {"Big", "9223372036854775807", [](const TPropSample& s) { return s.Big == INT64_MAX; }},
        {"Big", "-1", [](const TPropSample& s) { return s.Big == -1; }},
        {"Title", "a&b", [](const TPropSample& s) { return s.Title == "a&b"; }},
        {"Title", "", [](const TPropSample& s) { return s.Title.empty(); }},
        {"Shapes", "", [](const TPropSample& s) { return s.Shapes == 0; }},
        {"Shapes", "shCircle,,shTriangle", [](const TPropSample& s) { return s.Shapes == 1; }},
        {"Shapes", "shSquare,shTriangle", [](const TPropSample& s) { return s.Shapes == 6; }},
        {"Shapes", "shtriangle,", [](const TPropSample& s) { return s.Shapes == 4; }},
        {"Many", "e0,e33,e31", [](const TPropSample& s) { return s.Many == 0x80000001u; }},
        {"Wide", "Z", [](const TPropSample& s) { return s.otherSets == 0; }},
        {"Var", "new", [](const TPropSample& s) { return s.otherSets == 0; }},
        {"Handler", "x", [](const TPropSample& s) { return s.otherSets == 0; }},
    };
    for (const auto& c : cases) {
        TPropSample sample;
        // Both sets start with bit 4 on, so the set rows pass only if reading replaces the old
        // value instead of adding to it.
        sample.Shapes = 0x10;
        sample.Many = 0x10;
        FromText(sample, c.name, c.text);
        EXPECT_TRUE(c.check(sample)) << c.name << " " << c.text << " (sets " << sample.Shapes
                                     << ", " << sample.Many << ")";
    }
}

TEST(TagTextToProperty, InvalidTextIsPropertyError) {
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    // A bad element is reported with the whole set text, and spaces around names are not trimmed.
    // Counter is refused as read-only before its text is parsed; for Plain the same "12x" is a
    // conversion error. "+5" fails in the same way as an unknown name.
    const Case cases[] = {
        {"Plain", "", "Invalid value of property \"Plain\": \"\""},
        {"Plain", "clRed", "Invalid value of property \"Plain\": \"clRed\""},
        {"Plain", "+5", "Invalid value of property \"Plain\": \"+5\""},
        {"Color", "clGreen", "Invalid value of property \"Color\": \"clGreen\""},
        {"Flag", "yes", "Invalid enum value of property \"Flag\": \"yes\""},
        {"Flag", "1", "Invalid enum value of property \"Flag\": \"1\""},
        {"Shape", "shNone", "Invalid enum value of property \"Shape\": \"shNone\""},
        {"Shape", "", "Invalid enum value of property \"Shape\": \"\""},
        {"Shapes", "shSquare,bogus", "Invalid enum value of property \"Shapes\": \"shSquare,bogus\""},
        {"Shapes", " shSquare", "Invalid enum value of property \"Shapes\": \" shSquare\""},
        {"Fixed", "x", "Cannot read read-only property \"Fixed\""},
        {"Counter", "12x", "Cannot read read-only property \"Counter\""},
    };
    for (const auto& c : cases) {
        TPropSample sample;
        EXPECT_EQ(PropertyErrorOf([&] { FromText(sample, c.name, c.text); }), c.message)
            << c.name << " " << c.text;
    }
}

TEST(TagTextToProperty, TextThatIsNoNumberIsConversionError) {
    struct Case {
        const char* name;
        std::string text;
    };
    // For Plain, these texts start with a digit or a minus and fail as numbers; 99999999999 is
    // above the 32-bit limit of 2147483647. Empty text is a conversion error for Big and Stamp but
    // a property error for Plain. 30 February, month 13 and hour 24 are refused as well.
    const Case cases[] = {
        {"Plain", "12x"},   {"Plain", "-"},       {"Plain", "99999999999"},
        {"Ratio", "2,5"},   {"Ratio", "x"},       {"Big", "x"},
        {"Big", ""},        {"Stamp", ""},        {"Stamp", "20040230 00:00:00:000"},
        {"Stamp", "20041305 00:00:00:000"},       {"Stamp", "20040305 24:00:00:000"},
    };
    for (const auto& c : cases) {
        TPropSample sample;
        EXPECT_THROW(FromText(sample, c.name, c.text), EConvertError) << c.name << " " << c.text;
    }
}

// ---- Date and time ----

TEST(TagDateTime, TextRoundTripKeepsTheMillisecond) {
    // Two rows lie one millisecond before and after midnight of 1899-12-30, the day TDateTime
    // counts from. Others take a leap day and the years 1 and 9999, the ends of what four digits
    // can show.
    const TDateTimeParts cases[] = {
        {2004, 3, 5, 14, 7, 9, 42},  {1, 1, 1, 0, 0, 0, 0},         {1899, 12, 29, 23, 59, 59, 999},
        {1899, 12, 30, 0, 0, 0, 1},  {1899, 12, 30, 0, 0, 0, 0},    {2000, 2, 29, 12, 0, 0, 500},
        {1600, 7, 1, 6, 30, 15, 7},  {9999, 12, 31, 23, 59, 59, 999},
    };
    for (const auto& c : cases) {
        TPropSample sample;
        sample.Stamp = EncodeDateTime(c);
        const std::string text = ToText(sample, "Stamp");
        TPropSample back;
        FromText(back, "Stamp", text);
        // Comparing parts instead of doubles allows a difference in the last bits, as long as the
        // millisecond is the same.
        const TDateTimeParts p = DecodeDateTime(back.Stamp);
        EXPECT_EQ(std::vector<int>({p.year, p.month, p.day, p.hour, p.minute, p.second,
                                    p.millisecond}),
                  std::vector<int>({c.year, c.month, c.day, c.hour, c.minute, c.second,
                                    c.millisecond}))
            << text;
        EXPECT_EQ(ToText(back, "Stamp"), text);
    }
}

// The numbers are found by position: eight characters of date, then hour, minute, second and
// millisecond, each after one skipped character.
TEST(TagDateTime, SeparatorsAreNotExamined) {
    const TDateTime expected = MakeDateTime(2004, 3, 5, 14, 7, 9, 42);
    for (const std::string text : {"20040305 14:07:09:042", "20040305T14.07.09.042",
                                   "20040305x14x07x09x042"}) {
        std::string round;
        DateTimeToTagText(TagTextToDateTime(text), round);
        EXPECT_EQ(round, "20040305 14:07:09:042") << text;
        EXPECT_DOUBLE_EQ(TagTextToDateTime(text), expected) << text;
    }
}

TEST(TagDateTime, ReadNumberTakesNCharactersAndAdvances) {
    struct Case {
        std::string text;
        int pos;
        int n;
        int32_t value;
    };
    // Positions count from 1. In "ab12cd", two characters from 3 give 12, but from 2 they are "b1"
    // and give 0. One wrong character spoils the whole number, so "20x4" gives 0 and not 20.
    const Case cases[] = {
        {"2004x", 1, 4, 2004}, {"20x4", 1, 4, 0}, {"ab12cd", 3, 2, 12},
        {"ab12cd", 2, 2, 0},   {"", 1, 2, 0},     {"007", 1, 3, 7},
    };
    for (const auto& c : cases) {
        int pos = c.pos;
        EXPECT_EQ(ReadNumber(c.text, pos, c.n), c.value) << c.text << " " << c.pos;
        // The position moves by n even on failure or past the end: empty text read from 1 with n =
        // 2 leaves it at 3, so later fields keep their places.
        EXPECT_EQ(pos, c.pos + c.n);
    }
}

}  // namespace
