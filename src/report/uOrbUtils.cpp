#include "uOrbUtils.h"

ORB_DEFINE_CLASS(TStoredObject, &TTagPersistent::StaticClassInfo()) {
    c.String("Name", &TStoredObject::Name).NotStored();
}

void TStoredObject::SaveToText(std::string& s) { GetPersistContext().SaveToString(this, true, s); }
