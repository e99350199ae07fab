/*
 * Builds a data module from its stored definition, registering the field KvStrHolder1 before the
 * definition is read.
 */
#include "udOrbCaptions.h"

#include "ComponentClasses.h"
#include "udOrbCaptions.def.h"

ORB_DEFINE_COMPONENT(TdmOrbCaptions, &TDataModule::StaticClassInfo()) {}

TdmOrbCaptions::TdmOrbCaptions(TComponent* owner) : TDataModule(owner) {
    RegisterField("KvStrHolder1", KvStrHolder1);
    CreateFromDefinition(kdmOrbCaptionsDefinition);
}
