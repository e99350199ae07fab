#pragma once
// The program's base of persistable objects.

#include <string>

#include "TagPersist.h"

// A persistent object whose Name is never written, able to give its own XML document.
class TStoredObject : public TTagPersistent {
    ORB_CLASS_INFO();
    explicit TStoredObject(TObject* owner = nullptr) : TTagPersistent(owner) {}

    // The object's complete document, written by the program's persistence context.
    void SaveToText(std::string& s);
    std::string SaveToText() {
        std::string s;
        SaveToText(s);
        return s;
    }
};
