/*
 * Builds the table of properties through which an object can be read and written by name. Calls
 * such as String or Integer add one TPropInfo, whose Get and Set functions cast the TObject to C
 * and carry the value in a TPropValue. DefineClass creates the TClassInfo, has the class describe
 * itself through a builder, and registers the result. The macros wrap this in a static local, so
 * it runs once per class. Modifiers such as Default or ReadOnly change the property added last and
 * so must follow it directly.
 */
#pragma once
// The compact form in which a class declares its metadata once, in its own source file:
//
//   ORB_DEFINE_CLASS(TEnvirInfo, &TStoredObject::StaticClassInfo()) {
//       c.String("DomainName", &TEnvirInfo::DomainName);
//       c.Object("Items", &TEnvirInfo::Items, TStringListClassInfo(), &TEnvirInfo::SetItems);
//   }
//
// The class declares `ORB_CLASS_INFO()` in its body.

#include <typeinfo>

#include "StringList.h"
#include "TagPropInfo.h"

// Type descriptions shared by every class.
const TTypeData& BooleanTypeInfo();
const TTypeData& StringTypeInfo();
const TTypeData& IntegerTypeInfo();

// Fills a TClassInfo that it does not own and is needed only while the class describes itself. The
// methods return the builder so that calls can be chained.
template <class C>
class TClassBuilder {
public:
    explicit TClassBuilder(TClassInfo& info) : info_(info) {}

