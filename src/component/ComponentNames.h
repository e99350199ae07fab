#pragma once
// Names of components, component classes and event handlers: identifiers compared without
// letter case.

#include <string>
#include <string_view>

// True when A and B are equal ignoring ASCII letter case.
bool SameName(std::string_view a, std::string_view b);

// Orders names ignoring ASCII letter case, for maps keyed by name.
struct TNameLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

// A letter or "_" followed by letters, digits and "_".
bool IsValidIdent(std::string_view name);
