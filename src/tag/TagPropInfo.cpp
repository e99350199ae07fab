/*
 * Keeps a process-wide registry of class descriptions and uses it to convert property values to
 * and from text. An object's dynamic type leads to its TClassInfo, whose flat property list
 * already includes inherited entries, and the TPropInfo found there supplies the getter and setter
 * the conversions call. Lookups hand out raw pointers to descriptions the registry owns. A parent
 * needs its properties before a child description is constructed, because the child copies the
 * list at that moment. Dates use a fixed-column text form, written and read by a matching pair of
 * functions.
 */
#include "TagPropInfo.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <unordered_map>

#include "Collection.h"
#include "StringList.h"
#include "TagClassBuilder.h"

namespace {

// The descriptions belong to owned; byType, byName and the named pointers only refer to them. The
// constructor adds parents before children because a child's description is built from its
// parent's pointer.
struct ClassTable {
    ClassTable() {
        object = Add(std::make_unique<TClassInfo>("TObject", typeid(TObject), nullptr));
        persistent = Add(std::make_unique<TClassInfo>("TPersistent", typeid(TPersistent), object));
        stringList =
            Add(std::make_unique<TClassInfo>("TStringList", typeid(TStringList), persistent));
        collection =
            Add(std::make_unique<TClassInfo>("TCollection", typeid(TCollection), persistent));
        collectionItem = Add(
            std::make_unique<TClassInfo>("TCollectionItem", typeid(TCollectionItem), persistent));
    }

    const TClassInfo* Add(std::unique_ptr<TClassInfo> info) {
        // Taken before the move below empties info. A second description with the same type or
        // name takes over that lookup, but the earlier one stays in owned, so pointers already
        // handed out remain valid.
        const TClassInfo* raw = info.get();
        byType[info->Type()] = raw;
        byName[info->Name()] = raw;
        owned.push_back(std::move(info));
        return raw;
    }

    std::vector<std::unique_ptr<TClassInfo>> owned;
    std::unordered_map<std::type_index, const TClassInfo*> byType;
    std::map<std::string, const TClassInfo*> byName;
    std::map<const TClassInfo*, std::unique_ptr<TTypeData>> classTypes;
    const TClassInfo* object;
    const TClassInfo* persistent;
    const TClassInfo* stringList;
    const TClassInfo* collection;
    const TClassInfo* collectionItem;
};

ClassTable& Table() {
    // Constructed on the first call, so a registration made from a static initialiser finds a
    // ready table whatever the initialisation order.
    static ClassTable table;
    return table;
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

[[noreturn]] void InvalidEnum(const TPropInfo& prop, const std::string& text) {
    throw EPropertyError("Invalid enum value of property " + Quoted(prop.Name) + ": " +
                         Quoted(text));
}

// Yields 0 when the variant holds something other than an int32_t, where std::get would throw.
int32_t OrdinalOf(const TPropValue& v) {
    if (auto* i = std::get_if<int32_t>(&v)) return *i;
    return 0;
}

// Folds only a to z, by subtracting 32 (97 becomes 65); bytes above 127 have to match exactly.
bool SameTextAscii(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        unsigned char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x -= 32;
        if (y >= 'a' && y <= 'z') y -= 32;
        if (x != y) return false;
    }
    return true;
}

// The position in EnumNames is the ordinal: with "False" and "True", the text "TRUE" gives 1.
// Callers take -1 as an unknown name.
int EnumOrdinal(const TTypeData& type, const std::string& name) {
    for (std::size_t i = 0; i < type.EnumNames.size(); ++i)
        if (SameTextAscii(type.EnumNames[i], name)) return static_cast<int>(i);
    return -1;
}

}  // namespace

int TPropInfoList::IndexOfName(const std::string& name) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i]->Name == name) return static_cast<int>(i);
    return -1;
}