    // Binds the property straight to a member. The setter expects a value that holds a string;
    // std::get throws for another type.
    TClassBuilder& String(const char* name, std::string C::*field) {
        return Add(name, TTypeKind::tkLString, &StringTypeInfo(),
                   [field](TObject& o) { return TPropValue(Self(o).*field); },
                   [field](TObject& o, const TPropValue& v) {
                       Self(o).*field = std::get<std::string>(v);
                   });
    }
    // A string property read through Get and written through Set (none: read-only).
    TClassBuilder& String(const char* name, std::string (C::*get)() const,
                          void (C::*set)(const std::string&)) {
        Setter setter;
        // The pointer is tested before it is wrapped, since a lambda around a null pointer would
        // still make a non-empty Setter and the property would no longer count as read-only.
        if (set)
            setter = [set](TObject& o, const TPropValue& v) {
                (Self(o).*set)(std::get<std::string>(v));
            };
        return Add(name, TTypeKind::tkLString, &StringTypeInfo(),
                   [get](TObject& o) { return TPropValue((Self(o).*get)()); }, std::move(setter));
    }
    // A string property read through a getter that answers a reference.
    TClassBuilder& String(const char* name, const std::string& (C::*get)() const,
                          void (C::*set)(const std::string&)) {
        // The return type is part of a member pointer's type, so getters answering a reference
        // need this overload. A null set again leaves the property without a setter.
        Setter setter;
        if (set)
            setter = [set](TObject& o, const TPropValue& v) {
                (Self(o).*set)(std::get<std::string>(v));
            };
        return Add(name, TTypeKind::tkLString, &StringTypeInfo(),
                   [get](TObject& o) { return TPropValue((Self(o).*get)()); }, std::move(setter));
    }
    // The property must be added before Default is called, because Default writes to last_. A type
    // may be given for integers that have a description of their own.
    TClassBuilder& Integer(const char* name, int32_t C::*field, int32_t def = kNoDefault,
                           const TTypeData* type = nullptr) {
        Add(name, TTypeKind::tkInteger, type ? type : &IntegerTypeInfo(),
            [field](TObject& o) { return TPropValue(Self(o).*field); },
            [field](TObject& o, const TPropValue& v) { Self(o).*field = std::get<int32_t>(v); });
        return Default(def);
    }
    // Shares the integer type description; the kind tells the two widths apart. It takes no
    // default, as defaults are held in 32 bits.
    TClassBuilder& Int64(const char* name, int64_t C::*field) {
        return Add(name, TTypeKind::tkInt64, &IntegerTypeInfo(),
                   [field](TObject& o) { return TPropValue(Self(o).*field); },
                   [field](TObject& o, const TPropValue& v) {
                       Self(o).*field = std::get<int64_t>(v);
                   });
    }
    TClassBuilder& Char(const char* name, char C::*field, int32_t def = kNoDefault) {
        Add(name, TTypeKind::tkChar, nullptr,
            [field](TObject& o) {
                // Going through unsigned char keeps the ordinal within 0 to 255: the byte 0xE9 is
                // read as 233, where a signed char would give -23.
                return TPropValue(static_cast<int32_t>(static_cast<unsigned char>(Self(o).*field)));
            },
            [field](TObject& o, const TPropValue& v) {
                Self(o).*field = static_cast<char>(std::get<int32_t>(v));
            });
        return Default(def);
    }
    TClassBuilder& Boolean(const char* name, bool C::*field, int32_t def = kNoDefault) {
        // A boolean travels as an enumeration with ordinals 0 and 1; on writing, any value other
        // than 0 counts as true.
        Add(name, TTypeKind::tkEnumeration, &BooleanTypeInfo(),
            [field](TObject& o) { return TPropValue(static_cast<int32_t>(Self(o).*field)); },
            [field](TObject& o, const TPropValue& v) { Self(o).*field = std::get<int32_t>(v) != 0; });
        return Default(def);
    }
    template <class E>
    TClassBuilder& Enum(const char* name, E C::*field, const TTypeData& type,
                        int32_t def = kNoDefault) {
        Add(name, TTypeKind::tkEnumeration, &type,
            [field](TObject& o) { return TPropValue(static_cast<int32_t>(Self(o).*field)); },
            [field](TObject& o, const TPropValue& v) {
                // There is no range check here, so the ordinal must already be one that E defines.
                Self(o).*field = static_cast<E>(std::get<int32_t>(v));
            });
        return Default(def);
    }
    // A set held as a bit mask, bit i for the element of ordinal i.
    TClassBuilder& Set(const char* name, uint32_t C::*field, const TTypeData& type,
                       int32_t def = kNoDefault) {
        // The mask passes through int32_t and back with its 32 bits unchanged. A mask of 5 holds
        // the elements 0 and 2, and def is a mask of the same form.
        Add(name, TTypeKind::tkSet, &type,
            [field](TObject& o) { return TPropValue(static_cast<int32_t>(Self(o).*field)); },
            [field](TObject& o, const TPropValue& v) {
                Self(o).*field = static_cast<uint32_t>(std::get<int32_t>(v));
            });
        return Default(def);
    }
    // No default can be given, and without a type the property's Type stays null.
    TClassBuilder& Float(const char* name, double C::*field, const TTypeData* type = nullptr) {
        return Add(name, TTypeKind::tkFloat, type,
                   [field](TObject& o) { return TPropValue(Self(o).*field); },
                   [field](TObject& o, const TPropValue& v) {
                       Self(o).*field = std::get<double>(v);
                   });
    }
    // An object-valued property read through Get; Set (optional) receives the object to copy.
    template <class T>
    TClassBuilder& Object(const char* name, T* (C::*get)() const, const TClassInfo& type,
                          void (C::*set)(T*) = nullptr) {
        auto& data = ClassTypeData(type);
        // An object of another class, or none, reaches the class's set method as null because of
        // the dynamic_cast, so that method must accept null.
        Setter setter;
        if (set)
            setter = [set](TObject& o, const TPropValue& v) {
                (Self(o).*set)(dynamic_cast<T*>(std::get<TObject*>(v)));
            };
        return Add(name, TTypeKind::tkClass, &data,
                   [get](TObject& o) {
                       // The value holds a TObject pointer, the same type the setter takes out
                       // again, hence the cast up from T.
                       return TPropValue(static_cast<TObject*>((Self(o).*get)()));
                   },
                   std::move(setter));
    }
    // A list of texts: Get answers the list, Set (optional) copies the lines of another list.
    TClassBuilder& Strings(const char* name, const TStringList& (C::*get)() const,
                           void (C::*set)(const TStringList&)) {
        Setter setter;
        if (set)
            setter = [set](TObject& o, const TPropValue& v) {
                // Unlike Object, a value that is no string list is ignored and the present lines
                // stay.
                if (auto* list = dynamic_cast<TStringList*>(std::get<TObject*>(v)))
                    (Self(o).*set)(*list);
            };
        return Add(name, TTypeKind::tkClass, &ClassTypeData(TStringListClassInfo()),
                   [get](TObject& o) {
                       // The value points at the object's own list, not at a copy, and the cast
                       // drops const, so changes made through it reach the object without passing
                       // through set.
                       return TPropValue(
                           static_cast<TObject*>(const_cast<TStringList*>(&(Self(o).*get)())));
                   },
                   std::move(setter));
    }
    // An event: a method reference of type F (a std::function) held in Field. Handlers are bound
    // through SetMethod; writing any value through Set clears the event.
    template <class F>
    TClassBuilder& Event(const char* name, F C::*field) {
        Add(name, TTypeKind::tkMethod, nullptr,
            [field](TObject& o) {
                // Reading an event tells only whether a handler is bound, 1 or 0; the handler
                // itself cannot be fetched this way.
                return TPropValue(static_cast<int32_t>(static_cast<bool>(Self(o).*field)));
            },
            [field](TObject& o, const TPropValue&) { Self(o).*field = nullptr; });
        last_->SetMethod = [field](TObject& o, const std::any& handler) {
            // The std::any must hold exactly F. A bare lambda does not match even if F could be
            // made from it, so it must be wrapped in F first; otherwise the answer is false and
            // the event keeps its handler.
            const F* method = std::any_cast<F>(&handler);
            if (!method) return false;
            Self(o).*field = *method;
            return true;
        };
        return *this;
    }
    // Any other property, described in full.
    TClassBuilder& Property(TPropInfo prop) {
        // The address is replaced with each property added, so a modifier works on the newest
        // entry only. Before the first property last_ is null and no modifier may be called.
        last_ = &info_.AddProperty(std::move(prop));
        return *this;
    }

