#include "TagPersist.h"

#include <optional>

#include "Collection.h"
#include "StringList.h"

namespace {

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// The class the component layer registers for its components, whose "Name" property is the
// component's name.
constexpr const char* kComponentClassName = "TComponent";

// The name of Obj when it is a component; none otherwise.
std::optional<std::string> ComponentName(TObject& obj) {
    // The class is looked up by its registered name, so nothing here depends on the component type
    // itself. While no such class is registered, every object counts as having no component name.
    const TClassInfo* component = FindClassInfo(kComponentClassName);
    if (!component || !ObjectInheritsFrom(obj, *component)) return std::nullopt;
    const TPropInfoList& props = GetPropList(obj);
    const int index = props.IndexOfName("Name");
    if (index < 0) return std::nullopt;
    std::string name;
    PropertyToText(obj, props[index], name);
    return name;
}

// The static lives inside a function, so it exists from the first call on, even during static
// initialization elsewhere. The reference lets SetPersistContext replace the pointer in place.
std::unique_ptr<TTagPersistContext>& PersistContextSlot() {
    static std::unique_ptr<TTagPersistContext> slot;
    return slot;
}

// Runs Action; failures gain the property's name, other exceptions become code 102.
template <class Action>
void GuardProperty(const TPropInfo& prop, const char* direction, Action action) {
    auto suffix = [&] {
        return std::string("/ error on ") + direction + " property " + Quoted(prop.Name) + " /";
    };
    try {
        action();
    } catch (ETagError& e) {
        // The same exception travels on with its code, and each enclosing property adds its own
        // suffix, innermost first. A failure "bad" in Inner, held by Outer, ends as: bad/ error on
        // read property "Inner" // error on read property "Outer" /. An exception converted below
        // is already an ETagError at the next level, so it gains only text there.
        e.SetMessage(e.Message() + suffix());
        throw;
    } catch (const Exception& e) {
        throw ETagError(e.Message() + suffix(), tagerr::kPropertyFailure);
    } catch (const std::exception& e) {
        throw ETagError(e.what() + suffix(), tagerr::kPropertyFailure);
    }
}

// A wrapper at work for one object: given the engine in use, released when the work is done,
// also when it fails.
class TWrapperUse {
public:
    // Replaces the engine that the context gave the wrapper at creation with the one doing the
    // current work.
    TWrapperUse(TTagWrapper& wrapper, TTagEngine* engine) : wrapper_(wrapper) {
        wrapper_.SetEngine(engine);
    }
    // The users declare this object after the unique_ptr that owns the wrapper, so Release runs
    // before the wrapper is destroyed.
    ~TWrapperUse() { wrapper_.Release(); }
    // A copy would call Release a second time for the same work.
    TWrapperUse(const TWrapperUse&) = delete;
    TWrapperUse& operator=(const TWrapperUse&) = delete;

private:
    TTagWrapper& wrapper_;
};

}  // namespace

// Publishing Name puts it in the property list, so it is written and read like any other simple
// property.
ORB_DEFINE_CLASS(TTagPersistent, &TTagObject::StaticClassInfo()) {
    c.String("Name", &TTagPersistent::Name);
}
ORB_DEFINE_CLASS(TTagWrapper, &TTagPersistent::StaticClassInfo()) {}
ORB_DEFINE_CLASS(TTagStringsWrapper, &TTagWrapper::StaticClassInfo()) {}
ORB_DEFINE_CLASS(TTagCollectionWrapper, &TTagWrapper::StaticClassInfo()) {}

// ---- writing ----

void TTagPersistent::SetEngine(TTagEngine* engine) {
    engine_ = engine;
    // The root is a snapshot taken here; a later SetRoot on the engine is not noticed until
    // SetEngine runs again. Neither pointer is owned.
    rootObject_ = engine ? engine->Root() : nullptr;
}

void TTagPersistent::WriteTag(TTagEngine& engine, const std::string& tagName) {
    // Must come first: the property and child writers use engine_ without checking it.
    SetEngine(&engine);
    engine.WriteStartTag(tagName);
    // The order has to match ReadTag, which looks for properties first, then children, then one
    // run of text.
    WriteOwnProperties();
    WriteChildren();
    engine.WritePCData(Text);
    engine.WriteEndTag(tagName);
}

