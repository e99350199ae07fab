#pragma once
// Persistent objects: published properties and child objects written as elements and read back,
// with registered wrappers for string lists and collections.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TagLib.h"
#include "TagPropInfo.h"

class TTagWrapper;
class TTagPersistContext;

// A link read from a document but not resolved.
struct TFixLinkEntry {
    std::string PropName;
    std::string LinkName;
    TObject* Instance = nullptr;
};

// Base of objects whose published properties and children the library maps to elements.
class TTagPersistent : public TTagObject {
    ORB_CLASS_INFO();
    explicit TTagPersistent(TObject* owner = nullptr) : TTagObject(owner) {}

    bool ReadTag(TTagEngine& engine, const std::string& tagName) override;
    void WriteTag(TTagEngine& engine, const std::string& tagName) override;
    TTagObject* BeginRead() override;
    void EndRead() override;

    virtual void ReadSimpleProperty(TObject& instance, const TPropInfo& prop);
    virtual void ReadObjectProperty(TObject& instance, const std::string& propName, TObject* obj);
    // True when PropName starts with "Link".
    virtual bool IsLinkProperty(TObject& instance, const std::string& propName);
    virtual void ReadObject(TObject& instance, const std::string& elemName, TObject* obj);
    virtual bool ReadViaWrapper(TObject& instance, const std::string& elemName, TObject* obj);
    virtual std::string ElementToPropertyName(const std::string& elemName) { return elemName; }
    virtual std::string PropertyToElementName(const std::string& propName) { return propName; }
    virtual TObject* FindLinkedObject(TObject& instance, const std::string& linkName) {
        return nullptr;
    }
    virtual std::unique_ptr<TTagWrapper> CreateWrapper(TObject& instance,
                                                       const std::string& elemName, TObject* obj);
    virtual void ReadProperties(TObject& obj);
    // A new object for a child element or an object-valued property; none by default.
    virtual std::unique_ptr<TObject> CreateChild(TObject& instance, const std::string& elemName) {
        return nullptr;
    }
    virtual void ResolveLinks() {}
    virtual void ReadProperty(TObject& instance, const TPropInfo& prop);
    virtual void ReadOwnProperties() { ReadProperties(*this); }
    virtual void ReadChildren();
    virtual bool IsCustomProperty(TObject& instance, const std::string& propName) { return false; }
    [[noreturn]] virtual void UnknownElementError(const std::string& elemName);
    [[noreturn]] virtual void UnknownPropertyTypeError(const std::string& elemName);
    virtual TObject* GetRootObject();
    virtual void ReadCustomProperty(TObject& instance, const std::string& propName);
    virtual void WriteChildren();
    virtual void WriteOwnProperties() { WriteProperties(*this); }
    virtual void WriteProperties(TObject& obj);
    virtual bool IsPropertyStored(TObject& obj, const TPropInfo& prop) {
        return IsStoredValue(obj, prop);
    }
    virtual std::string GetChildElementName(TObject& child);
    virtual void WriteObject(TObject& instance, const std::string& elemName, TObject* obj);
    virtual void WriteSimpleProperty(TObject& instance, const TPropInfo& prop);
    virtual void WriteObjectProperty(TObject& instance, const std::string& propName, TObject* obj);
    [[noreturn]] virtual void UnsupportedPropertyError(TObject& instance, const TPropInfo& prop);
    virtual void WritePersistent(const std::string& elemName, TObject& obj);
    virtual bool WriteViaWrapper(TObject& instance, const std::string& elemName, TObject* obj);
    virtual void WriteProperty(TObject& instance, const TPropInfo& prop);
    virtual void WriteLink(TObject& instance, const std::string& propName, TObject* obj);
    virtual std::string GetLinkName(TObject& instance, const std::string& propName, TObject* obj);

    void ReadPersistent(const std::string& elemName, TObject& obj);
    void ReadLink(TObject& instance, const std::string& propName, TObject*& obj);
    void AddFixLink(TObject& instance, const std::string& propName, const std::string& linkName);

