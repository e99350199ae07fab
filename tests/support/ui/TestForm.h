#pragma once
// A form read from the definition a test hands over, with every control class registered, and
// the look-ups the window tests share.

#include <QRect>
#include <string>
#include <string_view>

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
    // The geometry of control Name's widget within its parent.
    QRect Bounds(const std::string& name) const;
    // Resizes the window as the user would and lets the resize reach the controls.
    void Resize(int width, int height);
};
