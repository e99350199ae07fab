#pragma once
// The component-class registry: a factory for each component class that a stored definition
// may name, registered together with the class's record in the metadata table.
//
//   ORB_DEFINE_COMPONENT(TXlDictionary, &TComponent::StaticClassInfo()) {
//       c.Boolean("Enabled", &TXlDictionary::Enabled, 1);
//   }
//
// The class declares `ORB_CLASS_INFO()` in its body and a constructor taking its owner.

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "Component.h"

// Creates a component of one class, owned by Owner.
using TComponentFactory = TComponent& (*)(TComponent& owner);

// Registers Factory for the class described by Info; answers Info.
const TClassInfo& RegisterComponentClass(const TClassInfo& info, TComponentFactory factory);
// The factory of the class named Name (letter case ignored), or none.
TComponentFactory FindComponentClass(const std::string& name);

// Makes sure that the classes a definition names are linked into the program and registered;
// a form or module calls it for the classes it holds no field of (see RegisterField).
template <class... T>
void UseComponentClasses() {
    (T::StaticClassInfo(), ...);
}

// Describes and registers the class C; Slot points at the record while the description runs, so
// a class may name itself as the type of a property.
template <class C>
const TClassInfo& DefineComponentClass(const char* name, const TClassInfo* parent,
                                       void (*describe)(TClassBuilder<C>&),
                                       const TClassInfo*& slot) {
    auto info = std::make_unique<TClassInfo>(name, std::type_index(typeid(C)), parent);
    slot = info.get();
    TClassBuilder<C> builder(*info);
    describe(builder);
    // A class whose constructor needs more than its owner is only ever a root made by code
    // (TApplication::CreateForm); a definition cannot name it as a nested object.
    TComponentFactory factory = nullptr;
    if constexpr (std::is_constructible_v<C, TComponent*>)
        factory = [](TComponent& owner) -> TComponent& { return CreateComponent<C>(owner); };
    return RegisterComponentClass(RegisterClassInfo(std::move(info)), factory);
}

#define ORB_DEFINE_COMPONENT(Class, ParentInfo)                                               \
    static void Describe##Class(TClassBuilder<Class>& c);                                     \
    const TClassInfo& Class::StaticClassInfo() {                                              \
        static const TClassInfo* building = nullptr;                                          \
        if (building) return *building;                                                       \
        static const TClassInfo& info =                                                       \
            DefineComponentClass<Class>(#Class, ParentInfo, &Describe##Class, building);      \
        return info;                                                                          \
    }                                                                                         \
    [[maybe_unused]] static const bool kRegistered##Class = (Class::StaticClassInfo(), true); \
    static void Describe##Class([[maybe_unused]] TClassBuilder<Class>& c)