void TTagPersistent::WriteProperties(TObject& obj) {
    // Properties that IsPropertyStored turns down leave no element, so on reading they keep
    // whatever value the object already has.
    for (const TPropInfo* prop : GetPropList(obj))
        if (IsPropertyStored(obj, *prop)) WriteProperty(obj, *prop);
}

void TTagPersistent::WriteProperty(TObject& instance, const TPropInfo& prop) {
    GuardProperty(prop, "write", [&] {
        if (prop.IsObject())
            WriteObjectProperty(instance, prop.Name, std::get<TObject*>(prop.Get(instance)));
        else
            WriteSimpleProperty(instance, prop);
    });
}

void TTagPersistent::WriteSimpleProperty(TObject& instance, const TPropInfo& prop) {
    std::string text;
    PropertyToText(instance, prop, text);
    engine_->WriteElement(PropertyToElementName(prop.Name), text);
}

void TTagPersistent::WriteObjectProperty(TObject& instance, const std::string& propName,
                                         TObject* obj) {
    // A link writes an element even for a null object, while a null object held by an ordinary
    // property writes nothing.
    if (IsLinkProperty(instance, propName)) WriteLink(instance, propName, obj);
    else if (obj) WriteObject(instance, PropertyToElementName(propName), obj);
}

void TTagPersistent::WriteObject(TObject& instance, const std::string& elemName, TObject* obj) {
    if (!obj) return;
    // Tag objects are tested first, so a wrapper registered for a tag object's class is not
    // consulted on this route.
    if (auto* tagObject = dynamic_cast<TTagObject*>(obj)) {
        tagObject->WriteAs(*engine_, elemName);
        return;
    }
    if (!WriteViaWrapper(instance, elemName, obj)) WritePersistent(elemName, *obj);
}

bool TTagPersistent::WriteViaWrapper(TObject& instance, const std::string& elemName,
                                     TObject* obj) {
    std::unique_ptr<TTagWrapper> wrapper = CreateWrapper(instance, elemName, obj);
    if (!wrapper) return false;
    TWrapperUse use(*wrapper, engine_);
    // The result tells whether a wrapper took charge, not whether anything was written. An empty
    // string list thus writes no element, yet returns true, which keeps WriteObject from falling
    // back on WritePersistent.
    if (wrapper->HasData(obj)) wrapper->WriteObject(instance, elemName, obj);
    return true;
}

void TTagPersistent::WritePersistent(const std::string& elemName, TObject& obj) {
    engine_->WriteStartTag(elemName);
    WriteProperties(obj);
    engine_->WriteEndTag(elemName);
}

void TTagPersistent::WriteLink(TObject& instance, const std::string& propName, TObject* obj) {
    std::string link = obj ? GetLinkName(instance, propName, obj) : "&NULL;";
    engine_->WriteElement(PropertyToElementName(propName), link);
}

std::string TTagPersistent::GetLinkName(TObject& instance, const std::string& propName,
                                        TObject* obj) {
    // The name is returned as it stands, even when empty. Objects that are neither persistent nor
    // components cannot be linked to and raise the error below, as does a null object.
    if (auto* persistent = dynamic_cast<TTagPersistent*>(obj)) return persistent->Name;
    if (obj)
        if (auto name = ComponentName(*obj)) return *name;
    RaiseError("Cannot retrieve object link name for property " + Quoted(propName),
               tagerr::kNoLinkName);
}

void TTagPersistent::WriteChildren() {
    for (auto& child : children_) {
        engine_->NewLine();
        WriteObject(*this, GetChildElementName(*child), child.get());
    }
}

std::string TTagPersistent::GetChildElementName(TObject& child) {
    // When the document is read, this name is what CreateChild receives, so an override there has
    // to recognize it.
    if (auto* tagObject = dynamic_cast<TTagObject*>(&child)) return tagObject->GetTagName();
    return ClassNameOf(child);
}

void TTagPersistent::UnsupportedPropertyError(TObject& instance, const TPropInfo& prop) {
    RaiseError("Unknown property type for element: " + Quoted(prop.Name),
               tagerr::kUnknownPropertyType);
}

// ---- reading ----

