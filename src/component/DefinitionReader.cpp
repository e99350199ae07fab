/*
 * Builds a component tree from definition text, starting at an existing root. Each object is
 * created through its class factory, named, given its parent and then its properties, parents
 * before children. References to components are collected on the way and set after all objects
 * exist, so they may point forward. Loaded runs last, in creation order, when the references are
 * in place. An Exception raised while naming a component or setting a property comes out as an
 * EReadError with the line.
 */
#include "DefinitionReader.h"

#include <vector>

#include "Application.h"
#include "ComponentClasses.h"
#include "ComponentErrors.h"
#include "ComponentNames.h"
#include "DefinitionParser.h"
#include "Convert.h"
#include "StringList.h"
#include "TextScan.h"

namespace {

// A reason why one property cannot be read; the reader adds the line and the property.
ORB_DECLARE_EXCEPTION(EPropertyValueError, Exception);

bool IsClassProperty(const TPropInfo& prop, const TClassInfo& base) {
    return prop.Kind == TTypeKind::tkClass && prop.Type && prop.Type->ClassType &&
           prop.Type->ClassType->InheritsFrom(&base);
}

// The result points into the property list, and a fixup keeps its address, so the entries must
// stay in place until ResolveReferences has run.
const TPropInfo& FindProperty(TObject& holder, const std::string& name) {
    const TPropInfoList& list = GetPropList(holder);
    int index = list.IndexOfName(name);
    if (index < 0) throw EPropertyValueError("Property " + name + " does not exist");
    return list[index];
}

// A number as the property conversions read it: hexadecimal ones ("$00FF0000") as decimal.
std::string NumberText(const std::string& number) {
    // "$FF" becomes "255"; other numbers pass unchanged.
    return number.empty() || number[0] != '$' ? number : std::to_string(StrToInt(number));
}

std::string JoinItems(const std::vector<std::string>& items) {
    std::string text;
    // Element names are never empty, so an empty text means the first item: [akLeft, akTop] gives
    // "akLeft,akTop".
    for (const auto& item : items) text += (text.empty() ? "" : ",") + item;
    return text;
}

}  // namespace

class TDefinitionReader {
public:
    explicit TDefinitionReader(TComponent& root) : root_(root) {}

    void Read(std::string_view text) {
        // Parsed before anything is changed, so a syntax error leaves the root untouched.
        TDefObject definition = ParseDefinition(text);
        std::string rootClass = ClassNameOf(root_);
        if (!SameName(definition.ClassName, rootClass))
            throw EReadError(definition.Line, "The definition of a " + definition.ClassName +
                                                  " cannot be read into a " + rootClass);
        root_.state_ |= csLoading | csReading;
        loaded_.push_back(&root_);
        Guarded(definition.Line, [&] { root_.SetName(UniqueRootName(definition.Name)); });
        ReadProperties(root_, definition);
        // csReading covers just a component's own properties and is cleared before its children
        // are read; csLoading stays set here.
        root_.state_ &= ~csReading;
        for (const TDefObject& object : definition.Objects) ReadObject(object, root_);
        ResolveReferences();
        for (TComponent* component : loaded_) component->Loaded();
    }

private:
    // A component reference resolved once every object exists.
    struct TFixup {
        // The object that has the property; for a dotted path this is an object reached through
        // the component, not the component itself.
        TObject* Holder;
        const TPropInfo* Prop;
        std::string Target;
        std::string Where;
        int Line;
    };

    template <class F>
    static void Guarded(int line, F&& action, const std::string& where = {}) {
        try {
            action();
        } catch (const EReadError&) {
            // It already carries its line. This handler must come first, because EReadError is
            // itself an Exception.
            throw;
        } catch (const Exception& e) {
            throw EReadError(
                line, where.empty() ? e.Message() : "Error reading " + where + ": " + e.Message());
        }
    }

    // Avoids a name already taken in the owner: with Main and Main_1 in use, Main becomes Main_2.
    // A root without an owner keeps the name, and finding the root itself is no clash.
    std::string UniqueRootName(const std::string& name) const {
        TComponent* owner = root_.Owner();
        std::string candidate = name;
        for (int n = 1; owner; ++n) {
            TComponent* other = owner->FindComponent(candidate);
            if (!other || other == &root_) break;
            candidate = name + "_" + std::to_string(n);
        }
        return candidate;
    }

    void ReadObject(const TDefObject& object, TComponent& parent) {
        TComponentFactory factory = FindComponentClass(object.ClassName);
        // Also null for a class registered without a factory, because its constructor needs more
        // than an owner.
        if (!factory) throw EReadError(object.Line, "Class " + object.ClassName + " not found");
        // The root owns each component created here, however deep; nesting is expressed by
        // SetParentComponent alone. FindReference relies on this when it searches the root.
        TComponent& component = factory(root_);
        component.state_ |= csLoading | csReading;
        loaded_.push_back(&component);
        Guarded(object.Line, [&] { component.SetName(object.Name); });
        component.SetParentComponent(&parent);
        ReadProperties(component, object);
        component.state_ &= ~csReading;
        for (const TDefObject& child : object.Objects) ReadObject(child, component);
    }

    void ReadProperties(TComponent& component, const TDefObject& object) {
        for (const TDefProperty& property : object.Properties) {
            std::string where = object.Name + "." + property.Path;
            Guarded(
                property.Line, [&] { ReadProperty(component, property, where); }, where);
        }
    }

