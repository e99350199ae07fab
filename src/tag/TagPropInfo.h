#pragma once
// The class-metadata table: one description per persistable or translatable class, its published
// properties in order, and the text form of every property kind.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

#include "Convert.h"
#include "RtlErrors.h"
#include "RtlObject.h"

// Raised by the property conversions and by GetPropList for a class without metadata.
ORB_DECLARE_EXCEPTION(EPropertyError, Exception);

enum class TTypeKind {
    tkInteger, tkChar, tkEnumeration, tkFloat, tkString, tkSet, tkClass, tkMethod, tkWChar,
    tkLString, tkWString, tkVariant, tkArray, tkRecord, tkInterface, tkInt64, tkDynArray,
};

class TClassInfo;

// A property's type: value names of enumerations, element type of sets, date-time flag of
// floating-point types, identifier mapping of integer types, class of class types.
struct TTypeData {
    std::string Name;
    std::vector<std::string> EnumNames;
    bool IsBoolean = false;
    const TTypeData* ElementType = nullptr;
    bool IsDateTime = false;
    std::vector<std::pair<std::string, int32_t>> Identifiers;
    const TClassInfo* ClassType = nullptr;
};

// The value of one property: an ordinal, a floating-point number, a 64-bit integer, a string or
// an object reference.
using TPropValue = std::variant<int32_t, double, int64_t, std::string, TObject*>;

enum class TStoredMode { Always, Never, Predicate };

constexpr int32_t kNoDefault = INT32_MIN;

// One published property.
struct TPropInfo {
    std::string Name;
    int Index = 0;
    TTypeKind Kind = TTypeKind::tkLString;
    const TTypeData* Type = nullptr;
    std::function<TPropValue(TObject&)> Get;
    // Empty for a read-only property.
    std::function<void(TObject&, const TPropValue&)> Set;
    TStoredMode Stored = TStoredMode::Always;
    std::function<bool(TObject&)> StoredIf;
    int32_t Default = kNoDefault;
    // Events only: binds a handler given as a std::any holding the event's own function type;
    // false when the handler does not fit the event.
    std::function<bool(TObject&, const std::any&)> SetMethod;

    bool IsObject() const { return Kind == TTypeKind::tkClass; }
};

// The published properties of one class in index order.
class TPropInfoList {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    const TPropInfo& operator[](int i) const { return *items_[i]; }
    // Index of the first property named exactly Name, or -1.
    int IndexOfName(const std::string& name) const;
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    friend class TClassInfo;
    std::vector<const TPropInfo*> items_;
};

class TClassInfo {
public:
    TClassInfo(std::string name, std::type_index type, const TClassInfo* parent);

    const std::string& Name() const { return name_; }
    std::type_index Type() const { return type_; }
    const TClassInfo* Parent() const { return parent_; }
    // True when this class is Other or derives from it.
    bool InheritsFrom(const TClassInfo* other) const;
    // Ancestors' properties first, then this class's own in declaration order.
    const TPropInfoList& Properties() const { return all_; }

    // Adds a property; one of an ancestor's name keeps the ancestor's position.
    TPropInfo& AddProperty(TPropInfo prop);

private:
    std::string name_;
    std::type_index type_;
    const TClassInfo* parent_;
    std::vector<std::unique_ptr<TPropInfo>> own_;
    TPropInfoList all_;
};

// Registers a class description; the table keeps it for the life of the program.
const TClassInfo& RegisterClassInfo(std::unique_ptr<TClassInfo> info);
// The description of Object's exact class, or none.
const TClassInfo* GetClassInfo(const TObject& object);
const TClassInfo* FindClassInfo(const std::string& className);
// Metadata of the run-time library's own persistable classes.
const TClassInfo& TObjectClassInfo();
const TClassInfo& TPersistentClassInfo();
const TClassInfo& TStringListClassInfo();
const TClassInfo& TCollectionClassInfo();
const TClassInfo& TCollectionItemClassInfo();
// The class name from the metadata table, or the compiler's name for an undescribed class.
std::string ClassNameOf(const TObject& object);
// True when Object's class is described and descends from Base.
bool ObjectInheritsFrom(const TObject& object, const TClassInfo& base);

// All published properties of Object's class; EPropertyError when the class has no metadata.
const TPropInfoList& GetPropList(const TObject& object);
bool IsStoredValue(TObject& object, const TPropInfo& prop);
void PropertyToText(TObject& object, const TPropInfo& prop, std::string& text);
void TextToProperty(TObject& object, const TPropInfo& prop, const std::string& text);

void DateTimeToTagText(TDateTime value, std::string& text);
TDateTime TagTextToDateTime(const std::string& text);
// The N characters from Pos as a decimal integer, 0 when they are not one; Pos advances by N.
int32_t ReadNumber(const std::string& text, int& pos, int n);