bool TTagPersistent::ReadTag(TTagEngine& engine, const std::string& tagName) {
    // Needed before the readers below run, since they use engine_ unchecked; it is set even when
    // the start tag turns out not to match.
    SetEngine(&engine);
    if (!engine.ReadStartTag(tagName)) return false;
    ReadOwnProperties();
    ReadChildren();
    TTagLexNode& node = engine.CurrentNode();
    // Text keeps its former value when the element holds none at this point.
    if (node.Valid && node.Kind == ttText) engine.ReadPCData(Text);
    engine.ReadEndTag(tagName);
    return true;
}

void TTagPersistent::ReadProperties(TObject& obj) {
    const TPropInfoList* props;
    try {
        props = &GetPropList(obj);
    } catch (const EPropertyError&) {
        throw;
    } catch (const std::exception&) {
        RaiseError("Unknown object type, class: " + Quoted(ClassNameOf(obj)),
                   tagerr::kUnknownObjectType);
    }
    for (;;) {
        if (!engine_->NextTag()) return;
        engine_->UngetToken();
        TTagLexNode& node = engine_->CurrentNode();
        if (!node.Valid || node.Kind != ttStartTag) return;
        std::string propName = ElementToPropertyName(std::string(node.Name));
        if (IsCustomProperty(obj, propName)) {
            ReadCustomProperty(obj, propName);
            continue;
        }
        int index = props->IndexOfName(propName);
        if (index < 0) return;
        ReadProperty(obj, (*props)[index]);
    }
}

void TTagPersistent::ReadProperty(TObject& instance, const TPropInfo& prop) {
    GuardProperty(prop, "read", [&] {
        if (prop.IsObject())
            ReadObjectProperty(instance, prop.Name, std::get<TObject*>(prop.Get(instance)));
        else
            ReadSimpleProperty(instance, prop);
    });
}

void TTagPersistent::ReadSimpleProperty(TObject& instance, const TPropInfo& prop) {
    std::string name, value;
    // ReadProperties has already matched the element to this property, so the name that comes back
    // is not looked at. The property is assigned only when the element was read.
    if (engine_->ReadElement(name, value)) TextToProperty(instance, prop, value);
}

void TTagPersistent::ReadObjectProperty(TObject& instance, const std::string& propName,
                                        TObject* obj) {
    if (IsLinkProperty(instance, propName)) {
        ReadLink(instance, propName, obj);
        return;
    }
    // An object made for a property that holds none is filled and then dropped.
    std::unique_ptr<TObject> created;
    if (!obj) {
        // CreateChild gives none by default; the pointer then stays null and ReadObject raises the
        // unknown element error.
        created = CreateChild(instance, propName);
        obj = created.get();
    }
    ReadObject(instance, propName, obj);
}

bool TTagPersistent::IsLinkProperty(TObject& instance, const std::string& propName) {
    // The test is case-sensitive and looks at the first four characters only: "LinkTo" and
    // "Linkage" are links, "link" and "Lin" are not.
    return propName.compare(0, 4, "Link") == 0;
}

void TTagPersistent::ReadObject(TObject& instance, const std::string& elemName, TObject* obj) {
    // Does not return for null, so the code below can dereference the object.
    if (!obj) UnknownElementError(elemName);
    if (auto* tagObject = dynamic_cast<TTagObject*>(obj)) {
        tagObject->ReadAs(*engine_, elemName);
        return;
    }
    // Mirrors WriteObject; both sides must choose the same route, or the elements found will not
    // be those expected.
    if (!ReadViaWrapper(instance, elemName, obj)) ReadPersistent(elemName, *obj);
}

bool TTagPersistent::ReadViaWrapper(TObject& instance, const std::string& elemName, TObject* obj) {
    std::unique_ptr<TTagWrapper> wrapper = CreateWrapper(instance, elemName, obj);
    if (!wrapper) return false;
    TWrapperUse use(*wrapper, engine_);
    wrapper->ReadObject(instance, elemName, obj);
    return true;
}

void TTagPersistent::ReadPersistent(const std::string& elemName, TObject& obj) {
    // Without the start tag the object is left untouched.
    if (!engine_->ReadStartTag(elemName)) return;
    ReadProperties(obj);
    engine_->ReadEndTag(elemName);
}

void TTagPersistent::ReadLink(TObject& instance, const std::string& propName, TObject*& obj) {
    std::string name = propName, linkName;
    if (!engine_->ReadElement(name, linkName)) return;
    obj = FindLinkedObject(instance, linkName);
    // FindLinkedObject finds nothing by default, so unless it is overridden each link that is read
    // ends up as an entry here.
    if (!obj) AddFixLink(instance, propName, linkName);
}

