/*
 * Maps class names to the factories that create their components, ignoring letter case; a later
 * registration under the same name replaces the earlier one.
 */
#include "ComponentClasses.h"

#include <map>

#include "ComponentNames.h"

namespace {

// Built on first use, because classes register during static initialization.
std::map<std::string, TComponentFactory, TNameLess>& Factories() {
    static std::map<std::string, TComponentFactory, TNameLess> factories;
    return factories;
}

}  // namespace

const TClassInfo& RegisterComponentClass(const TClassInfo& info, TComponentFactory factory) {
    Factories()[info.Name()] = factory;
    return info;
}

TComponentFactory FindComponentClass(const std::string& name) {
    auto it = Factories().find(name);
    return it == Factories().end() ? nullptr : it->second;
}
