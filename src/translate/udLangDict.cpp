/*
 * Builds a data module from its stored definition, after registering the field and the load
 * handler that the definition names.
 */
#include "udLangDict.h"

#include "ComponentClasses.h"
#include "udLangDict.def.h"

ORB_DEFINE_COMPONENT(TdmLangDict, &TDataModule::StaticClassInfo()) {}

TdmLangDict::TdmLangDict(TComponent* owner) : TDataModule(owner) {
    RegisterField("XlDictionary1", XlDictionary1);
    RegisterMethod("XlDictionary1Load", &TdmLangDict::XlDictionary1Load);
    CreateFromDefinition(kdmLangDictDefinition);
}

void TdmLangDict::XlDictionary1Load(TObject*) {}
