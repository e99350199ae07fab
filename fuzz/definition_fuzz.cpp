// Reads arbitrary bytes as the stored definition of a data module: first into the tree of the
// text form, then into a module whose components have a property of every kind a definition
// can set. Both may only succeed or raise EReadError; anything else escapes and is a finding,
// as is a module whose field lost track of its component or that does not come apart cleanly.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ComponentClasses.h"
#include "ComponentErrors.h"
#include "DataModule.h"
#include "DefinitionParser.h"
#include "DefinitionReader.h"
#include "StringList.h"

namespace {

enum TFuzzShape { fsCircle, fsSquare, fsTriangle };

const TTypeData& FuzzShapeType() {
    static const TTypeData type{"TFuzzShape", {"fsCircle", "fsSquare", "fsTriangle"}};
    return type;
}

const TTypeData& FuzzShapesType() {
    static const TTypeData type{"TFuzzShapes", {}, false, &FuzzShapeType()};
    return type;
}

// An object property set in place ("Font.Height = -11").
class TFuzzFont : public TPersistent {
    ORB_CLASS_INFO();

public:
    int32_t Height = 0;
    std::string Name;
};

ORB_DEFINE_CLASS(TFuzzFont, &TPersistentClassInfo()) {
    c.Integer("Height", &TFuzzFont::Height);
    c.String("Name", &TFuzzFont::Name);
}

class TFuzzItem : public TComponent {
    ORB_CLASS_INFO();

public:
    explicit TFuzzItem(TComponent* owner) : TComponent(owner) {}

    std::string Caption;
    int32_t Count = 0;
    int64_t Size = 0;
    bool Active = false;
    char Mark = 'a';
    double Ratio = 0;
    TFuzzShape Shape = fsCircle;
    uint32_t Shapes = 0;
    TNotifyEvent OnChange;
    std::function<void(TObject* sender, int& count)> OnCount;

    const TStringList& Items() const { return items_; }
    void SetItems(const TStringList& lines) { items_.Assign(lines); }
    TFuzzItem* Partner() const { return partner_; }
    void SetPartner(TFuzzItem* partner) {
        partner_ = partner;
        if (partner_) partner_->FreeNotification(this);
    }
    TFuzzFont* Font() const { return font_.get(); }

    void Notification(TComponent* component, TOperation operation) override {
        if (operation == opRemove && component == partner_) partner_ = nullptr;
        TComponent::Notification(component, operation);
    }

private:
    TStringList items_;
    TFuzzItem* partner_ = nullptr;
    std::unique_ptr<TFuzzFont> font_ = std::make_unique<TFuzzFont>();
};

ORB_DEFINE_COMPONENT(TFuzzItem, &TComponent::StaticClassInfo()) {
    c.String("Caption", &TFuzzItem::Caption);
    c.Integer("Count", &TFuzzItem::Count);
    c.Int64("Size", &TFuzzItem::Size);
    c.Boolean("Active", &TFuzzItem::Active, 0);
    c.Char("Mark", &TFuzzItem::Mark);
    c.Float("Ratio", &TFuzzItem::Ratio);
    c.Enum("Shape", &TFuzzItem::Shape, FuzzShapeType());
    c.Set("Shapes", &TFuzzItem::Shapes, FuzzShapesType());
    c.Strings("Items", &TFuzzItem::Items, &TFuzzItem::SetItems);
    c.Object("Partner", &TFuzzItem::Partner, TFuzzItem::StaticClassInfo(),
             &TFuzzItem::SetPartner);
    c.Object("Font", &TFuzzItem::Font, TFuzzFont::StaticClassInfo());
    c.Event("OnChange", &TFuzzItem::OnChange);
    c.Event("OnCount", &TFuzzItem::OnCount);
}

// The root: a module with a field bound to its component "Item1" and two handlers.
class TFuzzModule : public TDataModule {
    ORB_CLASS_INFO();

public:
    explicit TFuzzModule(TComponent* owner) : TDataModule(owner) {
        RegisterField("Item1", Item1);
        RegisterMethod("ItemChange", &TFuzzModule::ItemChange);
        RegisterMethod("ItemCount", &TFuzzModule::ItemCount);
    }

    void ItemChange(TObject*) {}
    void ItemCount(TObject*, int& count) { ++count; }

    TFuzzItem* Item1 = nullptr;
};

ORB_DEFINE_COMPONENT(TFuzzModule, &TDataModule::StaticClassInfo()) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        (void)ParseDefinition(text);
    } catch (const EReadError&) {
        return 0;
    }
    auto module = std::make_unique<TFuzzModule>(nullptr);
    try {
        ReadComponentDefinition(*module, text);
    } catch (const EReadError&) {
    }
    // The field follows the component of its name, whichever way the reading ended.
    if (module->Item1 != dynamic_cast<TFuzzItem*>(module->FindComponent("Item1"))) {
        std::fprintf(stderr, "the field Item1 does not point at the component Item1\n");
        std::abort();
    }
    return 0;
}