void TTagPersistent::AddFixLink(TObject& instance, const std::string& propName,
                                const std::string& linkName) {
    // The entry goes into the list of the object doing the reading, not into the root's. Instance
    // is a plain pointer and has to outlive the entry, which stays until the next BeginRead.
    fixLinks_.push_back({propName, linkName, &instance});
}

void TTagPersistent::ReadCustomProperty(TObject& instance, const std::string& propName) {
    std::string name = propName, value;
    // The value is read and dropped. An override must also consume the element, because
    // ReadProperties peeks again afterwards and would otherwise meet the same start tag forever.
    engine_->ReadElement(name, value);
}

void TTagPersistent::ReadChildren() {
    for (;;) {
        if (!engine_->NextTag()) return;
        engine_->UngetToken();
        TTagLexNode& node = engine_->CurrentNode();
        if (!node.Valid || node.Kind != ttStartTag) return;
        std::string elemName(node.Name);
        std::unique_ptr<TObject> child = CreateChild(*this, elemName);
        if (!child) return;
        ReadObject(*this, elemName, child.get());
        children_.push_back(std::move(child));
    }
}

TObject* TTagPersistent::AddChild(std::unique_ptr<TObject> child) {
    children_.push_back(std::move(child));
    // The pointer is borrowed and stays valid while the list grows, since only the owning pointers
    // move. The child's Owner is not set here.
    return children_.back().get();
}

TTagObject* TTagPersistent::BeginRead() {
    // Children and links from an earlier read would otherwise mix with the new ones. Text and the
    // properties are not reset.
    children_.clear();
    fixLinks_.clear();
    return this;
}

void TTagPersistent::EndRead() {
    // Links are resolved before the children's EndRead runs, when the whole tree has been read. A
    // child without an Owner counts as a root too and resolves its own links. Objects held by
    // properties are not visited.
    if (IsRoot()) ResolveLinks();
    for (auto& child : children_)
        if (auto* tagObject = dynamic_cast<TTagObject*>(child.get())) tagObject->EndRead();
}

void TTagPersistent::UnknownElementError(const std::string& elemName) {
    RaiseError("Unknown element name: " + Quoted(elemName), tagerr::kUnknownElement);
}

void TTagPersistent::UnknownPropertyTypeError(const std::string& elemName) {
    RaiseError("Unknown property type for element: " + Quoted(elemName),
               tagerr::kUnknownPropertyType);
}

TObject* TTagPersistent::GetRootObject() {
    if (IsRoot()) return this;
    if (rootObject_) return rootObject_;
    // Without a root from the engine, the owners are climbed. With A owned by B and B by C, which
    // has no owner, the walk from A ends at C. An owner that is not a tag object ends the climb
    // and is itself returned.
    TObject* current = Owner;
    while (auto* tagObject = dynamic_cast<TTagObject*>(current)) {
        if (!tagObject->Owner) break;
        current = tagObject->Owner;
    }
    return current;
}

std::unique_ptr<TTagWrapper> TTagPersistent::CreateWrapper(TObject& instance,
                                                           const std::string& elemName,
                                                           TObject* obj) {
    if (!engine_) return nullptr;
    // A null context, or a library context without a wrapper registry, gives no wrapper, and the
    // callers fall back on plain properties.
    auto* context = dynamic_cast<TTagPersistContext*>(engine_->Context());
    if (!context) return nullptr;
    return context->CreateWrapper(&instance, elemName, obj);
}

// ---- wrappers ----

bool TTagWrapper::Read(TTagEngine& engine) {
    // Cleared first so that the result reflects this read alone; ReadObject has to set it, as the
    // list and collection wrappers do.
    Loaded = false;
    SetEngine(&engine);
    ReadObject(*this, "", Wrapped);
    return Loaded;
}

void TTagWrapper::Write(TTagEngine& engine) {
    SetEngine(&engine);
    // The empty element name makes the list and collection wrappers use their own tag name.
    if (HasData(Wrapped)) WriteObject(*this, "", Wrapped);
}

bool TTagStringsWrapper::HasData(TObject* obj) {
    auto* list = dynamic_cast<TStringList*>(obj);
    return list && list->Count() > 0;
}

