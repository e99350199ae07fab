/*
 * Implements the ownership tree of components, its removal notices and the binding of names to
 * fields and handlers. Listing and owning are separate: the constructor enters a component in its
 * owner's components_, and Adopt or InsertComponent later puts the owning pointer in owned_.
 * Removal runs in a fixed order: notify, clear the bound field, then detach from both lists.
 * Components with different owners hear of each other through freeNotifies_, which is kept on both
 * sides.
 */
#include "Component.h"

#include <algorithm>
#include <map>

#include "ComponentClasses.h"
#include "ComponentErrors.h"
#include "ComponentNames.h"

ORB_DEFINE_COMPONENT(TComponent, &TPersistentClassInfo()) {
    c.String("Name", &TComponent::Name, &TComponent::SetName);
    c.Integer("Tag", &TComponent::Tag, 0);
}

// Allocated at the first registration, so a null bindings_ means that no handler or field was
// registered.
struct TComponent::TBindings {
    std::map<std::string, std::any, TNameLess> methods;
    std::map<std::string, TFieldBinder, TNameLess> fields;
};

TComponent::TComponent(TComponent* owner) : owner_(owner) {
    if (owner_) owner_->components_.push_back(this);
}

TComponent::~TComponent() {
    MarkDestroying();
    // Both ends of a link are cut before the other side is told, so the loop ends even if an
    // override of Notification doesn't call the base.
    while (!freeNotifies_.empty()) {
        TComponent* other = freeNotifies_.back();
        freeNotifies_.pop_back();
        std::erase(other->freeNotifies_, this);
        other->Notification(this, opRemove);
    }
    DestroyComponents();
    if (owner_) {
        // Still listed by the owner: destroyed outside it, as when a constructor failed.
        TComponent* owner = owner_;
        owner->Notification(this, opRemove);
        owner->SetReference(*this, false);
        // This object is already being destroyed, so a pointer held by the owner is released
        // rather than allowed to delete it again.
        owner->Detach(*this).release();
    }
}

void TComponent::SetName(const std::string& name) {
    if (name == name_) return;
    if (!name.empty() && !IsValidIdent(name))
        throw EComponentError("'" + name + "' is not a valid component name");
    if (owner_ && !name.empty()) {
        // Finding this component itself is no clash, so a change of letter case alone, such as
        // "edit1" to "Edit1", passes.
        TComponent* other = owner_->FindComponent(name);
        if (other && other != this)
            throw EComponentError("A component named " + name + " already exists");
    }
    std::string old = name_;
    // SetReference looks the field up by the current name, so the old field has to be cleared
    // before name_ changes.
    if (owner_) owner_->SetReference(*this, false);
    name_ = name;
    if (!owner_) return;
    // Binding throws when the field of the new name has another class. The old name and its field
    // are then restored before the error goes on.
    try {
        owner_->SetReference(*this, true);
    } catch (...) {
        name_ = old;
        owner_->SetReference(*this, true);
        throw;
    }
}

TComponent* TComponent::Components(int index) const {
    if (index < 0 || index >= ComponentCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return components_[static_cast<std::size_t>(index)];
}

int TComponent::ComponentIndex() const {
    if (!owner_) return -1;
    const auto& list = owner_->components_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == this) return static_cast<int>(i);
    return -1;
}

TComponent* TComponent::FindComponent(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (TComponent* component : components_)
        if (SameName(component->name_, name)) return component;
    return nullptr;
}

void TComponent::InsertComponent(std::unique_ptr<TComponent> component) {
    if (!component) return;
    if (component->owner_) throw EComponentError("Component " + component->name_ + " has an owner");
    if (!component->name_.empty() && FindComponent(component->name_))
        throw EComponentError("A component named " + component->name_ + " already exists");
    TComponent& inserted = *component;
    inserted.owner_ = this;
    // Listed first: should the second step fail, the component leaves the list as it is freed.
    components_.push_back(&inserted);
    owned_.push_back(std::move(component));
    SetReference(inserted, true);
    Notification(&inserted, opInsert);
}

std::unique_ptr<TComponent> TComponent::RemoveComponent(TComponent& component) {
    if (component.owner_ != this)
        throw EComponentError("Component " + component.name_ + " is not owned by " + name_);
    // The component is still listed at this point, so it hears the notice of its own removal too.
    Notification(&component, opRemove);
    SetReference(component, false);
    return Detach(component);
}

void TComponent::FreeComponent(TComponent& component) {
    // Called before anything is detached, while overrides in derived classes still run and the
    // owner is still set. The later destructor finds no owner and skips its own leaving steps.
    component.BeforeDestruction();
    RemoveComponent(component).reset();
}

