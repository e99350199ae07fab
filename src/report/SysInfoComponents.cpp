/*
 * Connects the system-information components to the functions that gather the facts, and registers
 * their classes. A component takes its roots from its owner through HostRootsOf when it is
 * created; TcxCpu40 also reads its figures then, while TLMDSysInfo asks anew on each call.
 */
#include "SysInfoComponents.h"

#include "ComponentClasses.h"
#include "uCPUInfo.h"

const THostRoots& HostRootsOf(const TComponent* owner) {
    if (const auto* rooted = dynamic_cast<const THostRootsOwner*>(owner))
        return rooted->HostRoots();
    return THostRoots::System();
}

ORB_DEFINE_COMPONENT(TLMDSysInfo, &TComponent::StaticClassInfo()) {}

std::string TLMDSysInfo::ProcessorType() const {
    return ProcessorTypeText(ProcessorInfo(roots_).TypeCode);
}

ORB_DEFINE_COMPONENT(TcxCpu40, &TComponent::StaticClassInfo()) {}

TcxCpu40::TcxCpu40(TComponent* owner) : TComponent(owner) {
    TProcessorInfo info = ProcessorInfo(HostRootsOf(owner));
    name_ = info.Name;
    speed_ = info.SpeedMHz;
}

namespace {

void DescribeExecManager(TClassBuilder<TKvExecManagerComponent>& c) {
    TPropInfo visible;
    visible.Name = "Visible";
    visible.Kind = TTypeKind::tkEnumeration;
    visible.Type = &BooleanTypeInfo();
    visible.Get = [](TObject& o) {
        // The property carries the boolean as an integer; on the way back any value but 0 means
        // visible.
        return TPropValue(static_cast<int32_t>(static_cast<TKvExecManagerComponent&>(o).Visible()));
    };
    visible.Set = [](TObject& o, const TPropValue& v) {
        static_cast<TKvExecManagerComponent&>(o).SetVisible(std::get<int32_t>(v) != 0);
    };
    c.Property(std::move(visible)).Default(1);
}

}  // namespace

// Registered by hand: the class name that definitions use is the manager's, not this class's.
const TClassInfo& TKvExecManagerComponent::StaticClassInfo() {
    // DefineComponentClass is handed this pointer so that a call arriving while the class is still
    // being defined can be answered from it. Without that, the call would re-enter the
    // initialisation of the static below, which is undefined.
    static const TClassInfo* building = nullptr;
    if (building) return *building;
    static const TClassInfo& info = DefineComponentClass<TKvExecManagerComponent>(
        "TKvExecManager", &TComponent::StaticClassInfo(), &DescribeExecManager, building);
    return info;
}

// Runs the registration during static initialisation, so the class can be found by name before
// other code mentions it.
[[maybe_unused]] static const bool kRegisteredExecManager =
    (TKvExecManagerComponent::StaticClassInfo(), true);

void TKvExecManagerComponent::Loaded() {
    // The base class finishes loading first; the manager then gets the name the component has at
    // that point.
    TComponent::Loaded();
    manager_.Name = Name();
}
