/*
 * Reads definitions into live data modules and checks the components, property values, handlers
 * and references that result. A module is created empty and then given its text through Read, so a
 * test can register more handlers in between. TProbe supplies the properties to set and
 * TProbeModule the field and handlers to bind; both write to one shared journal, from which the
 * order of load, create and destroy calls is checked. The fixture empties that journal before each
 * test and holds the application the modules live in.
 */
#include "DefinitionReader.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Application.h"
#include "ComponentClasses.h"
#include "ComponentErrors.h"
#include "DataModule.h"

namespace {

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

enum TShape { shCircle, shSquare, shTriangle };

// A function-local static is built on first use and keeps its address, which ShapesType relies on
// when it stores a pointer to it.
const TTypeData& ShapeType() {
    static const TTypeData type{"TShape", {"shCircle", "shSquare", "shTriangle"}};
    return type;
}

// The set lists no names of its own; its elements are looked up in the enum type it points to.
const TTypeData& ShapesType() {
    static const TTypeData type{"TShapes", {}, false, &ShapeType()};
    return type;
}

// A nested object property, set in place ("Font.Height = -11").
class TProbeFont : public TPersistent {
    ORB_CLASS_INFO();

public:
    int32_t Height = 0;
};

ORB_DEFINE_CLASS(TProbeFont, &TPersistentClassInfo()) {
    c.Integer("Height", &TProbeFont::Height);
}

// A component with a property of every form a definition can give, which notes its load.
class TProbe : public TComponent {
    ORB_CLASS_INFO();

public:
    explicit TProbe(TComponent* owner) : TComponent(owner) {}

    std::string Caption;
    int32_t Count = 0;
    bool Active = false;
    TShape Shape = shCircle;
    uint32_t Shapes = 0;
    TNotifyEvent OnChange;
    // Takes a second parameter, unlike OnChange, so a handler that takes only the sender must be
    // refused for it.
    std::function<void(TObject* sender, int& count)> OnCount;

    const TStringList& Items() const { return items_; }
    void SetItems(const TStringList& lines) { items_.Assign(lines); }
    const TStringList& Lines() const { return lines_; }
    TProbe* Partner() const { return partner_; }
    // FreeNotification asks the partner to announce its end to this probe, which matters when the
    // partner belongs to another module and can go first. Null is allowed and just clears the
    // reference.
    void SetPartner(TProbe* partner) {
        partner_ = partner;
        if (partner_) partner_->FreeNotification(this);
    }
    TProbeFont* Font() const { return font_.get(); }

    void SetParentComponent(TComponent* parent) override { ParentSeen = parent; }
    void Notification(TComponent* component, TOperation operation) override {
        // Comparing with the current partner means that a notice from a former partner, whose
        // registration is not withdrawn, changes nothing.
        if (operation == opRemove && component == partner_) partner_ = nullptr;
        TComponent::Notification(component, operation);
    }

    TComponent* ParentSeen = nullptr;
    TProbe* PartnerAtLoad = nullptr;
    bool LoadingAtLoad = false;

protected:
    // The state is sampled before the base call, so the test sees what a component finds on
    // entering Loaded: csLoading still set and its references already resolved.
    void Loaded() override {
        LoadingAtLoad = InState(csLoading);
        PartnerAtLoad = partner_;
        TComponent::Loaded();
        Journal().push_back("Loaded " + Name());
    }

private:
    TStringList items_;
    TStringList lines_;
    TProbe* partner_ = nullptr;
    // Owned by the probe and present from construction, so "Font.Height" has an object to act on
    // without a setter for Font.
    std::unique_ptr<TProbeFont> font_ = std::make_unique<TProbeFont>();
};

ORB_DEFINE_COMPONENT(TProbe, &TComponent::StaticClassInfo()) {
    c.String("Caption", &TProbe::Caption);
    c.Integer("Count", &TProbe::Count);
    c.Boolean("Active", &TProbe::Active, 0);
    c.Enum("Shape", &TProbe::Shape, ShapeType());
    c.Set("Shapes", &TProbe::Shapes, ShapesType());
    c.Strings("Items", &TProbe::Items, &TProbe::SetItems);
    // Registered without a setter, yet a definition can still fill the list, as the test with
    // Lines = ('x') shows.
    c.Strings("Lines", &TProbe::Lines, nullptr);
    // The class given here limits what a reference may name: "Partner = dmProbe" finds a component
    // but fails, because it is not a TProbe.
    c.Object("Partner", &TProbe::Partner, TProbe::StaticClassInfo(), &TProbe::SetPartner);
    c.Object("Font", &TProbe::Font, TProbeFont::StaticClassInfo());
    c.Event("OnChange", &TProbe::OnChange);
    c.Event("OnCount", &TProbe::OnCount);
}

// A data module that reads the definition it is given, with a handler and a field.
class TProbeModule : public TDataModule {
    ORB_CLASS_INFO();

public:
    // Registration has to come before Read, since the definition finds fields and handlers by
    // these names. Probe1 is set when a component of that name is read, and a component of an
    // unfitting class is an error.
    explicit TProbeModule(TComponent* owner) : TDataModule(owner) {
        RegisterField("Probe1", Probe1);
        RegisterMethod("ProbeChange", &TProbeModule::ProbeChange);
        RegisterMethod("ModuleCreate", &TProbeModule::ModuleCreate);
        RegisterMethod("ModuleDestroy", &TProbeModule::ModuleDestroy);
    }

