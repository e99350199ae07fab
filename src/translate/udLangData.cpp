/*
 * Builds a data module from its stored definition, registering the field KvStrHolder1 before the
 * definition is read.
 */
#include "udLangData.h"

#include "ComponentClasses.h"
#include "udLangData.def.h"

ORB_DEFINE_COMPONENT(TdmLangData, &TDataModule::StaticClassInfo()) {}

TdmLangData::TdmLangData(TComponent* owner) : TDataModule(owner) {
    RegisterField("KvStrHolder1", KvStrHolder1);
    CreateFromDefinition(kdmLangDataDefinition);
}
