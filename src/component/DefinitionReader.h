#pragma once
// Builds a form or data module from its stored definition (DefinitionParser.h).

#include <string_view>

#include "Component.h"

// Reads the definition Text into Root, whose class it must describe:
// 1. Root takes the definition's name, made unique among its owner's components by a "_N"
//    suffix, and its properties.
// 2. The nested objects are constructed in declared order, through the factories of the
//    component-class registry, all owned by Root; each is named, told its enclosing object
//    (SetParentComponent) and given its properties, by name through the class metadata:
//    texts, numbers and identifiers through TextToProperty, lists into string-list
//    properties, handler names through Root's registered methods.
// 3. Component references ("Dictionary = XlDictionary1", "dmLangDict.XlDictionary1") are
//    resolved once every object exists.
// 4. Loaded runs for Root and then for each created component, in declared order.
// Every failure of reading raises EReadError naming the line of the definition.
void ReadComponentDefinition(TComponent& root, std::string_view text);