void TTagStringsWrapper::WriteObject(TObject& instance, const std::string& elemName, TObject* obj) {
    auto* list = dynamic_cast<TStringList*>(obj);
    // Null or another class goes to the general route of the base.
    if (!list) {
        TTagWrapper::WriteObject(instance, elemName, obj);
        return;
    }
    std::string name = elemName.empty() ? GetTagName() : elemName;
    std::string item = GetItemElementName();
    TTagEngine& engine = *Engine();
    engine.WriteStartTag(name);
    for (int i = 0; i < list->Count(); ++i) engine.WriteElement(item, list->Strings(i));
    engine.WriteEndTag(name);
}

void TTagStringsWrapper::ReadObject(TObject& instance, const std::string& elemName, TObject* obj) {
    auto* list = dynamic_cast<TStringList*>(obj);
    if (!list) {
        TTagWrapper::ReadObject(instance, elemName, obj);
        return;
    }
    Loaded = false;
    std::string name = elemName.empty() ? GetTagName() : elemName;
    TTagEngine& engine = *Engine();
    if (!engine.ReadStartTag(name)) return;
    list->Clear();
    const std::string item = GetItemElementName();
    std::string itemName;
    for (;;) {
        // Each value is decoded into a string of its own, which the list then takes over.
        std::string value;
        if (engine.ReadNextElementOf(item, value)) {
            list->Add(std::move(value));
            continue;
        }
        if (!engine.NextTag()) break;
        engine.UngetToken();
        TTagLexNode& node = engine.CurrentNode();
        if (!node.Valid || node.Kind != ttStartTag) break;
        itemName = item;
        engine.ReadElement(itemName, value);
        list->Add(std::move(value));
    }
    engine.ReadEndTag(name);
    Loaded = true;
}

bool TTagCollectionWrapper::HasData(TObject* obj) {
    auto* collection = dynamic_cast<TCollection*>(obj);
    return collection && collection->Count() > 0;
}

void TTagCollectionWrapper::WriteObject(TObject& instance, const std::string& elemName,
                                        TObject* obj) {
    auto* collection = dynamic_cast<TCollection*>(obj);
    // Items come through here as well: one that is no collection leaves for the base, which tries
    // tag object, wrapper and plain properties in turn.
    if (!collection) {
        TTagWrapper::WriteObject(instance, elemName, obj);
        return;
    }
    std::string name = elemName.empty() ? GetTagName() : elemName;
    TTagEngine& engine = *Engine();
    engine.WriteStartTag(name);
    // An item that is itself a collection recurses and is written nested, even when empty, because
    // HasData is not asked on this path.
    for (int i = 0; i < collection->Count(); ++i)
        WriteObject(*collection, GetItemElementName(), collection->Items(i));
    engine.WriteEndTag(name);
}

void TTagCollectionWrapper::ReadObject(TObject& instance, const std::string& elemName,
                                       TObject* obj) {
    auto* collection = dynamic_cast<TCollection*>(obj);
    if (!collection) {
        TTagWrapper::ReadObject(instance, elemName, obj);
        return;
    }
    Loaded = false;
    std::string name = elemName.empty() ? GetTagName() : elemName;
    TTagEngine& engine = *Engine();
    if (!engine.ReadStartTag(name)) return;
    // Existing items go only after the start tag was read; the document replaces the content and
    // does not merge with it.
    collection->Clear();
    while (engine.NextTag()) {
        engine.UngetToken();
        TTagLexNode& node = engine.CurrentNode();
        if (!node.Valid || node.Kind != ttStartTag) break;
        // The item belongs to the collection before it is read, so a failure midway leaves it
        // there partly filled.
        ReadObject(*collection, GetItemElementName(), collection->Add());
    }
    engine.ReadEndTag(name);
    Loaded = true;
}

// ---- context ----