    void Read(std::string_view definition) { CreateFromDefinition(definition); }

    void ProbeChange(TObject* sender) { ChangedBy = sender; }
    void ModuleCreate(TObject*) { Journal().push_back("Create " + Name()); }
    void ModuleDestroy(TObject*) { Journal().push_back("Destroy " + Name()); }

    TProbe* Probe1 = nullptr;
    TObject* ChangedBy = nullptr;

protected:
    void Loaded() override {
        TDataModule::Loaded();
        Journal().push_back("Loaded " + Name());
    }
};

ORB_DEFINE_COMPONENT(TProbeModule, &TDataModule::StaticClassInfo()) {}

// The index runs over all components the module owns, nested ones included, in declared order. The
// cast to a reference throws if the component is not a TProbe, so a wrong class cannot go
// unnoticed.
TProbe& ProbeAt(TComponent& root, int index) {
    return dynamic_cast<TProbe&>(*root.Components(index));
}

class DefinitionReaderTest : public ::testing::Test {
protected:
    // The journal is static and outlives each fixture, so entries left by an earlier test would
    // otherwise show up in this one.
    void SetUp() override { Journal().clear(); }

    // The tests do not delete the module returned; one that has to go early is released through
    // app.FreeComponent.
    TProbeModule& ReadModule(std::string_view definition) {
        TProbeModule& module = app.CreateForm<TProbeModule>();
        module.Read(definition);
        return module;
    }

    TApplication app;
};

}  // namespace

TEST_F(DefinitionReaderTest, ConstructsInDeclaredOrderResolvesReferencesThenCompletesLoading) {
    // First names Third before Third is declared, and Third names First back, so the reader has to
    // set references after constructing the components.
    TProbeModule& module = ReadModule(R"(
object dmProbe: TProbeModule
  OnCreate = ModuleCreate
  object First: TProbe
    Partner = Third
    object Nested: TProbe
    end
  end
  object Second: TProbe
  end
  object Third: TProbe
    Partner = First
  end
end)");
    EXPECT_EQ(module.Name(), "dmProbe");
    // Ownership is flat while parents follow the nesting: Nested is the module's component 1,
    // right after First, but its parent is First.
    ASSERT_EQ(module.ComponentCount(), 4);
    TProbe& first = ProbeAt(module, 0);
    TProbe& nested = ProbeAt(module, 1);
    TProbe& third = ProbeAt(module, 3);
    EXPECT_EQ(first.Name(), "First");
    EXPECT_EQ(nested.Name(), "Nested");
    EXPECT_EQ(ProbeAt(module, 2).Name(), "Second");
    EXPECT_EQ(nested.Owner(), &module);
    EXPECT_EQ(nested.ParentSeen, &first);
    EXPECT_EQ(first.ParentSeen, &module);
    EXPECT_EQ(first.PartnerAtLoad, &third);  // a forward reference, resolved before Loaded
    EXPECT_EQ(third.Partner(), &first);
    EXPECT_TRUE(first.LoadingAtLoad);
    EXPECT_FALSE(first.InState(csLoading));
    EXPECT_FALSE(first.InState(csReading));
    EXPECT_FALSE(module.InState(csLoading));
    // The module's own Loaded comes before those of its components, whereas OnCreate fires after
    // the last of them, so a create handler finds the whole module loaded.
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"Loaded dmProbe", "Loaded First", "Loaded Nested",
                                        "Loaded Second", "Loaded Third", "Create dmProbe"}));
}

