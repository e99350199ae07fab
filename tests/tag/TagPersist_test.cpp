/*
 * Checks that objects with registered properties turn into tagged text and back, that failures
 * carry the expected code and message, and that the closest wrapper is picked for a string list or
 * collection. The small classes below register their properties in ORB_DEFINE_CLASS blocks, and a
 * Persist object saves or loads them through its own context. For a record, the text holds
 * properties first, then children. FillRecord and kFullRecord describe the same record as object
 * and as text, so a change to TRecord's properties must be made in both. The test that swaps the
 * global context puts the default back at its end.
 */
#include "TagPersist.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Collection.h"
#include "StringList.h"

namespace {

enum TShade : uint8_t { shNone, shLight, shDark };

const TTypeData& ShadeType() {
    // The names stand in the order of the TShade values, so shDark, value 2, is written as the
    // third name. Reordering one list without the other would change what is saved and loaded.
    static const TTypeData type{"TShade", {"shNone", "shLight", "shDark"}};
    return type;
}

// A persistent object whose Name is never written.
class TSilent : public TTagPersistent {
    ORB_CLASS_INFO();
    using TTagPersistent::TTagPersistent;
};
ORB_DEFINE_CLASS(TSilent, &TTagPersistent::StaticClassInfo()) {
    // Without NotStored the derived test classes would start their text with a Name element, as a
    // plain TTagPersistent does, and the expected strings here would no longer match.
    c.String("Name", &TSilent::Name).NotStored();
}

class TPartItem : public TCollectionItem {
    ORB_CLASS_INFO();
    std::string Caption;
    int32_t Qty = 0;
};
// Elements are written in the order of registration, so Caption comes before Qty in the expected
// texts.
ORB_DEFINE_CLASS(TPartItem, &TCollectionItemClassInfo()) {
    c.String("Caption", &TPartItem::Caption);
    c.Integer("Qty", &TPartItem::Qty);
}

// A child object, and the class of the object-valued property "Inner".
class TLeaf : public TSilent {
    ORB_CLASS_INFO();
    explicit TLeaf(TObject* owner = nullptr, int32_t value = 0) : TSilent(owner), Value(value) {}
    // Counts the call and passes it on to the base, so the count shows how often reading finished
    // this object without replacing the inherited work.
    void EndRead() override {
        ++endReads;
        TSilent::EndRead();
    }
    int32_t Value;
    int endReads = 0;
};
ORB_DEFINE_CLASS(TLeaf, &TSilent::StaticClassInfo()) { c.Integer("Value", &TLeaf::Value); }

// One property of each kind the persistence layer treats differently; "Leaf" elements are
// children.
class TRecord : public TSilent {
    ORB_CLASS_INFO();
    using TSilent::TSilent;

    TStringList* Lines() const { return lines.get(); }
    TCollection* Parts() const { return parts.get(); }
    TLeaf* Inner() const { return inner.get(); }
    TObject* LinkX() const { return link; }
    // The cast holds because the factory given to the parts collection makes TPartItem objects.
    // The index must be below the item count.
    TPartItem& Part(int i) const { return static_cast<TPartItem&>(*parts->Items(i)); }
    // Valid as long as the children are leaves, which is what CreateChild and FillRecord add.
    TLeaf& LeafAt(int i) const { return static_cast<TLeaf&>(*Child(i)); }

    // Called for an element that may be a child. The new leaf gets this record as its owner; a
    // null result means the name is no child, and reading then expects the record's end tag.
    std::unique_ptr<TObject> CreateChild(TObject&, const std::string& elemName) override {
        if (elemName == "Leaf") return std::make_unique<TLeaf>(this);
        return nullptr;
    }
    // Counts the calls and leaves the link pointer alone, so a test can see what reading itself
    // did to the links.
    void ResolveLinks() override { ++resolves; }