TClassInfo::TClassInfo(std::string name, std::type_index type, const TClassInfo* parent)
    : name_(std::move(name)), type_(type), parent_(parent) {
    // Copies the parent's pointers as they stand now: properties added to the parent later do not
    // appear here, and the parent must outlive this object because it owns what they point to.
    if (parent_) all_ = parent_->all_;
}

bool TClassInfo::InheritsFrom(const TClassInfo* other) const {
    // Starts at this class, so a class inherits from itself; a null other gives false, as the loop
    // ends before comparing it.
    for (const TClassInfo* c = this; c; c = c->parent_)
        if (c == other) return true;
    return false;
}

// Each property is held by its own unique_ptr, so the returned reference and the pointers in all_
// survive growth of own_. If the inherited list is A, B, C, adding B replaces the pointer at index
// 1 and adding D appends it at index 3. The parent's list is untouched, since all_ is this class's
// own copy.
TPropInfo& TClassInfo::AddProperty(TPropInfo prop) {
    own_.push_back(std::make_unique<TPropInfo>(std::move(prop)));
    TPropInfo* added = own_.back().get();
    int existing = all_.IndexOfName(added->Name);
    if (existing >= 0) {
        added->Index = existing;
        all_.items_[existing] = added;
    } else {
        added->Index = all_.Count();
        all_.items_.push_back(added);
    }
    return *added;
}

const TClassInfo& RegisterClassInfo(std::unique_ptr<TClassInfo> info) {
    return *Table().Add(std::move(info));
}

const TClassInfo* GetClassInfo(const TObject& object) {
    auto& byType = Table().byType;
    // typeid of a polymorphic reference gives the dynamic type, so an object of an unregistered
    // subclass is not found, even when its base class is registered.
    auto it = byType.find(std::type_index(typeid(object)));
    return it == byType.end() ? nullptr : it->second;
}

const TClassInfo* FindClassInfo(const std::string& className) {
    auto& byName = Table().byName;
    auto it = byName.find(className);
    return it == byName.end() ? nullptr : it->second;
}

const TClassInfo& TObjectClassInfo() { return *Table().object; }
const TClassInfo& TPersistentClassInfo() { return *Table().persistent; }
const TClassInfo& TStringListClassInfo() { return *Table().stringList; }
const TClassInfo& TCollectionClassInfo() { return *Table().collection; }
const TClassInfo& TCollectionItemClassInfo() { return *Table().collectionItem; }

const TTypeData& ClassPropertyType(const TClassInfo& type) {
    // Indexing creates an empty slot for a class asked about for the first time, which is then
    // filled once. Later calls return the same object, so callers may keep its address.
    auto& slot = Table().classTypes[&type];
    if (!slot) {
        slot = std::make_unique<TTypeData>();
        slot->Name = type.Name();
        slot->ClassType = &type;
    }
    return *slot;
}

const TTypeData& BooleanTypeInfo() {
    // Initialised by position, so it depends on the field order of TTypeData. The names must stay
    // in this order to give False ordinal 0 and True ordinal 1.
    static const TTypeData type{"Boolean", {"False", "True"}, true};
    return type;
}

const TTypeData& StringTypeInfo() {
    static const TTypeData type{"String"};
    return type;
}

const TTypeData& IntegerTypeInfo() {
    static const TTypeData type{"Integer"};
    return type;
}

