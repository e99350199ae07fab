/*
 * Checks the ownership rules of TComponent: listing and naming under an owner, notifications on
 * insertion and removal, teardown order, and fields bound to component names. Watcher components
 * write what they hear and their own destruction into a journal that the test compares entry by
 * entry, so the order of events counts as much as their content. A component joins its owner's
 * list in its base constructor, but the owner takes over its lifetime only at the handover, and
 * several tests look at the time between the two.
 */
#include "Component.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ComponentClasses.h"
#include "ComponentErrors.h"

namespace {

// Writes what happens to it into a shared journal.
class TWatcher : public TComponent {
    ORB_CLASS_INFO();

public:
    // The journal is borrowed and must outlive the watcher, whose destructor still writes to it.
    // With null the watcher stays silent but still maintains Watched.
    explicit TWatcher(TComponent* owner, std::vector<std::string>* journal = nullptr)
        : TComponent(owner), journal_(journal) {}
    ~TWatcher() override {
        // The base part is still alive here, so Name() works; owned components are freed only
        // afterwards, by the base destructor.
        if (journal_) journal_->push_back("destroy " + Name());
    }

    void Notification(TComponent* component, TOperation operation) override {
        if (journal_ && component != this)
            journal_->push_back(Name() +
                                (operation == opRemove ? " hears remove " : " hears insert ") +
                                component->Name());
        // Forgets the pointer before the component is gone, so Watched does not dangle.
        if (operation == opRemove && component == Watched) Watched = nullptr;
        // The base call passes the news on to owned components. Coming after the journal entry, it
        // puts a parent's line before those of its children.
        TComponent::Notification(component, operation);
    }

    TComponent* Watched = nullptr;

private:
    std::vector<std::string>* journal_;
};

ORB_DEFINE_COMPONENT(TWatcher, &TComponent::StaticClassInfo()) {}

// Fails in its constructor, after its base has joined the owner.
class TFailing : public TComponent {
public:
    // The base constructor has finished, so the language runs the base destructor when this
    // throws, and that takes the component off its owner's list.
    explicit TFailing(TComponent* owner) : TComponent(owner) { throw Exception("cannot create"); }
};

// Notes its place among its owner's components while its constructor runs.
class TPlaceNoting : public TComponent {
public:
    explicit TPlaceNoting(TComponent* owner)
        : TComponent(owner), IndexWhileBuilt(ComponentIndex()) {}
    const int IndexWhileBuilt;
};

TWatcher& AddWatcher(TComponent& owner, const std::string& name,
                     std::vector<std::string>* journal = nullptr) {
    TWatcher& watcher = CreateComponent<TWatcher>(owner, journal);
    // The name is set after construction, so anything announced while the component is built
    // carries an empty name.
    watcher.SetName(name);
    return watcher;
}

}  // namespace

TEST(TComponent, OwnsItsComponentsInCreationOrderAndFindsThemByNameIgnoringCase) {
    TComponent root(nullptr);
    TComponent& a = CreateComponent<TComponent>(root);
    TComponent& b = CreateComponent<TComponent>(root);
    a.SetName("btnRun");
    b.SetName("labVer");
    ASSERT_EQ(root.ComponentCount(), 2);
    EXPECT_EQ(root.Components(0), &a);
    EXPECT_EQ(root.Components(1), &b);
    EXPECT_EQ(a.Owner(), &root);
    EXPECT_EQ(b.ComponentIndex(), 1);
    // A component without an owner has no place in a list and reports -1.
    EXPECT_EQ(root.ComponentIndex(), -1);
    EXPECT_EQ(root.FindComponent("BTNRUN"), &a);
    EXPECT_EQ(root.FindComponent("missing"), nullptr);
    EXPECT_EQ(root.FindComponent(""), nullptr);
    // Valid indexes run from 0 to ComponentCount() - 1, so with two components 2 is already out of
    // range.
    EXPECT_THROW(root.Components(2), EListError);
    EXPECT_THROW(root.Components(-1), EListError);
}

TEST(TComponent, RefusesNamesThatAreNoIdentifiersOrTakenUnderTheSameOwner) {
    TComponent root(nullptr);
    TComponent& a = CreateComponent<TComponent>(root);
    TComponent& b = CreateComponent<TComponent>(root);
    a.SetName("Button1");
    // A leading digit, a space, a hyphen and a letter outside ASCII are each refused.
    for (const char* bad : {"1Button", "my button", "a-b", "Ä"})
        EXPECT_THROW(b.SetName(bad), EComponentError) << bad;
    try {
        b.SetName("BUTTON1");
        FAIL() << "duplicate name accepted";
    } catch (const EComponentError& e) {
        // The message quotes the name as requested, not the spelling "Button1" already in use.
        EXPECT_EQ(e.Message(), "A component named BUTTON1 already exists");
    }
    // Refused names leave the old one in place, here still empty.
    EXPECT_EQ(b.Name(), "");
    a.SetName("button1");               // its own name in another case
    CreateComponent<TComponent>(root);  // several unnamed components may coexist
    TComponent other(nullptr);
    CreateComponent<TComponent>(other).SetName("Button1");  // another owner
    EXPECT_EQ(root.ComponentCount(), 3);
}

