#pragma once
// Windows: a top-level widget built from the form's stored definition.

#include <string>
#include <string_view>

#include "Control.h"

class TCustomForm : public TControl {
    ORB_CLASS_INFO();

public:
    explicit TCustomForm(TComponent* owner);

    std::string Caption() const;
    void SetCaption(const std::string& value);
    int32_t ClientWidth() const;
    void SetClientWidth(int32_t value);
    int32_t ClientHeight() const;
    void SetClientHeight(int32_t value);

    // Shows the window, raising OnShow the first time.
    void Show();
    void Close();

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnDestroy;
    int32_t PixelsPerInch = 96;
    int32_t TextHeight = 13;
    bool OldCreateOrder = false;

    void BeforeDestruction() override;

protected:
    // Reads the form's definition, then raises OnCreate. The concrete form calls it at the end
    // of its constructor, after registering its handlers and fields.
    void CreateFromDefinition(std::string_view definition);

private:
    bool shown_ = false;
    bool destroyFired_ = false;
};

class TForm : public TCustomForm {
    ORB_CLASS_INFO();

public:
    explicit TForm(TComponent* owner);
};