std::string ClassNameOf(const TObject& object) {
    if (const TClassInfo* info = GetClassInfo(object)) return info->Name();
    const char* mangled = typeid(object).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter. A non-zero
    // status falls back to the mangled name.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

bool ObjectInheritsFrom(const TObject& object, const TClassInfo& base) {
    const TClassInfo* info = GetClassInfo(object);
    return info && info->InheritsFrom(&base);
}

const TPropInfoList& GetPropList(const TObject& object) {
    const TClassInfo* info = GetClassInfo(object);
    if (!info)
        throw EPropertyError(
            "Object is not of class TPersistent, cannot retrieve RTTI information !");
    return info->Properties();
}

// A Predicate property without a StoredIf function counts as not stored. Default matters only for
// the four ordinal kinds below; the others are stored once the mode allows it.
bool IsStoredValue(TObject& object, const TPropInfo& prop) {
    if (prop.Stored == TStoredMode::Never) return false;
    if (prop.Stored == TStoredMode::Predicate && !(prop.StoredIf && prop.StoredIf(object)))
        return false;
    switch (prop.Kind) {
        case TTypeKind::tkInteger:
        case TTypeKind::tkChar:
        case TTypeKind::tkEnumeration:
        case TTypeKind::tkSet:
            // Without a declared default this compares with kNoDefault, so an ordinary value such
            // as 0 still counts as stored.
            return OrdinalOf(prop.Get(object)) != prop.Default;
        default:
            return true;
    }
}

void PropertyToText(TObject& object, const TPropInfo& prop, std::string& text) {
    // Cleared first, so a kind without a branch, or an ordinal without a name, ends as empty text
    // and not as the caller's old content.
    text.clear();
    switch (prop.Kind) {
        case TTypeKind::tkInteger:
            text = std::to_string(OrdinalOf(prop.Get(object)));
            break;
        case TTypeKind::tkChar:
        case TTypeKind::tkWChar:
            text.assign(1, static_cast<char>(OrdinalOf(prop.Get(object)) & 0xFF));
            break;
        case TTypeKind::tkEnumeration: {
            int32_t ordinal = OrdinalOf(prop.Get(object));
            // Booleans are written in lower case rather than from EnumNames; reading still works
            // because EnumOrdinal ignores case. Any non-zero ordinal becomes "true".
            if (prop.Type && prop.Type->IsBoolean) {
                text = ordinal ? "true" : "false";
            } else if (prop.Type && ordinal >= 0 &&
                       ordinal < static_cast<int32_t>(prop.Type->EnumNames.size())) {
                text = prop.Type->EnumNames[ordinal];
            }
            break;
        }
        case TTypeKind::tkFloat: {
            // std::get throws std::bad_variant_access unless the getter returned a double, so a
            // tkFloat getter must not return an integer.
            double value = std::get<double>(prop.Get(object));
            if (prop.Type && prop.Type->IsDateTime) DateTimeToTagText(value, text);
            else text = FloatToStr(value);
            break;
        }
        case TTypeKind::tkString:
        case TTypeKind::tkLString:
        case TTypeKind::tkWString:
        case TTypeKind::tkVariant: {
            // A local copy, so its string can be moved out. A variant holding another alternative
            // leaves the text empty.
            TPropValue v = prop.Get(object);
            if (auto* s = std::get_if<std::string>(&v)) text = std::move(*s);
            break;
        }
        case TTypeKind::tkInt64:
            text = std::to_string(std::get<int64_t>(prop.Get(object)));
            break;
        default:
            break;
    }
}

void TextToProperty(TObject& object, const TPropInfo& prop, const std::string& text) {
    if (!prop.Set)
        throw EPropertyError("Cannot read read-only property " + Quoted(prop.Name));
    switch (prop.Kind) {
        case TTypeKind::tkInteger: {
            // The first character decides: a digit or minus goes to StrToInt, and other text,
            // including empty text, is looked up among the type's identifiers before being
            // refused.
            char first = text.empty() ? '\0' : text[0];
            if ((first >= '0' && first <= '9') || first == '-') {
                prop.Set(object, StrToInt(text));
                return;
            }
            if (prop.Type)
                for (const auto& [identifier, value] : prop.Type->Identifiers)
                    if (SameTextAscii(identifier, text)) {
                        prop.Set(object, value);
                        return;
                    }
            throw EPropertyError("Invalid value of property " + Quoted(prop.Name) + ": " +
                                 Quoted(text));
        }
        case TTypeKind::tkChar:
            // Going through unsigned char keeps high bytes positive: 0xE9 is passed on as 233, not
            // -23.
            prop.Set(object, text.empty() ? 0 : static_cast<int32_t>(static_cast<unsigned char>(text[0])));
            return;
        case TTypeKind::tkEnumeration: {
            // A property without type data gets -1 and so is refused like an unknown name.
            int ordinal = prop.Type ? EnumOrdinal(*prop.Type, text) : -1;
            if (ordinal < 0) InvalidEnum(prop, text);
            prop.Set(object, static_cast<int32_t>(ordinal));
            return;
        }
        case TTypeKind::tkFloat:
            prop.Set(object, prop.Type && prop.Type->IsDateTime ? TagTextToDateTime(text)
                                                                : StrToFloat(text));
            return;
        case TTypeKind::tkString:
        case TTypeKind::tkLString:
        case TTypeKind::tkWString:
            prop.Set(object, text);
            return;
        // Builds a bit mask from comma-separated element names. With elements A, B, C the text
        // "A,C" sets bits 0 and 2, giving 5. Names are not trimmed, so a blank after a comma makes
        // the name unknown; an empty piece ends the scan, and empty text gives 0.
        case TTypeKind::tkSet: {
            uint32_t mask = 0;
            const TTypeData* element = prop.Type ? prop.Type->ElementType : nullptr;
            std::size_t start = 0;
            while (start <= text.size()) {
                std::size_t comma = text.find(',', start);
                std::string piece =
                    text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                if (piece.empty()) break;
                int ordinal = element ? EnumOrdinal(*element, piece) : -1;
                if (ordinal < 0) InvalidEnum(prop, text);
                // Shifting a 32-bit value by 32 or more is undefined, so larger ordinals set no
                // bit.
                if (ordinal <= 31) mask |= 1u << ordinal;
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
            prop.Set(object, static_cast<int32_t>(mask));
            return;
        }
        case TTypeKind::tkInt64:
            prop.Set(object, StrToInt64(text));
            return;
        default:
            return;
    }
}

// Zero-padded fields keep each part at a fixed column, which TagTextToDateTime depends on. 5 March
// 2024, 14:07:09 and 12 milliseconds becomes "20240305 14:07:09:012".
void DateTimeToTagText(TDateTime value, std::string& text) {
    TDateTimeParts p = DecodeDateTime(value);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.4d%.2d%.2d %.2d:%.2d:%.2d:%.3d", p.year, p.month,
                  p.day, p.hour, p.minute, p.second, p.millisecond);
    text = buffer;
}

// Positions count from 1. Reading 2 characters at position 5 of "20240305" takes "03", returns 3
// and leaves pos at 7. One non-digit or a character past the end turns the whole number into 0,
// yet pos still advances, so the following fields stay aligned.
int32_t ReadNumber(const std::string& text, int& pos, int n) {
    int32_t value = 0;
    bool ok = n > 0;
    for (int i = 0; i < n; ++i) {
        std::size_t index = static_cast<std::size_t>(pos - 1 + i);
        char ch = pos - 1 + i >= 0 && index < text.size() ? text[index] : '\0';
        if (ch < '0' || ch > '9') ok = false;
        else if (ok) value = value * 10 + (ch - '0');
    }
    pos += n;
    return ok ? value : 0;
}

TDateTime TagTextToDateTime(const std::string& text) {
    int pos = 1;
    TDateTimeParts p;
    p.year = ReadNumber(text, pos, 4);
    p.month = ReadNumber(text, pos, 2);
    p.day = ReadNumber(text, pos, 2);
    // Separators are skipped without being checked. The fields start at columns 1, 5, 7, 10, 13,
    // 16 and 19, so a text with only the date reads its time parts as 0.
    ++pos;
    p.hour = ReadNumber(text, pos, 2);
    ++pos;
    p.minute = ReadNumber(text, pos, 2);
    ++pos;
    p.second = ReadNumber(text, pos, 2);
    ++pos;
    p.millisecond = ReadNumber(text, pos, 3);
    return EncodeDateTime(p);
}