TEST(TComponent, DestructionFreesOwnedComponentsLastFirstAndTellsTheRemainingOnes) {
    std::vector<std::string> journal;
    {
        TComponent root(nullptr);
        AddWatcher(root, "First", &journal);
        TWatcher& second = AddWatcher(root, "Second", &journal);
        AddWatcher(second, "Inner", &journal);
        AddWatcher(root, "Third", &journal);
        // Leaves only the teardown in the journal.
        journal.clear();
    }
    // A component's own part is gone before its owned components go.
    const std::vector<std::string> expected = {"Second hears remove Third",
                                               "Inner hears remove Third",
                                               "First hears remove Third",
                                               "destroy Third",
                                               "Inner hears remove Second",
                                               "First hears remove Second",
                                               "destroy Second",
                                               "destroy Inner",
                                               "destroy First"};
    // Third goes first, and the news travels from Second through its child Inner to First. Inner
    // is freed by Second's base destructor, hence "destroy Second" before "destroy Inner", and
    // First is not told about Inner.
    EXPECT_EQ(journal, expected);
}

TEST(TComponent, RemoveComponentNotifiesTheOwnersTreeAndHandsOwnershipBack) {
    std::vector<std::string> journal;
    TComponent root(nullptr);
    TWatcher& keeper = AddWatcher(root, "Keeper", &journal);
    TWatcher& leaver = AddWatcher(root, "Leaver");
    keeper.Watched = &leaver;
    // Ownership moves into taken, which keeps the reference leaver valid while it has no owner.
    std::unique_ptr<TComponent> taken = root.RemoveComponent(leaver);
    EXPECT_EQ(taken.get(), &leaver);
    EXPECT_EQ(leaver.Owner(), nullptr);
    EXPECT_EQ(root.ComponentCount(), 1);
    EXPECT_EQ(keeper.Watched, nullptr);
    // No insert entry appears for Leaver's creation, whereas the explicit InsertComponent below is
    // announced.
    EXPECT_EQ(journal, std::vector<std::string>{"Keeper hears remove Leaver"});

    journal.clear();
    root.InsertComponent(std::move(taken));
    EXPECT_EQ(leaver.Owner(), &root);
    // A component that comes back is added at the end of the list.
    EXPECT_EQ(root.Components(1), &leaver);
    EXPECT_EQ(journal, std::vector<std::string>{"Keeper hears insert Leaver"});

    TComponent stranger(nullptr);
    EXPECT_THROW(stranger.RemoveComponent(leaver), EComponentError);
    auto twin = std::make_unique<TComponent>(nullptr);
    twin->SetName("LEAVER");
    // Names are compared ignoring case on insertion too, so LEAVER clashes with Leaver and the
    // list keeps its two entries.
    EXPECT_THROW(root.InsertComponent(std::move(twin)), EComponentError);
    EXPECT_EQ(root.ComponentCount(), 2);
}

TEST(TComponent, FreeNotificationLinksComponentsOfDifferentOwnersBothWays) {
    TComponent formA(nullptr), formB(nullptr);
    TWatcher& target = AddWatcher(formA, "Target");
    TWatcher& watcher = AddWatcher(formB, "Watcher");
    watcher.Watched = &target;
    // The two have different owners, so removal news within one owner's tree would not reach the
    // watcher without this link.
    target.FreeNotification(&watcher);
    EXPECT_TRUE(target.InState(csFreeNotification));
    formA.FreeComponent(target);
    EXPECT_EQ(watcher.Watched, nullptr);

    // Once unlinked, the watcher is no longer told.
    TWatcher& second = AddWatcher(formA, "Second");
    watcher.Watched = &second;
    second.FreeNotification(&watcher);
    second.RemoveFreeNotification(&watcher);
    formA.FreeComponent(second);
    // Watched still holds the old address, which shows that no notice came. It is only compared
    // with null and must not be followed.
    EXPECT_NE(watcher.Watched, nullptr);

    // A linked watcher destroyed first leaves no reference behind in its partner.
    TWatcher& third = AddWatcher(formA, "Third");
    third.FreeNotification(&watcher);
    // The watcher goes first this time, so freeing third must no longer try to reach it.
    formB.FreeComponent(watcher);
    formA.FreeComponent(third);
}

TEST(TComponent, AComponentWhoseConstructorFailsLeavesItsOwner) {
    std::vector<std::string> journal;
    TComponent root(nullptr);
    AddWatcher(root, "Sibling", &journal);
    EXPECT_THROW(CreateComponent<TFailing>(root), Exception);
    EXPECT_EQ(root.ComponentCount(), 1);
    // The sibling hears of a removal even though construction never finished; the name is empty
    // because none was set yet.
    EXPECT_EQ(journal, std::vector<std::string>{"Sibling hears remove "});
}