    // Modifiers of the property added last.
    TClassBuilder& NotStored() {
        last_->Stored = TStoredMode::Never;
        return *this;
    }
    TClassBuilder& StoredIf(bool (C::*pred)() const) {
        last_->Stored = TStoredMode::Predicate;
        // The predicate is kept, not its answer: it is asked again for the object at hand each
        // time StoredIf is called.
        last_->StoredIf = [pred](TObject& o) { return (Self(o).*pred)(); };
        return *this;
    }
    TClassBuilder& ReadOnly() {
        // An empty Set marks a read-only property, as with a missing set method above. The
        // SetMethod of an event is left in place.
        last_->Set = nullptr;
        return *this;
    }
    TClassBuilder& Default(int32_t def) {
        last_->Default = def;
        return *this;
    }

private:
    using Getter = std::function<TPropValue(TObject&)>;
    using Setter = std::function<void(TObject&, const TPropValue&)>;

    // The cast is unchecked, so a property's functions may be called only with an object of class
    // C or of one derived from it.
    static C& Self(TObject& o) { return static_cast<C&>(o); }

    TClassBuilder& Add(const char* name, TTypeKind kind, const TTypeData* type, Getter get,
                       Setter set) {
        TPropInfo prop;
        prop.Name = name;
        prop.Kind = kind;
        prop.Type = type;
        prop.Get = std::move(get);
        prop.Set = std::move(set);
        return Property(std::move(prop));
    }
    static const TTypeData& ClassTypeData(const TClassInfo& type);

    TClassInfo& info_;
    TPropInfo* last_ = nullptr;
};

// The type description of a class-typed property of class Type.
const TTypeData& ClassPropertyType(const TClassInfo& type);

// Defined after ClassPropertyType is declared, since the call does not depend on C and the name
// must be known at this point.
template <class C>
const TTypeData& TClassBuilder<C>::ClassTypeData(const TClassInfo& type) {
    return ClassPropertyType(type);
}

template <class C>
const TClassInfo& DefineClass(const char* name, const TClassInfo* parent,
                              void (*describe)(TClassBuilder<C>&)) {
    // The description is complete before it is registered, so nobody can look up a half-filled
    // class, and an exception in describe leaves nothing registered. Ownership then passes to the
    // registry, whose reference is returned.
    auto info = std::make_unique<TClassInfo>(name, std::type_index(typeid(C)), parent);
    TClassBuilder<C> builder(*info);
    describe(builder);
    return RegisterClassInfo(std::move(info));
}

// Leaves the access at public, so members that follow it in the class body are public until the
// next access specifier.
#define ORB_CLASS_INFO() \
public:                  \
    static const TClassInfo& StaticClassInfo()

// The braces after the macro become the body of the Describe function. ParentInfo is evaluated
// before DefineClass runs, so a parent given through its StaticClassInfo is registered before the
// child, in whatever order the source files are initialised. The kRegistered constant calls
// StaticClassInfo during static initialisation, which registers the class even if no other code
// mentions it.
#define ORB_DEFINE_CLASS(Class, ParentInfo)                                                   \
    static void Describe##Class(TClassBuilder<Class>& c);                                     \
    const TClassInfo& Class::StaticClassInfo() {                                              \
        static const TClassInfo& info = DefineClass<Class>(#Class, ParentInfo, &Describe##Class); \
        return info;                                                                          \
    }                                                                                         \
    [[maybe_unused]] static const bool kRegistered##Class = (Class::StaticClassInfo(), true); \
    static void Describe##Class([[maybe_unused]] TClassBuilder<Class>& c)
