#pragma once
// The wizard's language-dictionary module, created before any other form: it holds the default
// dictionary XlDictionary1 with the property keys the wizard's translator may rewrite.

#include "DataModule.h"
#include "XlTranslator.h"

class TdmLangDict : public TDataModule {
    ORB_CLASS_INFO();

public:
    explicit TdmLangDict(TComponent* owner);

    TXlDictionary* XlDictionary1 = nullptr;

    // The dictionary's load step; no language is selected, so it does nothing.
    void XlDictionary1Load(TObject* sender);
};