// A form's definition is read in its constructor and may look its owner's components over: the
// owner lists a component from the start of its construction on, and owns it once handed over.
TEST(TComponent, AnOwnerListsAComponentWhileItIsBuiltAndOwnsItOnceHandedOver) {
    // Declared outside the block because the adopted watcher writes to it when root is destroyed
    // at the block's end.
    std::vector<std::string> journal;
    {
        TComponent root(nullptr);
        CreateComponent<TComponent>(root);
        // One component is already listed, so the new one sees index 1 while its constructor runs.
        EXPECT_EQ(CreateComponent<TPlaceNoting>(root).IndexWhileBuilt, 1);

        // Dropped by its maker before being handed over, it only leaves the list.
        auto held = std::make_unique<TWatcher>(&root, &journal);
        // Counted although the unique_ptr still owns it; being listed and being owned are
        // separate.
        EXPECT_EQ(root.ComponentCount(), 3);
        held.reset();
        EXPECT_EQ(root.ComponentCount(), 2);

        // AdoptComponent expects a component that was built with this same owner.
        TWatcher& adopted = root.AdoptComponent(std::make_unique<TWatcher>(&root, &journal));
        adopted.SetName("Adopted");
        EXPECT_EQ(root.Components(2), &adopted);
        journal.clear();
    }
    // A single entry shows that the owner freed the adopted component exactly once.
    EXPECT_EQ(journal, std::vector<std::string>{"destroy Adopted"});
}

TEST(TComponent, AComponentBuiltForAnotherOwnerIsRefusedAndFreed) {
    std::vector<std::string> journal;
    TComponent root(nullptr), other(nullptr);
    auto stray = std::make_unique<TWatcher>(&root, &journal);
    stray->SetName("Stray");
    // The pointer is given up even though the call fails: the stray is destroyed, which also takes
    // it off root's list.
    EXPECT_THROW(other.AdoptComponent(std::move(stray)), EComponentError);
    EXPECT_EQ(journal, std::vector<std::string>{"destroy Stray"});
    EXPECT_EQ(root.ComponentCount(), 0);
    EXPECT_EQ(other.ComponentCount(), 0);
}

TEST(TComponent, RegisteredFieldFollowsTheComponentOfItsName) {
    TComponent root(nullptr);
    TWatcher* field = nullptr;
    // The field is bound by reference and follows the name: it is filled when a component takes
    // the name, in any case, and reset to null when that component is renamed or freed.
    root.RegisterField("Watcher1", field);
    TWatcher& watcher = CreateComponent<TWatcher>(root);
    EXPECT_EQ(field, nullptr);
    watcher.SetName("watcher1");
    EXPECT_EQ(field, &watcher);
    watcher.SetName("Renamed");
    EXPECT_EQ(field, nullptr);
    watcher.SetName("Watcher1");
    root.FreeComponent(watcher);
    EXPECT_EQ(field, nullptr);

    TComponent& plain = CreateComponent<TComponent>(root);
    // A plain TComponent does not fit a TWatcher field, so the name is refused and the component
    // stays unnamed.
    EXPECT_THROW(plain.SetName("Watcher1"), EComponentError);
    EXPECT_EQ(plain.Name(), "");
}

TEST(TComponent, BeforeDestructionMarksTheComponentAndItsComponentsAsDestroying) {
    TComponent root(nullptr);
    TComponent& child = CreateComponent<TComponent>(root);
    TComponent& grandchild = CreateComponent<TComponent>(child);
    EXPECT_FALSE(grandchild.InState(csDestroying));
    // The mark spreads down to owned components but not up to the owner. Nothing is freed by this
    // call, so the states can still be read.
    child.BeforeDestruction();
    EXPECT_TRUE(child.InState(csDestroying));
    EXPECT_TRUE(grandchild.InState(csDestroying));
    EXPECT_FALSE(root.InState(csDestroying));
    EXPECT_FALSE(root.InState(csDesigning));
}

TEST(TComponent, PublishesNameAndTag) {
    const TPropInfoList& props = TComponent::StaticClassInfo().Properties();
    ASSERT_EQ(props.Count(), 2);
    EXPECT_EQ(props[0].Name, "Name");
    EXPECT_EQ(props[1].Name, "Tag");
    TComponent root(nullptr);
    TComponent& child = CreateComponent<TComponent>(root);
    // Setting the property from text goes through to the component's name.
    TextToProperty(child, props[0], "edReportID");
    EXPECT_EQ(child.Name(), "edReportID");
    EXPECT_EQ(FindComponentClass("tcomponent"), FindComponentClass("TComponent"));
    EXPECT_NE(FindComponentClass("TWatcher"), nullptr);
    // TFailing has no ORB_DEFINE_COMPONENT, so it cannot be found by name, though CreateComponent
    // can still build it by type.
    EXPECT_EQ(FindComponentClass("TFailing"), nullptr);
}
