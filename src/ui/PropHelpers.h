#pragma once
// Metadata entries for properties that live in a widget and are read and written through
// accessor functions rather than fields.

#include <cstdint>

#include "TagClassBuilder.h"

// Type may map identifiers to values (colours, cursors).
template <class C>
void IntegerProperty(TClassBuilder<C>& c, const char* name, int32_t (C::*get)() const,
                     void (C::*set)(int32_t), const TTypeData& type = IntegerTypeInfo()) {
    TPropInfo prop;
    prop.Name = name;
    prop.Kind = TTypeKind::tkInteger;
    prop.Type = &type;
    prop.Get = [get](TObject& o) { return TPropValue((static_cast<C&>(o).*get)()); };
    prop.Set = [set](TObject& o, const TPropValue& v) {
        (static_cast<C&>(o).*set)(std::get<int32_t>(v));
    };
    c.Property(std::move(prop));
}

template <class C>
void BooleanProperty(TClassBuilder<C>& c, const char* name, bool (C::*get)() const,
                     void (C::*set)(bool)) {
    TPropInfo prop;
    prop.Name = name;
    prop.Kind = TTypeKind::tkEnumeration;
    prop.Type = &BooleanTypeInfo();
    prop.Get = [get](TObject& o) {
        return TPropValue(static_cast<int32_t>((static_cast<C&>(o).*get)()));
    };
    prop.Set = [set](TObject& o, const TPropValue& v) {
        (static_cast<C&>(o).*set)(std::get<int32_t>(v) != 0);
    };
    c.Property(std::move(prop));
}

// An enumeration of type E read and written through accessors, with its default value.
template <class C, class E>
void EnumProperty(TClassBuilder<C>& c, const char* name, E (C::*get)() const, void (C::*set)(E),
                  const TTypeData& type, E def) {
    TPropInfo prop;
    prop.Name = name;
    prop.Kind = TTypeKind::tkEnumeration;
    prop.Type = &type;
    prop.Get = [get](TObject& o) {
        return TPropValue(static_cast<int32_t>((static_cast<C&>(o).*get)()));
    };
    prop.Set = [set](TObject& o, const TPropValue& v) {
        (static_cast<C&>(o).*set)(static_cast<E>(std::get<int32_t>(v)));
    };
    prop.Default = static_cast<int32_t>(def);
    c.Property(std::move(prop));
}
