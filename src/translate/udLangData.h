#pragma once
// The data module dmLangData: the setup selector's Polish language table, carried with the
// program as stored data. No code of the program creates it; a dictionary can take its lines as
// LangData.

#include "DataModule.h"
#include "KvStrHolder.h"

class TdmLangData : public TDataModule {
    ORB_CLASS_INFO();

public:
    explicit TdmLangData(TComponent* owner);

    TKvStrHolder* KvStrHolder1 = nullptr;
};
