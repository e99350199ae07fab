/*
 * Publishes a list of lines as StrData and copies in new ones unless given its own list.
 */
#include "KvStrHolder.h"

#include "ComponentClasses.h"

ORB_DEFINE_COMPONENT(TKvStrHolder, &TComponent::StaticClassInfo()) {
    c.Strings("StrData", &TKvStrHolder::StrData, &TKvStrHolder::SetStrData);
}

void TKvStrHolder::SetStrData(const TStringList& lines) {
    if (&lines != &strData_) strData_.Assign(lines);
}
