// Loads arbitrary bytes as a document into a report-like persistent object. A load may only end
// in success or in an Exception-derived error; anything else escapes and is a finding. What loads
// must also survive a save and a second load unchanged, and load alike, or fail with the same
// error, through the general path that reads one character at a time.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "Collection.h"
#include "StringList.h"
#include "TagPersist.h"
#include "TagGeneralPath.h"

namespace {

enum TFuzzKind : uint8_t { fkInfo, fkSmall, fkLarge };

const TTypeData& FuzzKindType() {
    static const TTypeData type{"TFuzzKind", {"fkInfo", "fkSmall", "fkLarge"}};
    return type;
}

const TTypeData& FuzzKindsType() {
    // The set has no names of its own and points at the enum that supplies them.
    static const TTypeData type{"TFuzzKinds", {}, false, &FuzzKindType()};
    return type;
}

const TTypeData& FuzzStampType() {
    static const TTypeData type{"TDateTime", {}, false, nullptr, true};
    return type;
}

class TFuzzPart : public TCollectionItem {
    ORB_CLASS_INFO();
    std::string Caption;
    int64_t Size = 0;
    char Mark = 'a';
};
ORB_DEFINE_CLASS(TFuzzPart, &TCollectionItemClassInfo()) {
    c.String("Caption", &TFuzzPart::Caption);
    c.Int64("Size", &TFuzzPart::Size);
    c.Char("Mark", &TFuzzPart::Mark);
}

class TFuzzDomain : public TTagPersistent {
    ORB_CLASS_INFO();
    using TTagPersistent::TTagPersistent;
    // Lends the list while the unique_ptr keeps owning it. The property is registered without a
    // setter, so a load can fill this list but not swap it for another.
    TStringList* Items() const { return items.get(); }
    std::string DomainName;
    std::unique_ptr<TStringList> items = std::make_unique<TStringList>();
};
ORB_DEFINE_CLASS(TFuzzDomain, &TTagPersistent::StaticClassInfo()) {
    c.String("Name", &TFuzzDomain::Name).NotStored();
    c.String("DomainName", &TFuzzDomain::DomainName);
    c.Object("Items", &TFuzzDomain::Items, TStringListClassInfo());
}

// Every element that names no property becomes a domain.
class TFuzzReport : public TTagPersistent {
    ORB_CLASS_INFO();
    TFuzzReport() : TTagPersistent(nullptr) { inner = std::make_unique<TFuzzDomain>(this); }
    TStringList* Flags() const { return flags.get(); }
    TCollection* Parts() const { return parts.get(); }
    TFuzzDomain* Inner() const { return inner.get(); }
    // An object property whose getter yields null, so a document can name a property that has no
    // object behind it.
    TObject* LinkX() const { return nullptr; }
    // Ignores both arguments: whatever the element is called, the caller receives a new domain and
    // owns it.
    std::unique_ptr<TObject> CreateChild(TObject&, const std::string&) override {
        return std::make_unique<TFuzzDomain>(this);
    }

    std::string RID;
    TFuzzKind Kind = fkInfo;
    uint32_t Kinds = 0;
    int32_t Count = 0;
    bool Urgent = false;
    double Stamp = 0;
    double Ratio = 0;
    std::unique_ptr<TStringList> flags = std::make_unique<TStringList>();
    // The collection makes its items through this function, so a loaded part is a TFuzzPart with
    // the properties registered above.
    std::unique_ptr<TCollection> parts =
        std::make_unique<TCollection>([] { return std::make_unique<TFuzzPart>(); });
    std::unique_ptr<TFuzzDomain> inner;
};
ORB_DEFINE_CLASS(TFuzzReport, &TTagPersistent::StaticClassInfo()) {
    c.String("Name", &TFuzzReport::Name).NotStored();
    c.String("RID", &TFuzzReport::RID);
    c.Enum("Kind", &TFuzzReport::Kind, FuzzKindType());
    // Read but never written: a set has no written form, so it could not come back.
    c.Set("Kinds", &TFuzzReport::Kinds, FuzzKindsType(), 0).NotStored();
    c.Integer("Count", &TFuzzReport::Count);
    c.Boolean("Urgent", &TFuzzReport::Urgent, 0);
    c.Float("Stamp", &TFuzzReport::Stamp, &FuzzStampType());
    c.Float("Ratio", &TFuzzReport::Ratio);
    c.Object("Flags", &TFuzzReport::Flags, TStringListClassInfo());
    c.Object("Parts", &TFuzzReport::Parts, TCollectionClassInfo());
    c.Object("Inner", &TFuzzReport::Inner, TFuzzDomain::StaticClassInfo());
    c.Object("LinkX", &TFuzzReport::LinkX, TObjectClassInfo());
}

// Built at the first input and reused for later ones, so the wrappers are registered once. The
// context is never deleted, so its destructor does not run at exit.
TTagPersistContext& Context() {
    static TTagPersistContext* context = [] {
        auto* c = new TTagPersistContext;
        RegisterStandardWrappers(*c);
        return c;
    }();
    return *context;
}

// The same, reading through the general path (TagGeneralPath.h).
TTagPersistContext& GeneralContext() {
    static TTagPersistContext* context = [] {
        auto* c = new TTagPersistContext;
        RegisterStandardWrappers(*c);
        c->EngineClass = [](TTagLibContext& ctx) { return MakeTagEngine<TTagGeneralEngine>(&ctx); };
        return c;
    }();
    return *context;
}

// The error text of loading Input into Report, empty when it loads.
template <class Load>
std::string LoadError(Load load) {
    try {
        load();
    } catch (const Exception& e) {
        return e.ClassName() + ": " + e.Message();
    }
    return {};
}

// Prints both texts before the abort, which is what makes the fuzzer record the input as a crash.
[[noreturn]] void Finding(const char* what, const std::string& a, const std::string& b) {
    std::fprintf(stderr, "%s\n--- first ---\n%s\n--- second ---\n%s\n", what, a.c_str(), b.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    TTagPersistContext& context = Context();
    const std::string input(reinterpret_cast<const char*>(data), size);
    TFuzzReport report;
    const std::string error = LoadError([&] { context.LoadFromString(input, &report); });

    // The general path must give the same object or the same error.
    TFuzzReport general;
    TTagEngine& engine = GeneralContext().GetEngine();
    TTagCharByCharStream stream;
    stream.SetText(input);
    const std::string generalError = LoadError([&] {
        engine.SetStream(&stream);
        engine.SetRoot(&general);
        engine.ReadDocument();
    });
    engine.SetStream(nullptr);
    if (error != generalError) Finding("the general path fails differently", error, generalError);
    if (!error.empty()) return 0;

    std::string first, second;
    context.SaveToString(&report, true, first);
    context.SaveToString(&general, true, second);
    if (first != second) Finding("the general path loads differently", first, second);
    TFuzzReport again;
    try {
        context.LoadFromString(first, &again);
    } catch (const Exception& e) {
        Finding(("a saved document does not load: " + e.Message()).c_str(), input, first);
    }
    context.SaveToString(&again, true, second);
    if (first != second) Finding("a saved document loads differently", first, second);
    return 0;
}