void TComponent::Adopt(std::unique_ptr<TComponent> component) {
    // Refused, the component is freed here and leaves the list of the owner it was made for.
    if (component->owner_ != this)
        throw EComponentError("Component " + component->name_ + " was not made for " + name_);
    // The constructor has already listed the component, so only ownership is added here.
    owned_.push_back(std::move(component));
}

std::unique_ptr<TComponent> TComponent::Detach(TComponent& component) {
    const auto listed = std::find(components_.begin(), components_.end(), &component);
    if (listed == components_.end()) return nullptr;
    components_.erase(listed);
    // Cleared even when no owning pointer is found, in which case the result is null and the
    // component's holder keeps it.
    component.owner_ = nullptr;
    std::unique_ptr<TComponent> detached;
    const auto held = std::find_if(owned_.begin(), owned_.end(),
                                   [&](const auto& owned) { return owned.get() == &component; });
    if (held == owned_.end()) return detached;
    detached = std::move(*held);
    owned_.erase(held);
    return detached;
}

// Takes the last entry afresh on each pass, because freeing one component may remove others. A
// component that was never handed over is unlisted without being freed, so the loop still
// advances.
void TComponent::DestroyComponents() {
    while (!components_.empty()) FreeComponent(*components_.back());
}

void TComponent::FreeNotification(TComponent* component) {
    if (!component || component == this) return;
    // Components sharing an owner need no link, since the owner's Notification reaches them both.
    // Otherwise each is entered in the other's list, once at most.
    if (!owner_ || component->owner_ != owner_) {
        if (std::find(freeNotifies_.begin(), freeNotifies_.end(), component) == freeNotifies_.end())
            freeNotifies_.push_back(component);
        auto& theirs = component->freeNotifies_;
        if (std::find(theirs.begin(), theirs.end(), this) == theirs.end()) theirs.push_back(this);
        component->state_ |= csFreeNotification;
    }
    state_ |= csFreeNotification;
}

void TComponent::RemoveFreeNotification(TComponent* component) {
    if (!component) return;
    std::erase(freeNotifies_, component);
    std::erase(component->freeNotifies_, this);
}

void TComponent::Notification(TComponent* component, TOperation operation) {
    if (operation == opRemove && component) RemoveFreeNotification(component);
    int i = ComponentCount() - 1;
    while (i >= 0) {
        components_[static_cast<std::size_t>(i)]->Notification(component, operation);
        --i;
        // A handler may remove components during the walk, so the index is pulled back into range.
        // With five listed, i is 3 after the last was told; if that call left only two, i becomes
        // 1. An empty list gives -1 and ends the loop.
        if (i >= ComponentCount()) i = ComponentCount() - 1;
    }
}

void TComponent::SetParentComponent(TComponent*) {}

void TComponent::BeforeDestruction() {
    MarkDestroying();
}

void TComponent::MarkDestroying() {
    // Stops the descent at a component already marked, so BeforeDestruction and the destructor can
    // both call this.
    if (state_ & csDestroying) return;
    state_ |= csDestroying;
    for (TComponent* component : components_) component->MarkDestroying();
}

void TComponent::Loaded() {
    state_ &= ~csLoading;
}

const std::any* TComponent::FindMethod(const std::string& name) const {
    if (!bindings_) return nullptr;
    auto it = bindings_->methods.find(name);
    // The pointer aims into the map's node, which stays in place when further handlers are added.
    return it == bindings_->methods.end() ? nullptr : &it->second;
}

void TComponent::AddMethod(const std::string& name, std::any handler) {
    if (!bindings_) bindings_ = std::make_unique<TBindings>();
    // Registering a name again replaces its earlier handler.
    bindings_->methods[name] = std::move(handler);
}

void TComponent::AddField(const std::string& name, TFieldBinder binder) {
    if (!bindings_) bindings_ = std::make_unique<TBindings>();
    TFieldBinder& slot = bindings_->fields[name];
    slot = std::move(binder);
    // A component that already bears the name is bound at once; later ones arrive through
    // SetReference.
    if (TComponent* existing = FindComponent(name); existing && !slot(existing))
        throw EComponentError("Component " + existing->name_ + " does not fit the field " + name);
}

void TComponent::SetReference(TComponent& component, bool enable) {
    if (!bindings_ || component.name_.empty()) return;
    auto it = bindings_->fields.find(component.name_);
    if (it == bindings_->fields.end()) return;
    // Clearing passes null, which the binder made by RegisterField accepts, so only setting a
    // field can fail on the class.
    if (!it->second(enable ? &component : nullptr))
        throw EComponentError("Component " + component.name_ + " does not fit the field " +
                              it->first);
}

bool IsCustomForm(const TObject& object) {
    const TClassInfo* form = FindClassInfo(kCustomFormClassName);
    // Until a class is registered under the form's name there is nothing to compare with, and the
    // answer is false.
    return form && ObjectInheritsFrom(object, *form);
}