    void ReadProperty(TComponent& component, const TDefProperty& property,
                      const std::string& where) {
        const TDefValue& value = property.Value;
        std::vector<std::string> path = SplitText(property.Path, '.');
        // With a list, "TranslatedItems.Strings" addresses the property TranslatedItems itself, so
        // the last part is dropped. A property simply called Strings keeps its name.
        if (value.Kind == TDefValue::vkList && path.size() > 1 && path.back() == "Strings")
            path.pop_back();
        TObject* holder = &component;
        // Walks all parts but the last: for "Font.Name" the holder becomes the object in Font, and
        // Name is looked up there.
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            const TPropInfo& prop = FindProperty(*holder, path[i]);
            TObject* next = prop.IsObject() ? std::get<TObject*>(prop.Get(*holder)) : nullptr;
            if (!next) throw EPropertyValueError("Property " + path[i] + " holds no object");
            holder = next;
        }
        const TPropInfo& prop = FindProperty(*holder, path.back());

        // The order of the cases matters: a component reference is also an object property, so it
        // must be caught before the branch that refuses objects.
        if (value.Kind == TDefValue::vkList) {
            AssignLines(*holder, prop, value.Items);
        } else if (prop.Kind == TTypeKind::tkMethod) {
            if (value.Kind != TDefValue::vkIdent)
                throw EPropertyValueError("Expected the name of a handler");
            BindHandler(*holder, prop, value.Text);
        } else if (IsClassProperty(prop, TComponent::StaticClassInfo())) {
            if (value.Kind != TDefValue::vkIdent)
                throw EPropertyValueError("Expected the name of a component");
            fixups_.push_back({holder, &prop, value.Text, where, property.Line});
        } else if (prop.IsObject()) {
            throw EPropertyValueError("Invalid property value");
        } else if (value.Kind == TDefValue::vkSet) {
            TextToProperty(*holder, prop, JoinItems(value.Items));
        } else if (value.Kind == TDefValue::vkNumber) {
            TextToProperty(*holder, prop, NumberText(value.Text));
        } else {
            TextToProperty(*holder, prop, value.Text);
        }
    }

    static void AssignLines(TObject& holder, const TPropInfo& prop,
                            const std::vector<std::string>& items) {
        if (!IsClassProperty(prop, TStringListClassInfo()))
            throw EPropertyValueError("Property " + prop.Name + " is not a list of texts");
        TStringList lines;
        for (const auto& item : items) lines.Add(item);
        // The list passed is local and gone on return, so a setter must copy the lines and not
        // keep the pointer. Without a setter the existing list is filled in place.
        if (prop.Set) {
            prop.Set(holder, static_cast<TObject*>(&lines));
        } else if (auto* target =
                       dynamic_cast<TStringList*>(std::get<TObject*>(prop.Get(holder)))) {
            target->Assign(lines);
        } else {
            throw EPropertyValueError("Property " + prop.Name + " holds no list");
        }
    }

    void BindHandler(TObject& holder, const TPropInfo& prop, const std::string& name) {
        // Handlers are looked up on the root even when the event belongs to a nested component.
        const std::any* handler = root_.FindMethod(name);
        if (!handler) throw EPropertyValueError("Method " + name + " not found");
        if (!prop.SetMethod || !prop.SetMethod(holder, *handler))
            throw EPropertyValueError("Method " + name + " does not fit event " + prop.Name);
    }

    // A plain name means the root or one of its components. In "dmData.Table1" the part before the
    // first dot is tried as the root's name, then in the root's owner, then in the application,
    // and Table1 is sought in the first match. Null when nothing is found.
    TComponent* FindReference(const std::string& target) const {
        std::size_t dot = target.find('.');
        if (dot == std::string::npos)
            return SameName(target, root_.Name()) ? &root_ : root_.FindComponent(target);
        std::string moduleName = target.substr(0, dot);
        TComponent* module = SameName(moduleName, root_.Name()) ? &root_ : nullptr;
        if (!module && root_.Owner()) module = root_.Owner()->FindComponent(moduleName);
        if (!module && Application()) module = Application()->FindComponent(moduleName);
        return module ? module->FindComponent(target.substr(dot + 1)) : nullptr;
    }

    void ResolveReferences() {
        for (const TFixup& fixup : fixups_) {
            Guarded(
                fixup.Line,
                [&] {
                    TComponent* target = FindReference(fixup.Target);
                    if (!target)
                        throw EPropertyValueError("Component " + fixup.Target + " not found");
                    // Both pointers are set: IsClassProperty checked them before the fixup was
                    // stored.
                    const TClassInfo& type = *fixup.Prop->Type->ClassType;
                    if (!ObjectInheritsFrom(*target, type))
                        throw EPropertyValueError("Component " + fixup.Target + " is not a " +
                                                  type.Name());
                    if (!fixup.Prop->Set)
                        throw EPropertyValueError("Property " + fixup.Prop->Name + " is read-only");
                    fixup.Prop->Set(*fixup.Holder, static_cast<TObject*>(target));
                },
                fixup.Where);
        }
    }

    TComponent& root_;
    std::vector<TComponent*> loaded_;
    std::vector<TFixup> fixups_;
};

void ReadComponentDefinition(TComponent& root, std::string_view text) {
    TDefinitionReader(root).Read(text);
}
