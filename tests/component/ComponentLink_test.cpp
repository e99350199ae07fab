// Link properties of persistent objects that hold components.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Component.h"
#include "ComponentClasses.h"
#include "TagPersist.h"

namespace {

// Has its own class info, so the test covers a link to a derived class as well as to TComponent
// itself.
class TLinkedPart : public TComponent {
    ORB_CLASS_INFO();

public:
    using TComponent::TComponent;
};
ORB_DEFINE_COMPONENT(TLinkedPart, &TComponent::StaticClassInfo()) {}

// A record whose one property is a link.
class TLinkRecord : public TTagPersistent {
    ORB_CLASS_INFO();

public:
    TObject* LinkTarget() const { return target; }
    // A plain pointer that does not own its component; the published property reads it through
    // LinkTarget.
    TObject* target = nullptr;
};
ORB_DEFINE_CLASS(TLinkRecord, &TTagPersistent::StaticClassInfo()) {
    // Only a getter is registered, so the test looks for the loaded link among the record's fix
    // links and not in target.
    c.Object("LinkTarget", &TLinkRecord::LinkTarget, TObjectClassInfo());
}

std::string Saved(TLinkRecord& record) {
    TTagPersistContext context;
    // Without the header the output is just the record's element, which can be compared as a
    // whole.
    context.GetEngine().WriteHeader = false;
    return context.SaveToString(&record);
}

TEST(ComponentLink, ALinkToAComponentIsWrittenAsItsNameAndReadBackAsAFixLink) {
    TComponent owner(nullptr);
    TComponent& plain = CreateComponent<TComponent>(owner);
    plain.SetName("btnRun");
    TLinkedPart& derived = CreateComponent<TLinkedPart>(owner);
    derived.SetName("Part_2");
    // Stays unnamed on purpose: its link is written as an empty element and still yields one fix
    // link, with an empty name.
    TLinkedPart& unnamed = CreateComponent<TLinkedPart>(owner);
    const struct {
        TComponent* target;
        std::string link;
    } cases[] = {{&plain, "btnRun"}, {&derived, "Part_2"}, {&unnamed, ""}};
    for (const auto& c : cases) {
        TLinkRecord record;
        record.target = c.target;
        const std::string document = Saved(record);
        // The element name is the class name without its leading T.
        EXPECT_EQ(document, "<LinkRecord><Name></Name><LinkTarget>" + c.link +
                                "</LinkTarget></LinkRecord>\r\n");
        TTagPersistContext context;
        TLinkRecord back;
        context.LoadFromString(document, &back);
        ASSERT_EQ(back.FixLinks().size(), 1u) << c.link;
        EXPECT_EQ(back.FixLinks()[0].LinkName, c.link);
    }
}

}  // namespace