    int32_t Count = 0;
    bool Flag = false;
    TShade Shade = shNone;
    std::string Title;
    // Points to an object that someone else owns and that must outlive its use here. Null is
    // written as the &NULL; marker, not left out.
    TObject* link = nullptr;
    // Starts out null. Reading fills an existing object but does not create one, so a test that
    // loads an Inner element has to set this first.
    std::unique_ptr<TLeaf> inner;
    std::unique_ptr<TStringList> lines = std::make_unique<TStringList>();
    std::unique_ptr<TCollection> parts =
        std::make_unique<TCollection>([] { return std::make_unique<TPartItem>(); });
    int resolves = 0;
};
// The registration order is the element order in kFullRecord. Reading does not depend on it.
ORB_DEFINE_CLASS(TRecord, &TSilent::StaticClassInfo()) {
    c.Integer("Count", &TRecord::Count);
    // The last argument is the default value: a false Flag is left out of the text, while Count,
    // registered without one, is written even when it is 0.
    c.Boolean("Flag", &TRecord::Flag, 0);
    c.Enum("Shade", &TRecord::Shade, ShadeType());
    c.String("Title", &TRecord::Title);
    // Lines, Parts and Inner are registered by getter alone, so loading works on the object the
    // getter returns and does not put a new one in its place.
    c.Object("Lines", &TRecord::Lines, TStringListClassInfo());
    c.Object("Parts", &TRecord::Parts, TCollectionClassInfo());
    c.Object("Inner", &TRecord::Inner, TLeaf::StaticClassInfo());
    // The name begins with "Link", which makes this a link property: the text holds the name of
    // the object pointed to, not its contents.
    c.Object("LinkX", &TRecord::LinkX, TObjectClassInfo());
}

// Adds no properties. It serves to check that a wrapper registered for TRecord also covers owners
// of a derived class, and that a closer owner class wins.
class TRecordEx : public TRecord {
    ORB_CLASS_INFO();
    using TRecord::TRecord;
};
ORB_DEFINE_CLASS(TRecordEx, &TRecord::StaticClassInfo()) {}

// Another owner of a string list.
class TNotes : public TSilent {
    ORB_CLASS_INFO();
    using TSilent::TSilent;
    TStringList* Lines() const { return lines.get(); }
    std::unique_ptr<TStringList> lines = std::make_unique<TStringList>();
};
ORB_DEFINE_CLASS(TNotes, &TSilent::StaticClassInfo()) {
    c.Object("Lines", &TNotes::Lines, TStringListClassInfo());
}

class TBare : public TSilent {
    ORB_CLASS_INFO();
    using TSilent::TSilent;
};
ORB_DEFINE_CLASS(TBare, &TSilent::StaticClassInfo()) {}

class TLocked : public TSilent {
    ORB_CLASS_INFO();
    using TSilent::TSilent;
    std::string Fixed() const { return "fixed"; }
};
ORB_DEFINE_CLASS(TLocked, &TSilent::StaticClassInfo()) {
    // The null setter makes the property read-only: it can be saved, but an element for it fails
    // to load.
    c.String("Fixed", &TLocked::Fixed, nullptr);
}

// Keeps string lists as children.
class TBag : public TSilent {
    ORB_CLASS_INFO();
    using TSilent::TSilent;
    // The element of a string list child carries the full class name with its leading T, unlike
    // tagged objects such as TLeaf, whose element is "Leaf".
    std::unique_ptr<TObject> CreateChild(TObject&, const std::string& elemName) override {
        if (elemName == "TStringList") return std::make_unique<TStringList>();
        return nullptr;
    }
};
ORB_DEFINE_CLASS(TBag, &TSilent::StaticClassInfo()) {}

// Names its elements "x_" + property name and skips "Legacy" elements.
class TRenamed : public TSilent {
    ORB_CLASS_INFO();
    using TSilent::TSilent;
    bool IsCustomProperty(TObject&, const std::string& propName) override {
        return propName == "Legacy";
    }
    // Must stay the inverse of ElementToPropertyName, or saved elements would no longer find their
    // property on loading.
    std::string PropertyToElementName(const std::string& propName) override {
        return "x_" + propName;
    }
    // A name without the prefix comes back unchanged, so "x_Note" becomes "Note" while "Legacy"
    // stays "Legacy". Names shorter than two characters compare as unequal and also pass through.
    std::string ElementToPropertyName(const std::string& elemName) override {
        return elemName.compare(0, 2, "x_") == 0 ? elemName.substr(2) : elemName;
    }
    int32_t Value = 0;
    std::string Note;
};
ORB_DEFINE_CLASS(TRenamed, &TSilent::StaticClassInfo()) {
    c.Integer("Value", &TRenamed::Value);
    c.String("Note", &TRenamed::Note);
}

// A persistent class left out of the metadata table.
class TUnlisted : public TTagPersistent {
public:
    // Matches the root element in the loading half of the test that uses this class.
    std::string GetTagName() const override { return "Unlisted"; }
};

// Has class information of its own below the string list's, so wrapper selection can tell an exact
// class match from a match through the base.
class TTaggedStrings : public TStringList {
    ORB_CLASS_INFO();
};
ORB_DEFINE_CLASS(TTaggedStrings, &TStringListClassInfo()) {}

class TPartCollection : public TCollection {
    ORB_CLASS_INFO();
    // Fixes the item factory, so the collection can be made without arguments and the items it
    // adds can be cast to TPartItem.
    TPartCollection() : TCollection([] { return std::make_unique<TPartItem>(); }) {}
};
ORB_DEFINE_CLASS(TPartCollection, &TCollectionClassInfo()) {}

// Writes string-list lines as "Line" elements.
class TLineWrapper : public TTagStringsWrapper {
    ORB_CLASS_INFO();
    using TTagStringsWrapper::TTagStringsWrapper;
    // The same name is used in both directions: lines are saved as "Line", and on loading an "SLI"
    // element is refused.
    std::string GetItemElementName() override { return "Line"; }
};
ORB_DEFINE_CLASS(TLineWrapper, &TTagStringsWrapper::StaticClassInfo()) {}

// A wrapper that tells which registration made it.
class TMarkedWrapper : public TTagWrapper {
public:
    using TTagWrapper::TTagWrapper;
    int Mark = 0;
};

TTagWrapperClass Marked(int mark) {
    // The mark is captured by value, so the returned function stays valid after Marked has ended
    // and can make several wrappers with the same mark.
    return [mark](TTagPersistContext& context) {
        auto wrapper = std::make_unique<TMarkedWrapper>(&context);
        wrapper->Mark = mark;
        return std::unique_ptr<TTagWrapper>(std::move(wrapper));
    };
}

// A persistence context of its own with the two standard wrappers and no declaration line.
struct Persist {
    // A new context has no wrappers, so the standard ones are registered here. Without the
    // declaration line, the expected texts can begin directly with the root element.
    Persist() {
        RegisterStandardWrappers(context);
        context.GetEngine().WriteHeader = false;
    }
    // An exception from saving passes through to the caller, and the partly filled string is
    // dropped with it.
    std::string Save(TTagObject& obj) {
        std::string s;
        context.SaveToString(&obj, true, s);
        return s;
    }
    void Load(const std::string& text, TTagObject& obj) { context.LoadFromString(text, &obj); }

