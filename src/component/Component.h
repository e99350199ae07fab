#pragma once
// The component model: named objects with an owner that own further components, hear of the
// removal of components they refer to, and complete their loading once the stored definition of
// their form or module has been read (DefinitionReader.h).

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TagClassBuilder.h"

// What a notification says about a component.
enum TOperation { opInsert, opRemove };

// Flags of a component's state.
enum TComponentStateFlag : unsigned {
    csLoading = 1u << 0,           // created from a definition; cleared by Loaded
    csReading = 1u << 1,           // its stored properties are being read
    csDestroying = 1u << 2,        // about to be destroyed
    csDesigning = 1u << 3,         // edited in a design tool; never set at run time
    csFreeNotification = 1u << 4,  // linked to another component for removal notices
};
using TComponentState = unsigned;

// An event whose only argument is the object that raises it.
using TNotifyEvent = std::function<void(TObject* sender)>;

// Name under which the window layer registers the base class of its forms.
inline constexpr const char* kCustomFormClassName = "TCustomForm";

class TComponent : public TPersistent {
    ORB_CLASS_INFO();

public:
    // With an Owner the new component is listed by it at once, so it takes part in the owner's
    // look-ups and notices while its own constructor runs, and belongs to it once handed over
    // with AdoptComponent: create owned components with CreateComponent (below). Without one it
    // belongs to whoever holds it, normally a std::unique_ptr.
    explicit TComponent(TComponent* owner);
    // Tells the components linked by FreeNotification, frees the owned components from the last
    // to the first, and leaves the owner if it still has one.
    ~TComponent() override;

    TComponent* Owner() const { return owner_; }
    const std::string& Name() const { return name_; }
    // EComponentError for a name that is not an identifier (the empty name is allowed) or that
    // another component of the same owner has, letter case ignored.
    void SetName(const std::string& name);
    int32_t Tag = 0;

    int ComponentCount() const { return static_cast<int>(components_.size()); }
    // The owned component at Index, in creation order; EListError outside the list.
    TComponent* Components(int index) const;
    // Position among the owner's components, or -1 without an owner.
    int ComponentIndex() const;
    // The directly owned component named Name (letter case ignored), or none.
    TComponent* FindComponent(const std::string& name) const;

    // Takes over a component that has no owner (EComponentError otherwise); the owned
    // components hear opInsert.
    void InsertComponent(std::unique_ptr<TComponent> component);
    // Takes over Component, constructed with this component as its owner and not handed over
    // before, and answers it; EComponentError, and Component is freed, when it was constructed
    // for another owner.
    template <class T>
    T& AdoptComponent(std::unique_ptr<T> component) {
        T& adopted = *component;
        Adopt(std::move(component));
        return adopted;
    }
    // Gives up an owned component after the owned components heard opRemove; the caller holds
    // it afterwards, and dropping the result frees it. None for a listed component that was
    // never handed over: its holder keeps it.
    std::unique_ptr<TComponent> RemoveComponent(TComponent& component);
    // Frees an owned component now.
    void FreeComponent(TComponent& component);

    // Links this component and Component so that each hears opRemove when the other is
    // destroyed. Components of one owner hear of each other's removal through the owner.
    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);

    TComponentState ComponentState() const { return state_; }
    bool InState(TComponentStateFlag flag) const { return (state_ & flag) != 0; }

    // Told that Component is inserted into or removed from this component's tree of owned
    // components, or destroyed after FreeNotification. The base drops the FreeNotification link
    // and passes the notice on to every owned component, last first; overrides forget their
    // references to a removed component and call the base.
    virtual void Notification(TComponent* component, TOperation operation);
    // Called while a definition is read, with the component of the enclosing "object" block
    // (the root for top-level ones). Does nothing here; visual controls take it as parent.
    virtual void SetParentComponent(TComponent* parent);
    // Runs while the component is still whole, just before its owner frees it; marks it and
    // its components as destroying. Overrides call the base.
    virtual void BeforeDestruction();

    // The handlers of a form or module, by name, for the events its definition binds
    // ("OnLoad = XlDictionary1Load"). Method is called on this object.
    template <class C, class... A>
    void RegisterMethod(const std::string& name, void (C::*method)(A...)) {
        C* self = static_cast<C*>(this);
        AddMethod(name, std::function<void(A...)>([self, method](A... args) {
                      (self->*method)(std::forward<A>(args)...);
                  }));
    }
    template <class... A>
    void RegisterMethod(const std::string& name, std::function<void(A...)> handler) {
        AddMethod(name, std::move(handler));
    }
    // The handler registered under Name (letter case ignored), or none.
    const std::any* FindMethod(const std::string& name) const;

    // Keeps Field pointing at the owned component named Name (letter case ignored): set when a
    // component of class T takes that name, cleared when it leaves. A component of another
    // class taking the name raises EComponentError. Registers class T for definitions too.
    template <class T>
    void RegisterField(const std::string& name, T*& field) {
        T::StaticClassInfo();
        AddField(name, [&field](TComponent* component) {
            T* typed = dynamic_cast<T*>(component);
            if (component && !typed) return false;
            field = typed;
            return true;
        });
    }

protected:
    // Load completion: runs once, after every component of the definition has been read and
    // its references resolved. The base clears csLoading; overrides call it first.
    virtual void Loaded();
    // Frees the owned components now, last first. A class whose Notification override should
    // be heard while they go calls this in its own destructor.
    void DestroyComponents();

private:
    friend class TDefinitionReader;
    struct TBindings;
    using TFieldBinder = std::function<bool(TComponent*)>;

    void Adopt(std::unique_ptr<TComponent> component);
    void AddMethod(const std::string& name, std::any handler);
    void AddField(const std::string& name, TFieldBinder binder);
    // Points the field named like Component at it (Enable) or at none.
    void SetReference(TComponent& component, bool enable);
    std::unique_ptr<TComponent> Detach(TComponent& component);
    void MarkDestroying();

    TComponent* owner_ = nullptr;
    std::string name_;
    TComponentState state_ = 0;
    // Every component constructed with this owner or inserted, in creation order.
    std::vector<TComponent*> components_;
    // The listed components that were handed over: freed with this component.
    std::vector<std::unique_ptr<TComponent>> owned_;
    std::vector<TComponent*> freeNotifies_;
    std::unique_ptr<TBindings> bindings_;
};

// Creates a T owned by Owner and answers it.
template <class T, class... Args>
T& CreateComponent(TComponent& owner, Args&&... args) {
    return owner.AdoptComponent(std::make_unique<T>(&owner, std::forward<Args>(args)...));
}

// True when Object's class is the registered form base class (kCustomFormClassName) or
// descends from it.
bool IsCustomForm(const TObject& object);