int TTagPersistContext::FindWrapper(TObject* owner, const std::string& propName, TObject* value) {
    if (!value) return -1;
    const TClassInfo* valueClass = GetClassInfo(*value);
    const TClassInfo* ownerClass = owner ? GetClassInfo(*owner) : nullptr;
    int chosen = -1;
    int bestClass = 0, bestOwner = 0, bestName = 0;
    for (int i = 0; i < static_cast<int>(wrappers_.size()); ++i) {
        const TTagWrapperEntry& entry = wrappers_[i];
        const TTagWrapperEntry* best = chosen >= 0 ? &wrappers_[chosen] : nullptr;
        // An exact class scores 2, an ancestor 1, no match 0. An ancestor counts only if nothing
        // is chosen yet or it derives from the chosen entry's class. For a value of class D,
        // derived from C, derived from B, with equal owner and name scores, the entry for C beats
        // the one for B in either order.
        int classScore = 0;
        if (entry.ValueType && valueClass) {
            if (valueClass == entry.ValueType) classScore = 2;
            else if (valueClass->InheritsFrom(entry.ValueType) &&
                     (!best || entry.ValueType->InheritsFrom(best->ValueType)))
                classScore = 1;
        }
        if (classScore == 0) continue;
        // An exact owner class scores 3, an ancestor 2, an entry without owner class 1. As with
        // values, a second ancestor must derive from the one already chosen.
        int ownerScore = 0;
        if (!entry.OwnerType) ownerScore = 1;
        else if (ownerClass == entry.OwnerType) ownerScore = 3;
        else if (ownerClass && ownerClass->InheritsFrom(entry.OwnerType) &&
                 (bestOwner < 2 || (bestOwner == 2 && best && best->OwnerType &&
                                    entry.OwnerType->InheritsFrom(best->OwnerType))))
            ownerScore = 2;
        if (ownerScore == 0) continue;
        int nameScore = 0;
        // A name of nothing but blanks matches every property with 1; an equal name scores 2, a
        // different one rules the entry out.
        bool blank = entry.PropName.find_first_not_of(" \t\r\n") == std::string::npos;
        if (blank) nameScore = 1;
        else if (entry.PropName == propName) nameScore = 2;
        if (nameScore == 0) continue;
        // A candidate must be at least as good in all three scores; they are not added up. After
        // (class 1, owner 3, name 1), an entry with (2, 1, 1) is refused because 1 < 3. On a full
        // tie the later index wins, which is the earlier registration.
        if (classScore >= bestClass && ownerScore >= bestOwner && nameScore >= bestName) {
            chosen = i;
            bestClass = classScore;
            bestOwner = ownerScore;
            bestName = nameScore;
        }
    }
    return chosen;
}

void TTagPersistContext::RegisterWrapper(const TClassInfo& valueType, const TClassInfo* ownerType,
                                         const std::string& propName,
                                         TTagWrapperClass wrapperClass) {
    // Inserting at the front shifts the other entries, so an index from FindWrapper holds only
    // until the next registration. An empty function is accepted here but throws
    // std::bad_function_call when CreateWrapper calls it.
    wrappers_.insert(wrappers_.begin(),
                     TTagWrapperEntry{ownerType, &valueType, propName, std::move(wrapperClass)});
}

std::unique_ptr<TTagWrapper> TTagPersistContext::CreateWrapper(TObject* owner,
                                                               const std::string& propName,
                                                               TObject* value) {
    int index = FindWrapper(owner, propName, value);
    if (index < 0) return nullptr;
    auto wrapper = wrappers_[index].WrapperClass(*this);
    // A first engine, so that the wrapper is usable on its own; WriteViaWrapper and ReadViaWrapper
    // replace it with theirs.
    wrapper->SetEngine(&GetEngine());
    return wrapper;
}

void RegisterStandardWrappers(TTagPersistContext& ctx) {
    // No owner and a blank name score 1 each, the lowest match, so these act as fallbacks. For a
    // string list, an entry for its exact class, owner and property scores (2, 3, 2) and prevails
    // over (2, 1, 1).
    ctx.RegisterWrapper(TStringListClassInfo(), nullptr, "", WrapperClassOf<TTagStringsWrapper>());
    ctx.RegisterWrapper(TCollectionClassInfo(), nullptr, "",
                        WrapperClassOf<TTagCollectionWrapper>());
}

TTagPersistContext& GetPersistContext() {
    auto& slot = PersistContextSlot();
    if (!slot) {
        slot = std::make_unique<TTagPersistContext>();
        // Only the default context gets these; one passed to SetPersistContext needs its own call
        // to RegisterStandardWrappers.
        RegisterStandardWrappers(*slot);
    }
    return *slot;
}

void SetPersistContext(std::unique_ptr<TTagPersistContext> ctx) {
    // The replaced context is destroyed here, so references from earlier GetPersistContext calls
    // must no longer be used.
    PersistContextSlot() = std::move(ctx);
}
