#pragma once
// A non-visual component that holds a list of text lines in its stored definition.

#include "Component.h"
#include "StringList.h"

class TKvStrHolder : public TComponent {
    ORB_CLASS_INFO();

public:
    explicit TKvStrHolder(TComponent* owner) : TComponent(owner) {}

    const TStringList& StrData() const { return strData_; }
    void SetStrData(const TStringList& lines);

private:
    TStringList strData_;
};