TEST_F(DefinitionReaderTest, SetsPropertiesByNameThroughTheClassMetadata) {
    // Besides the value forms, this covers names matched without regard to case (TRUE, shsquare)
    // and both ways to fill a list, through "Items.Strings" and through "Lines" directly.
    TProbeModule& module = ReadModule(R"(
object dmProbe: TProbeModule
  object Probe1: TProbe
    Tag = 7
    Caption = 'Yes, I''ve included part of'#13#10 +
      'application''s log'
    Count = -11
    Active = TRUE
    Shape = shsquare
    Shapes = [shCircle, shTriangle]
    Items.Strings = (
      ''
      '"Cancel","&Anuluj"')
    Lines = ('x')
    Font.Height = -13
    OnChange = ProbeChange
  end
end)");
    ASSERT_NE(module.Probe1, nullptr);
    TProbe& probe = *module.Probe1;
    EXPECT_EQ(probe.Tag, 7);
    EXPECT_EQ(probe.Caption, "Yes, I've included part of\r\napplication's log");
    EXPECT_EQ(probe.Count, -11);
    EXPECT_TRUE(probe.Active);
    EXPECT_EQ(probe.Shape, shSquare);
    // Each element sets the bit of its ordinal: shCircle is bit 0 and shTriangle bit 2, so 1 + 4 =
    // 5, with bit 1 for shSquare left clear.
    EXPECT_EQ(probe.Shapes, 0b101u);
    ASSERT_EQ(probe.Items().Count(), 2);
    EXPECT_EQ(probe.Items()[0], "");
    // Quotes and commas inside a list item are plain text; the item is not split at them.
    EXPECT_EQ(probe.Items()[1], "\"Cancel\",\"&Anuluj\"");
    ASSERT_EQ(probe.Lines().Count(), 1);
    EXPECT_EQ(probe.Font()->Height, -13);

    ASSERT_TRUE(probe.OnChange);
    probe.OnChange(&probe);
    EXPECT_EQ(module.ChangedBy, &probe);
}

TEST_F(DefinitionReaderTest, BindsHandlersRegisteredAsFunctions) {
    // Created by hand instead of through ReadModule, because CountHandler must be registered
    // before the definition that names it is read.
    TProbeModule& module = app.CreateForm<TProbeModule>();
    // The lambda is wrapped explicitly so that the registered type equals that of OnCount. The
    // definition writes countHANDLER, which matches as case is ignored.
    module.RegisterMethod("CountHandler",
                          std::function<void(TObject*, int&)>([](TObject*, int& n) { n = 42; }));
    module.Read(
        "object dmProbe: TProbeModule\n object Probe1: TProbe\n  OnCount = countHANDLER\n "
        "end\nend");
    int count = 0;
    module.Probe1->OnCount(module.Probe1, count);
    EXPECT_EQ(count, 42);
}

TEST_F(DefinitionReaderTest, ReferencesReachComponentsOfOtherModulesAndAreDroppedWhenTheyGo) {
    const char* first = "object dmFirst: TProbeModule\n  object Target: TProbe\n  end\nend";
    TProbeModule& target = ReadModule(first);
    // The part before the dot names another module of the same application, the part after it a
    // component there, both regardless of case.
    TProbeModule& user = ReadModule(
        "object dmUser: TProbeModule\n  object Probe1: TProbe\n    Partner = DMFIRST.target\n"
        "  end\nend");
    EXPECT_EQ(user.Probe1->Partner(), target.Components(0));

    // A module name already in use gets a numbered suffix instead of an error, unlike a repeated
    // component name within one module.
    TProbeModule& again = ReadModule(first);
    EXPECT_EQ(again.Name(), "dmFirst_1");
    EXPECT_EQ(ReadModule(first).Name(), "dmFirst_2");

    // Freeing the module destroys Target, whose notice reaches Probe1 through the FreeNotification
    // made in SetPartner; without it Partner would point to freed memory.
    app.FreeComponent(target);
    EXPECT_EQ(user.Probe1->Partner(), nullptr);
}