    TTagPersistContext context;
};

// Runs the action and returns a copy of the ETagError it throws, or nothing if it ends normally.
// Other exception types pass through and fail the test, so callers must check the result before
// reading its code or message.
template <class Action>
std::optional<ETagError> TagErrorOf(Action action) {
    try {
        action();
    } catch (const ETagError& e) {
        return e;
    }
    return std::nullopt;
}

// Expects a fresh record, because lines, parts and children are appended to what is there. Some
// strings contain & or < so that escaping is tested in a property, a list line and a collection
// item.
void FillRecord(TRecord& r) {
    r.Count = 5;
    r.Flag = true;
    r.Shade = shDark;
    r.Title = "T&<";
    r.lines->Add("a=1");
    r.lines->Add("b<2");
    auto& p1 = static_cast<TPartItem&>(*r.parts->Add());
    p1.Caption = "p1";
    p1.Qty = 1;
    auto& p2 = static_cast<TPartItem&>(*r.parts->Add());
    p2.Caption = "p<2";
    p2.Qty = 2;
    // The same class is used in two roles: this leaf is a property and is written as "Inner",
    // while the two added next are children and are written as "Leaf".
    r.inner = std::make_unique<TLeaf>(&r, 7);
    r.AddChild(std::make_unique<TLeaf>(&r, 1));
    r.AddChild(std::make_unique<TLeaf>(&r, 2));
}

// The text of a record filled by FillRecord. Properties follow each other without a break, a line
// break stands before each child, and one closes the text. The null link's marker is escaped like
// other text, so &NULL; appears as &amp;NULL;.
const std::string kFullRecord =
    "<Record><Count>5</Count><Flag>true</Flag><Shade>shDark</Shade><Title>T&amp;&lt;</Title>"
    "<Lines><SLI>a=1</SLI><SLI>b&lt;2</SLI></Lines>"
    "<Parts><Item><Caption>p1</Caption><Qty>1</Qty></Item>"
    "<Item><Caption>p&lt;2</Caption><Qty>2</Qty></Item></Parts>"
    "<Inner><Value>7</Value></Inner><LinkX>&amp;NULL;</LinkX>\r\n"
    "<Leaf><Value>1</Value></Leaf>\r\n"
    "<Leaf><Value>2</Value></Leaf></Record>\r\n";

// ---- Writing ----

TEST(TagPersistWrite, ObjectWithoutStoredPropertiesIsStartAndEndTag) {
    Persist p;
    TBare bare;
    EXPECT_EQ(p.Save(bare), "<Bare></Bare>\r\n");
}

TEST(TagPersistWrite, NameOfAPersistentObjectIsItsFirstElement) {
    Persist p;
    TTagPersistent obj;
    obj.Name = "n<1";
    EXPECT_EQ(p.Save(obj), "<TagPersistent><Name>n&lt;1</Name></TagPersistent>\r\n");
}

TEST(TagPersistWrite, DefaultsEmptyListsAndNoObjectsWriteNoElementButNullLinkDoes) {
    Persist p;
    TRecord r;
    // Flag equals its registered default, Lines and Parts are empty and Inner is null, so these
    // four are left out. Count, Shade and Title have no default and are written with their zero or
    // empty values.
    EXPECT_EQ(p.Save(r),
              "<Record><Count>0</Count><Shade>shNone</Shade><Title></Title>"
              "<LinkX>&amp;NULL;</LinkX></Record>\r\n");
}

TEST(TagPersistWrite, PropertiesListsCollectionsObjectsAndChildrenOnTheirLines) {
    Persist p;
    TRecord r;
    FillRecord(r);
    EXPECT_EQ(p.Save(r), kFullRecord);
}

TEST(TagPersistWrite, TextFollowsTheChildren) {
    Persist p;
    TBare bare;
    bare.Text = "x&";
    bare.AddChild(std::make_unique<TLeaf>(&bare, 3));
    // The line break belongs to the child in front of which it stands; the object's own text
    // follows the child's end tag directly.
    EXPECT_EQ(p.Save(bare), "<Bare>\r\n<Leaf><Value>3</Value></Leaf>x&amp;</Bare>\r\n");
}

TEST(TagPersistWrite, LinkIsTheNameOfTheLinkedObject) {
    Persist p;
    TRecord r;
    TLeaf target;
    target.Name = "Target";
    // The link needs just the target's Name. The target is neither a child nor a property object
    // of the record, so its contents do not appear.
    r.link = &target;
    EXPECT_NE(p.Save(r).find("<LinkX>Target</LinkX>"), std::string::npos);
}

TEST(TagPersistWrite, LinkToAnObjectWithoutNameIsError103AndLeavesNoOutputBehind) {
    Persist p;
    TRecord r;
    TStringList notPersistent;
    // A string list is a valid pointer for the link but has no name to write, which separates this
    // case from a null link.
    r.link = &notPersistent;
    auto error = TagErrorOf([&] { p.Save(r); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Code(), 103);
    // The cause comes first, and the property being written is appended to it.
    EXPECT_EQ(error->Message(),
              "Cannot retrieve object link name for property \"LinkX\""
              "/ error on write property \"LinkX\" /");
    r.link = nullptr;
    // The same context is used again. If the start of the failed record were still held in it,
    // that text would show up in front of this object.
    TBare bare;
    EXPECT_EQ(p.Save(bare), "<Bare></Bare>\r\n");
}

TEST(TagPersistWrite, NonTagChildIsWrittenUnderItsClassName) {
    Persist p;
    TBag bag;
    auto list = std::make_unique<TStringList>();
    list->Add("x");
    bag.AddChild(std::move(list));
    const std::string text = p.Save(bag);
    EXPECT_EQ(text, "<Bag>\r\n<TStringList><SLI>x</SLI></TStringList></Bag>\r\n");
    TBag back;
    // Loading relies on TBag::CreateChild knowing the class name that saving used as the element
    // name.
    p.Load(text, back);
    ASSERT_EQ(back.ChildCount(), 1);
    EXPECT_EQ(static_cast<TStringList&>(*back.Child(0)).Strings(0), "x");
}

TEST(TagPersistWrite, ClassWithoutMetadataCannotBeWrittenOrRead) {
    Persist p;
    TUnlisted obj;
    const std::string message =
        "Object is not of class TPersistent, cannot retrieve RTTI information !";
    // The failure after the call reports a save that returns normally. Catching the error here
    // lets the loading half run as well.
    try {
        p.Save(obj);
        ADD_FAILURE() << "saved";
    } catch (const EPropertyError& e) {
        EXPECT_EQ(e.Message(), message);
    }
    try {
        p.Load("<Unlisted><A>1</A></Unlisted>", obj);
        ADD_FAILURE() << "loaded";
    } catch (const EPropertyError& e) {
        EXPECT_EQ(e.Message(), message);
    }
}

// ---- Reading ----

TEST(TagPersistRead, RoundTripRestoresEveryProperty) {
    Persist p;
    TRecord original;
    FillRecord(original);
    TRecord back;
    // The leaf must exist before loading, since reading an Inner element fails when the property
    // is null.
    back.inner = std::make_unique<TLeaf>(&back);
    // The stale item, line and child check that loading replaces lists and children. If it
    // appended instead, there would be three of each.
    back.parts->Add();
    back.lines->Add("stale");
    back.AddChild(std::make_unique<TLeaf>(&back, 99));
    p.Load(kFullRecord, back);

    EXPECT_EQ(back.Count, 5);
    EXPECT_TRUE(back.Flag);
    EXPECT_EQ(back.Shade, shDark);
    EXPECT_EQ(back.Title, "T&<");
    EXPECT_EQ(*back.lines, *original.lines);
    ASSERT_EQ(back.parts->Count(), 2);
    EXPECT_EQ(back.Part(0).Caption, "p1");
    EXPECT_EQ(back.Part(0).Qty, 1);
    EXPECT_EQ(back.Part(1).Caption, "p<2");
    EXPECT_EQ(back.Part(1).Qty, 2);
    EXPECT_EQ(back.inner->Value, 7);
    ASSERT_EQ(back.ChildCount(), 2);
    EXPECT_EQ(back.LeafAt(0).Value, 1);
    EXPECT_EQ(back.LeafAt(1).Value, 2);
    // The owner comes from CreateChild, which passes the record being read to the new leaf.
    EXPECT_EQ(back.LeafAt(0).Owner, &back);
    EXPECT_EQ(p.Save(back), kFullRecord);
}

TEST(TagPersistRead, ElementsInAnyOrderAndMissingOnesKeepValues) {
    Persist p;
    TRecord r;
    r.Title = "kept";
    r.lines->Add("kept line");
    // Spaces and line breaks between elements are skipped, and "TRUE" and "shlight" show that
    // boolean and enum values are matched without regard to case. The order differs from the
    // registration order.
    p.Load("<Record>\r\n  <Flag>TRUE</Flag>\r\n  <Shade>shlight</Shade>\r\n  <Count>-3</Count>\r\n"
           "</Record>",
           r);
    EXPECT_TRUE(r.Flag);
    EXPECT_EQ(r.Shade, shLight);
    EXPECT_EQ(r.Count, -3);
    EXPECT_EQ(r.Title, "kept");
    ASSERT_EQ(r.lines->Count(), 1);
    EXPECT_EQ(r.lines->Strings(0), "kept line");
}

TEST(TagPersistRead, EmptyListElementClearsTheList) {
    Persist p;
    TRecord r;
    r.lines->Add("old");
    r.parts->Add();
    // An element that is present but empty clears its list, whereas a missing element leaves the
    // list as it was.
    p.Load("<Record><Lines></Lines><Parts></Parts></Record>", r);
    EXPECT_EQ(r.lines->Count(), 0);
    EXPECT_EQ(r.parts->Count(), 0);
}

TEST(TagPersistRead, TextBetweenPropertiesAndEndTagIsTheObjectsText) {
    Persist p;
    TRecord r;
    p.Load("<Record><Count>1</Count>free text</Record>", r);
    EXPECT_EQ(r.Count, 1);
    EXPECT_EQ(r.Text, "free text");
}

TEST(TagPersistRead, ReadingCallsEndReadOnChildrenAndResolvesLinksOnTheRoot) {
    Persist p;
    TRecord r;
    r.inner = std::make_unique<TLeaf>(&r);
    p.Load(kFullRecord, r);
    // One call for the whole load, although the text also holds an Inner object and two children.
    EXPECT_EQ(r.resolves, 1);
    ASSERT_EQ(r.ChildCount(), 2);
    EXPECT_EQ(r.LeafAt(0).endReads, 1);
    EXPECT_EQ(r.LeafAt(1).endReads, 1);
}

TEST(TagPersistRead, LinkNamesAreRecordedAsFixLinks) {
    Persist p;
    TRecord r;
    p.Load("<Record><LinkX>Target</LinkX></Record>", r);
    // Loading stores the name and leaves the pointer null. The recorded entry keeps the instance,
    // the property and the target's name, which is what a later lookup needs.
    EXPECT_EQ(r.link, nullptr);
    ASSERT_EQ(r.FixLinks().size(), 1u);
    EXPECT_EQ(r.FixLinks()[0].PropName, "LinkX");
    EXPECT_EQ(r.FixLinks()[0].LinkName, "Target");
    EXPECT_EQ(r.FixLinks()[0].Instance, &r);
    // A new load starts with an empty list, so the entry from the first text does not remain even
    // though this text has no link.
    p.Load("<Record></Record>", r);
    EXPECT_TRUE(r.FixLinks().empty());
}

TEST(TagPersistRead, ElementNameHooksAndCustomPropertiesShapeTheElements) {
    Persist p;
    TRenamed r;
    r.Value = 3;
    r.Note = "n";
    const std::string text = p.Save(r);
    EXPECT_EQ(text, "<Renamed><x_Value>3</x_Value><x_Note>n</x_Note></Renamed>\r\n");
    TRenamed back;
    // The elements are in reverse order with a custom one between them. "Legacy" matches no
    // registered property, so without IsCustomProperty the reader would stop there and Value would
    // not be read.
    p.Load("<Renamed><x_Note>m</x_Note><Legacy>old</Legacy><x_Value>4</x_Value></Renamed>", back);
    EXPECT_EQ(back.Value, 4);
    EXPECT_EQ(back.Note, "m");
}

TEST(TagPersistRead, ReadOnlyPropertyIsError102) {
    Persist p;
    TLocked locked;
    const std::string text = p.Save(locked);
    EXPECT_EQ(text, "<Locked><Fixed>fixed</Fixed></Locked>\r\n");
    // The text just written by the same object is refused, because there is no setter to receive
    // the value.
    auto error = TagErrorOf([&] { p.Load(text, locked); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Code(), 102);
    EXPECT_EQ(error->Message(),
              "Cannot read read-only property \"Fixed\"/ error on read property \"Fixed\" /");
}

TEST(TagPersistRead, PropertyFailuresCarryEveryPropertyNameInnermostFirst) {
    struct Case {
        std::string input;
        bool withInner;
        int code;
        std::string message;
    };
    // A level appends its property name as the error travels outward while the code stays the
    // same. A bad Value inside Inner first gains "Value" and then "Inner", which is why two
    // slashes meet in the message. Code 100 marks an Inner element without an object to fill; the
    // other cases carry 102.
    const Case cases[] = {
        {"<Record><Count>12x</Count></Record>", false, 102,
         "'12x' is not a valid integer value/ error on read property \"Count\" /"},
        {"<Record><Shade>grey</Shade></Record>", false, 102,
         "Invalid enum value of property \"Shade\": \"grey\"/ error on read property \"Shade\" /"},
        {"<Record><Inner><Value>x</Value></Inner></Record>", true, 102,
         "Invalid value of property \"Value\": \"x\"/ error on read property \"Value\" "
         "// error on read property \"Inner\" /"},
        {"<Record><Parts><Item><Qty>1.5</Qty></Item></Parts></Record>", false, 102,
         "'1.5' is not a valid integer value/ error on read property \"Qty\" "
         "// error on read property \"Parts\" /"},
        {"<Record><Inner><Value>1</Value></Inner></Record>", false, 100,
         "Unknown element name: \"Inner\"/ error on read property \"Inner\" /"},
        {"<Record><Title>&#xZZ;</Title></Record>", false, 102,
         "'ZZ' is not a valid integer value/ error on read property \"Title\" /"},
    };
    Persist p;
    for (const auto& c : cases) {
        // Each case gets a new record, so values read before an earlier failure cannot affect it.
        TRecord r;
        // With the leaf in place, reading gets as far as the bad Value. Without it, the Inner
        // element itself is the error.
        if (c.withInner) r.inner = std::make_unique<TLeaf>(&r);
        auto error = TagErrorOf([&] { p.Load(c.input, r); });
        // Has to be an assertion that ends the test, because the next lines dereference the
        // result.
        ASSERT_TRUE(error) << c.input;
        EXPECT_EQ(error->Code(), c.code) << c.input;
        EXPECT_EQ(error->Message(), c.message);
    }
}

TEST(TagPersistRead, EngineErrorsInsidePropertiesKeepCode1AndGainTheName) {
    struct Case {
        std::string input;
        std::string engineMessage;
        std::string suffix;
    };
    // The engine's own code stands inside the message, while the error's Code is 1. A wrong start
    // tag gives 32, a missing end tag 33, a wrong end tag 34 and a bad entity 35. The self-closing
    // SLI counts as a missing end tag.
    const Case cases[] = {
        {"<Record><Count>1</Shade></Record>",
         "code = 34, message = End tag with a specified ( \"Count\" ) name not found. "
         "Current tag: \"Shade\"",
         "/ error on read property \"Count\" /"},
        {"<Record><Lines><X>1</X></Lines></Record>",
         "code = 32, message = Start tag with a specified ( \"SLI\" ) name not found. "
         "Current tag: \"X\"",
         "/ error on read property \"Lines\" /"},
        {"<Record><Parts><Part></Part></Parts></Record>",
         "code = 32, message = Start tag with a specified ( \"Item\" ) name not found. "
         "Current tag: \"Part\"",
         "/ error on read property \"Parts\" /"},
        {"<Record><Lines><SLI/></Lines></Record>", "code = 33, message = End tag not found",
         "/ error on read property \"Lines\" /"},
        {"<Record><Title>&bad;</Title></Record>", "code = 35, message = Invalid entity",
         "/ error on read property \"Title\" /"},
    };
    Persist p;
    for (const auto& c : cases) {
        TRecord r;
        auto error = TagErrorOf([&] { p.Load(c.input, r); });
        ASSERT_TRUE(error) << c.input;
        EXPECT_EQ(error->Code(), 1) << c.input;
        const std::string& m = error->Message();
        EXPECT_NE(m.find(c.engineMessage), std::string::npos) << m;
        // The line is fixed at 1 since the inputs have no line breaks; the column is left open, so
        // the test does not depend on the exact stopping position.
        EXPECT_NE(m.find("context = / Line: 1; Column: "), std::string::npos) << m;
        // The sizes are unsigned, so for a shorter message the subtraction below would wrap to a
        // huge position and substr would throw.
        ASSERT_GE(m.size(), c.suffix.size());
        EXPECT_EQ(m.substr(m.size() - c.suffix.size()), c.suffix) << m;
    }
}

TEST(TagPersistRead, ElementNamingNoPropertyAndNoChildEndsReadingWithError33) {
    Persist p;
    // Three ways to reach an element that is neither property nor child: an unknown name, a
    // property after the first child, and a property written as a self-closing tag. In each, the
    // reader has left the property part and looks for the record's end tag.
    for (const std::string input :
         {"<Record><Bogus>1</Bogus></Record>",
          "<Record><Leaf><Value>1</Value></Leaf><Count>2</Count></Record>",
          "<Record><Count/></Record>"}) {
        TRecord r;
        auto error = TagErrorOf([&] { p.Load(input, r); });
        ASSERT_TRUE(error) << input;
        EXPECT_EQ(error->Code(), 1);
        EXPECT_NE(error->Message().find("code = 33, message = End tag not found"),
                  std::string::npos)
            << error->Message();
    }
}

TEST(TagPersistRead, WrapperAsRootWritesAndReadsTheWrappedList) {
    Persist p;
    TStringList list;
    list.Add("a&b");
    list.Add("c");
    TTagStringsWrapper writer(&p.context);
    // The wrapper refers to a list that stays with the caller, so it must be set before saving or
    // loading, and the list must still exist then.
    writer.Wrapped = &list;
    const std::string text = p.Save(writer);
    EXPECT_EQ(text, "<TagStringsWrapper><SLI>a&amp;b</SLI><SLI>c</SLI></TagStringsWrapper>\r\n");

    TStringList back;
    TTagStringsWrapper reader(&p.context);
    reader.Wrapped = &back;
    p.Load(text, reader);
    // Reading sets this flag on the wrapper, and the lines go straight into the wrapped list.
    EXPECT_TRUE(reader.Loaded);
    EXPECT_EQ(back, list);

    TTagCollectionWrapper collectionWriter(&p.context);
    TPartCollection parts;
    static_cast<TPartItem&>(*parts.Add()).Caption = "x";
    collectionWriter.Wrapped = &parts;
    // The root takes its name from the wrapper's class, not from the collection. Qty was not set
    // but has no default, so its 0 is written.
    EXPECT_EQ(p.Save(collectionWriter),
              "<TagCollectionWrapper><Item><Caption>x</Caption><Qty>0</Qty></Item>"
              "</TagCollectionWrapper>\r\n");
}

// ---- Wrapper selection ----

TEST(TagPersistContext, StandardRegistrationsNewestFirst) {
    TTagPersistContext& global = GetPersistContext();
    EXPECT_EQ(&global, &GetPersistContext());
    // Holds only while the global context is the default one with nothing added to it.
    ASSERT_EQ(global.Wrappers().size(), 2u);
    EXPECT_EQ(global.Wrappers()[0].ValueType, &TCollectionClassInfo());
    EXPECT_EQ(global.Wrappers()[1].ValueType, &TStringListClassInfo());
    for (const auto& entry : global.Wrappers()) {
        EXPECT_EQ(entry.OwnerType, nullptr);
        EXPECT_EQ(entry.PropName, "");
    }
    TLeaf owner;
    TStringList list;
    TPartCollection parts;
    // The result is an index into Wrappers, where the newest entry is 0: the string list entry is
    // at 1 and the collection entry at 0, which also serves the derived TPartCollection. No match
    // or no value gives -1.
    EXPECT_EQ(global.FindWrapper(&owner, "Any", &list), 1);
    EXPECT_EQ(global.FindWrapper(&owner, "Any", &parts), 0);
    EXPECT_EQ(global.FindWrapper(&owner, "Any", &owner), -1);
    EXPECT_EQ(global.FindWrapper(&owner, "Any", nullptr), -1);
}

TEST(TagPersistContext, ReplacingTheContextAndMakingTheDefaultAgain) {
    auto mine = std::make_unique<TTagPersistContext>();
    // Kept just for comparing addresses, because ownership moves to the global holder on the next
    // line.
    TTagPersistContext* raw = mine.get();
    SetPersistContext(std::move(mine));
    EXPECT_EQ(&GetPersistContext(), raw);
    EXPECT_TRUE(GetPersistContext().Wrappers().empty());
    // Passing null makes the next access build the default context again. Leaving the empty one in
    // place would break later tests that expect the two standard wrappers.
    SetPersistContext(nullptr);
    EXPECT_EQ(GetPersistContext().Wrappers().size(), 2u);
}

// One entry to register. A null ownerType stands for any owner and an empty propName for any
// property; the mark identifies the entry that was chosen.
struct Registration {
    const TClassInfo* valueType;
    const TClassInfo* ownerType;
    std::string propName;
    int mark;
};

// The mark of the wrapper the context makes for Value owned by Owner under PropName; 0: none.
int ChosenMark(const std::vector<Registration>& registrations, TObject* owner,
               const std::string& propName, TObject* value) {
    // Starts without the standard wrappers, so the result depends on the given entries alone. They
    // are registered in list order, which decides between equal ones.
    TTagPersistContext context;
    for (const auto& r : registrations)
        context.RegisterWrapper(*r.valueType, r.ownerType, r.propName, Marked(r.mark));
    auto wrapper = context.CreateWrapper(owner, propName, value);
    if (!wrapper) return 0;
    EXPECT_EQ(wrapper->Context, &context);
    auto* marked = dynamic_cast<TMarkedWrapper*>(wrapper.get());
    // A wrapper of another class gives -1, which no case expects, so it cannot be mistaken for a
    // mark or for "none".
    return marked ? marked->Mark : -1;
}

TEST(TagPersistContext, WrapperSelectionPrefersTheClosestEntry) {
    const TClassInfo& strings = TStringListClassInfo();
    const TClassInfo& collection = TCollectionClassInfo();
    const TClassInfo& record = TRecord::StaticClassInfo();
    const TClassInfo& recordEx = TRecordEx::StaticClassInfo();
    const TClassInfo& persistent = TTagPersistent::StaticClassInfo();
    const TClassInfo& tagged = TTaggedStrings::StaticClassInfo();
    // The general entries with marks 1 and 2 act as the fallback; the entries that compete with
    // them or with each other carry 3 and 4.
    const Registration stringsAll{&strings, nullptr, "", 1};
    const Registration collectionAll{&collection, nullptr, "", 2};

    TLeaf leaf;
    TRecord rec;
    TRecordEx recEx;
    TStringList list;
    TTaggedStrings taggedList;
    TCollection plainParts([] { return std::make_unique<TPartItem>(); });
    TPartCollection parts;

    struct Case {
        const char* what;
        std::vector<Registration> registrations;
        TObject* owner;
        std::string propName;
        TObject* value;
        int mark;
    };
    // An entry must fit the value's class, the owner's class and the property name, where a base
    // class also fits. Among those that fit, a named entry beats an unnamed one, an exact value
    // class beats its base, and a nearer owner class beats a farther one. For a TRecordEx owner,
    // the TRecord entry (4) beats the TTagPersistent entry (3) in either order. Full ties go to
    // the earliest registration, so mark 1 wins over 3.
    const Case cases[] = {
        {"string list", {stringsAll, collectionAll}, &leaf, "Lines", &list, 1},
        {"derived string list", {stringsAll, collectionAll}, &leaf, "X", &taggedList, 1},
        {"collection", {stringsAll, collectionAll}, &leaf, "Parts", &plainParts, 2},
        {"derived collection", {stringsAll, collectionAll}, &leaf, "Parts", &parts, 2},
        {"no entry for the class", {stringsAll, collectionAll}, &leaf, "Inner", &leaf, 0},
        {"no value", {stringsAll, collectionAll}, &leaf, "Inner", nullptr, 0},
        {"owner class entry, exact owner",
         {stringsAll, collectionAll, {&strings, &record, "", 3}}, &rec, "Lines", &list, 3},
        {"owner class entry, derived owner",
         {stringsAll, collectionAll, {&strings, &record, "", 3}}, &recEx, "Lines", &list, 3},
        {"owner class entry, other owner",
         {stringsAll, collectionAll, {&strings, &record, "", 3}}, &leaf, "Lines", &list, 1},
        {"owner class entry, no owner",
         {stringsAll, collectionAll, {&strings, &record, "", 3}}, nullptr, "Lines", &list, 1},
        {"named entry, that name", {stringsAll, {&strings, nullptr, "Lines", 3}}, &leaf, "Lines",
         &list, 3},
        {"named entry, other name", {stringsAll, {&strings, nullptr, "Lines", 3}}, &leaf, "Other",
         &list, 1},
        {"named entry registered first", {{&strings, nullptr, "Lines", 3}, stringsAll}, &leaf,
         "Lines", &list, 3},
        {"exact value class, registered last", {stringsAll, {&tagged, nullptr, "", 3}}, &leaf, "L",
         &taggedList, 3},
        {"exact value class, registered first", {{&tagged, nullptr, "", 3}, stringsAll}, &leaf, "L",
         &taggedList, 3},
        {"exact value class entry, base value", {stringsAll, {&tagged, nullptr, "", 3}}, &leaf, "L",
         &list, 1},
        {"closer owner class, registered last",
         {{&strings, &persistent, "", 3}, {&strings, &record, "", 4}}, &recEx, "L", &list, 4},
        {"closer owner class, registered first",
         {{&strings, &record, "", 4}, {&strings, &persistent, "", 3}}, &recEx, "L", &list, 4},
        {"exact owner beats base owner",
         {{&strings, &recordEx, "", 4}, {&strings, &record, "", 3}}, &recEx, "L", &list, 4},
        {"equal entries: earliest registration", {stringsAll, {&strings, nullptr, "", 3}}, &leaf,
         "L", &list, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChosenMark(c.registrations, c.owner, c.propName, c.value), c.mark) << c.what;
}

TEST(TagPersistContext, ThirdWrapperForAnOwnerClassIsUsedForThatOwnerOnly) {
    Persist p;
    // Added after the standard entries and limited to TRecord owners. The record below is a
    // TRecordEx, so this also covers a derived owner.
    p.context.RegisterWrapper(TStringListClassInfo(), &TRecord::StaticClassInfo(), "",
                              WrapperClassOf<TLineWrapper>());
    TRecordEx rec;
    rec.lines->Add("a");
    const std::string recordText = p.Save(rec);
    EXPECT_NE(recordText.find("<Lines><Line>a</Line></Lines>"), std::string::npos) << recordText;
    TNotes notes;
    notes.lines->Add("a");
    // The same kind of list under another owner still gets the standard wrapper and its SLI
    // elements.
    EXPECT_EQ(p.Save(notes), "<Notes><Lines><SLI>a</SLI></Lines></Notes>\r\n");

    TRecordEx back;
    p.Load("<RecordEx><Lines><Line>x</Line><Line>y</Line></Lines></RecordEx>", back);
    ASSERT_EQ(back.lines->Count(), 2);
    EXPECT_EQ(back.lines->Strings(1), "y");
    // Loading selects its wrapper by the same rule as saving, so for this owner the standard
    // element name is an error.
    EXPECT_THROW(p.Load("<RecordEx><Lines><SLI>x</SLI></Lines></RecordEx>", back), ETagError);
}

// ---- Helpers of the persistent base ----

TEST(TagPersistent, IsLinkPropertyLooksAtTheFirstFourCharacters) {
    TBare obj;
    EXPECT_TRUE(obj.IsLinkProperty(obj, "LinkX"));
    // The four characters alone are enough; the check is case-sensitive, and a shorter name or
    // "Link" later in the name does not count.
    EXPECT_TRUE(obj.IsLinkProperty(obj, "Link"));
    EXPECT_FALSE(obj.IsLinkProperty(obj, "link"));
    EXPECT_FALSE(obj.IsLinkProperty(obj, "Lin"));
    EXPECT_FALSE(obj.IsLinkProperty(obj, "XLink"));
}

TEST(TagPersistent, GetRootObjectFollowsOwners) {
    TRecord root;
    TLeaf child(&root);
    TLeaf grandChild(&child);
    // An object without an owner is its own root. From the grandchild the search takes two steps,
    // through child to root, and does not stop at the first owner.
    EXPECT_EQ(root.GetRootObject(), &root);
    EXPECT_EQ(child.GetRootObject(), &root);
    EXPECT_EQ(grandChild.GetRootObject(), &root);
}

}  // namespace
