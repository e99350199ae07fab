#pragma once
// A form read from the definition a test hands over, with every control class registered, and
// the look-ups the window tests share.

#include <string>
#include <string_view>

#include "FakeBackEnd.h"
#include "Forms.h"

class TfrmFromText : public TForm {
    ORB_CLASS_INFO();

public:
    TfrmFromText(TComponent* owner, std::string_view definition);

    // The owned component Name of class T; raises when there is none.
    template <class T>
    T& Get(const std::string& name) const {
        auto* child = dynamic_cast<T*>(FindComponent(name));
        if (!child) throw Exception("no component " + name);
        return *child;
    }
    // Where control Name's native object stands within its parent.
    TRect Bounds(const std::string& name) const;
    // Resizes the window's client area as the user would.
    void Resize(int width, int height);
};
