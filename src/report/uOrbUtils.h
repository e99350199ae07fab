#pragma once
// The program's base of persistable objects, the desktop's "open" action and URL encoding.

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

// Asks the desktop to open Target, a file or a URL, owned by the main window; whether it could
// is not checked.
void ShellOpen(const std::string& target);

// Text with every byte but an ASCII letter or digit written as "%" and two upper-case hex digits.
std::string UrlEncode(const std::string& text);
