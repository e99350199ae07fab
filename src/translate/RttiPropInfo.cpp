/*
 * Maps property type kinds to the translator's own and reads or writes property values as text.
 * XlPropKind does the mapping, IsTextProp builds on it, and GetPropText and SetPropText use that
 * test to leave other kinds alone.
 */
#include "RttiPropInfo.h"

TXlPropKind XlPropKind(const TPropInfo& prop) {
    switch (prop.Kind) {
        case TTypeKind::tkString:
            return TXlPropKind::pkShortString;
        case TTypeKind::tkChar:
            return TXlPropKind::pkChar;
        case TTypeKind::tkLString:
            return TXlPropKind::pkLongString;
        case TTypeKind::tkWString:
            return TXlPropKind::pkWideString;
        default:
            return TXlPropKind::pkOther;
    }
}

bool IsTextProp(const TPropInfo& prop) {
    TXlPropKind kind = XlPropKind(prop);
    return kind == TXlPropKind::pkShortString || kind == TXlPropKind::pkLongString ||
           kind == TXlPropKind::pkWideString;
}

const TPropInfoList* GetPropInfoList(const TObject& object) {
    try {
        return &GetPropList(object);
    } catch (const EPropertyError&) {
        // Listed before the std::exception handler so that this error reaches the caller instead
        // of ending as a null list.
        throw;
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::string GetPropText(TObject& object, const TPropInfo& prop) {
    std::string text;
    if (IsTextProp(prop)) PropertyToText(object, prop, text);
    return text;
}

void SetPropText(TObject& object, const TPropInfo& prop, const std::string& value) {
    if (IsTextProp(prop) && prop.Set) TextToProperty(object, prop, value);
}
