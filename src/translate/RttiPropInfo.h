#pragma once
// The published properties of components as the translator sees them: name, kind and value as
// text, taken from the class-metadata table.

#include <string>

#include "TagPropInfo.h"

// The kinds the translator tells apart.
enum class TXlPropKind { pkShortString, pkChar, pkLongString, pkWideString, pkOther };

TXlPropKind XlPropKind(const TPropInfo& prop);
// True for the short, long and wide text kinds.
bool IsTextProp(const TPropInfo& prop);

// The published properties of Object's class, inherited ones first, each class's own in
// declaration order. EPropertyError "Object is not of class TPersistent, cannot retrieve RTTI
// information !" when the class has no metadata; none when the list cannot be built otherwise.
const TPropInfoList* GetPropInfoList(const TObject& object);

// The value of a text property; the empty text for a character or any other kind.
std::string GetPropText(TObject& object, const TPropInfo& prop);
// Stores Value into a writable text property; other kinds and read-only properties ignore it.
void SetPropText(TObject& object, const TPropInfo& prop, const std::string& value);