    void SetEngine(TTagEngine* engine);
    TTagEngine* Engine() const { return engine_; }
    TTagObject* RootObject() const { return rootObject_; }

    // Child objects in insertion order; owned.
    int ChildCount() const { return static_cast<int>(children_.size()); }
    TObject* Child(int index) const { return children_.at(static_cast<std::size_t>(index)).get(); }
    TObject* AddChild(std::unique_ptr<TObject> child);
    void ClearChildren() { children_.clear(); }
    const std::vector<TFixLinkEntry>& FixLinks() const { return fixLinks_; }

    std::string Name;

private:
    std::vector<std::unique_ptr<TObject>> children_;
    std::vector<TFixLinkEntry> fixLinks_;
    TTagEngine* engine_ = nullptr;
    TTagObject* rootObject_ = nullptr;
};

// Stands for a non-Tag object (the Wrapped one) while it is written or read.
class TTagWrapper : public TTagPersistent {
    ORB_CLASS_INFO();
    explicit TTagWrapper(TTagPersistContext* context) : TTagPersistent(nullptr), Context(context) {}

    bool Read(TTagEngine& engine) override;
    void Write(TTagEngine& engine) override;
    virtual bool HasData(TObject* obj) { return true; }
    virtual void Release() {}

    TObject* Wrapped = nullptr;
    TTagPersistContext* Context;
    bool Loaded = false;
};

// Writes each line of a string list as an "SLI" element.
class TTagStringsWrapper : public TTagWrapper {
    ORB_CLASS_INFO();
    using TTagWrapper::TTagWrapper;

    void ReadObject(TObject& instance, const std::string& elemName, TObject* obj) override;
    void WriteObject(TObject& instance, const std::string& elemName, TObject* obj) override;
    bool HasData(TObject* obj) override;
    virtual std::string GetItemElementName() { return "SLI"; }
};

// Writes each item of a collection as an "Item" element with its published properties.
class TTagCollectionWrapper : public TTagWrapper {
    ORB_CLASS_INFO();
    using TTagWrapper::TTagWrapper;

    void ReadObject(TObject& instance, const std::string& elemName, TObject* obj) override;
    void WriteObject(TObject& instance, const std::string& elemName, TObject* obj) override;
    bool HasData(TObject* obj) override;
    virtual std::string GetItemElementName() { return "Item"; }
};

using TTagWrapperClass = std::function<std::unique_ptr<TTagWrapper>(TTagPersistContext&)>;

struct TTagWrapperEntry {
    // Class of the object owning the property; none matches every owner.
    const TClassInfo* OwnerType = nullptr;
    const TClassInfo* ValueType = nullptr;
    // Blank matches every property.
    std::string PropName;
    TTagWrapperClass WrapperClass;
};

// The library context with its registry of wrappers.
class TTagPersistContext : public TTagLibContext {
public:
    // Index of the best wrapper entry for Value held by Owner under PropName, or -1.
    virtual int FindWrapper(TObject* owner, const std::string& propName, TObject* value);
    virtual void RegisterWrapper(const TClassInfo& valueType, const TClassInfo* ownerType,
                                 const std::string& propName, TTagWrapperClass wrapperClass);
    virtual std::unique_ptr<TTagWrapper> CreateWrapper(TObject* owner, const std::string& propName,
                                                       TObject* value);
    // Entries, newest registration first.
    const std::vector<TTagWrapperEntry>& Wrappers() const { return wrappers_; }

private:
    std::vector<TTagWrapperEntry> wrappers_;
};

// The program's persistence context; the default one, with the string-list and collection
// wrappers registered, is made on first use.
TTagPersistContext& GetPersistContext();
// Makes Ctx current; none frees the default, which is made anew on next use.
void SetPersistContext(std::unique_ptr<TTagPersistContext> ctx);
// Registers the two standard wrappers in Ctx.
void RegisterStandardWrappers(TTagPersistContext& ctx);

// Creates a wrapper of class W.
template <class W>
TTagWrapperClass WrapperClassOf() {
    return [](TTagPersistContext& ctx) { return std::make_unique<W>(&ctx); };
}