TEST_F(DefinitionReaderTest, DataModuleFiresOnDestroyWhileStillWhole) {
    TProbeModule& module =
        ReadModule("object dmGone: TProbeModule\n  OnDestroy = ModuleDestroy\nend");
    // Drops the "Loaded dmGone" entry, so that the comparison below sees only what freeing the
    // module adds.
    Journal().clear();
    app.FreeComponent(module);
    // The handler is a method of TProbeModule and uses its name, so the event must fire before
    // that part of the object is destroyed.
    EXPECT_EQ(Journal(), std::vector<std::string>{"Destroy dmGone"});
}

TEST_F(DefinitionReaderTest, ReadingErrorsNameTheLineAndTheProperty) {
    struct Case {
        const char* body;  // the lines inside "object dmProbe: TProbeModule" ... "end"
        int line;
        const char* message;
    } cases[] = {
        {" object X: TNoSuchClass\n end", 2, "Class TNoSuchClass not found"},
        {" object Probe1: TProbe\n  Colour = 'red'\n end", 3,
         "Error reading Probe1.Colour: Property Colour does not exist"},
        {" object Probe1: TProbe\n  Shape = shHexagon\n end", 3,
         "Error reading Probe1.Shape: Invalid enum value of property \"Shape\": \"shHexagon\""},
        {" object Probe1: TProbe\n  Count = ten\n end", 3,
         "Error reading Probe1.Count: Invalid value of property \"Count\": \"ten\""},
        {" object Probe1: TProbe\n  OnChange = Nowhere\n end", 3,
         "Error reading Probe1.OnChange: Method Nowhere not found"},
        {" object Probe1: TProbe\n  OnCount = ProbeChange\n end", 3,
         "Error reading Probe1.OnCount: Method ProbeChange does not fit event OnCount"},
        {" object Probe1: TProbe\n  OnChange = 'ProbeChange'\n end", 3,
         "Error reading Probe1.OnChange: Expected the name of a handler"},
        {" object Probe1: TProbe\n  Caption = ('a')\n end", 3,
         "Error reading Probe1.Caption: Property Caption is not a list of texts"},
        {" object Probe1: TProbe\n  Caption.Height = 1\n end", 3,
         "Error reading Probe1.Caption.Height: Property Caption holds no object"},
        {" object Probe1: TProbe\n\n  Partner = Nobody\n end", 4,
         "Error reading Probe1.Partner: Component Nobody not found"},
        {" object Probe1: TProbe\n  Partner = dmProbe\n end", 3,
         "Error reading Probe1.Partner: Component dmProbe is not a TProbe"},
        {" object Probe1: TProbe\n end\n object PROBE1: TProbe\n end", 4,
         "A component named PROBE1 already exists"},
        {" object Probe1: TComponent\n end", 2, "Component Probe1 does not fit the field Probe1"},
        {" object Probe1: TProbe\n  Caption = 'x\n end", 3, "Unterminated text"},
    };
    for (const Case& c : cases) {
        std::string definition = std::string("object dmProbe: TProbeModule\n") + c.body + "\nend";
        // A fresh application for each case keeps a half-read module out of the next one, where
        // the name dmProbe would already be taken.
        TApplication local;
        try {
            local.CreateForm<TProbeModule>().Read(definition);
            ADD_FAILURE() << "no error for:\n" << definition;
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Line(), c.line) << definition;
            // The whole message is compared, so a syntax error from the parser must also arrive
            // with its "Line n: " prefix just once.
            EXPECT_EQ(e.Message(), "Line " + std::to_string(c.line) + ": " + c.message);
        }
    }
}

TEST_F(DefinitionReaderTest, RefusesTheDefinitionOfAnotherClass) {
    TProbeModule& module = app.CreateForm<TProbeModule>();
    try {
        module.Read("\nobject frmOther: TProbe\nend");
        FAIL() << "read into the wrong class";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message(),
                  "Line 2: The definition of a TProbe cannot be read into a TProbeModule");
    }
}
