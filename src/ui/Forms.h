#pragma once
// Windows: a top-level widget built from the form's stored definition.

#include <string>
#include <string_view>

#include "Control.h"

// Where the window is placed when shown: as designed, where the window system puts it, or
// centred on the screen, the desktop, the main form or the owner form.
enum TPosition {
    poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly,
    poScreenCenter, poDesktopCenter, poMainFormCenter, poOwnerFormCenter
};
// The window's frame; all but bsSizeable and bsSizeToolWin keep the window's size fixed.
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };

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
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle value);
    // Applied each time the hidden window is shown.
    TPosition Position = poDesigned;
    // The program may size a fixed window; the user may not.
    void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;

    // The control given the focus when the window is first shown.
    TControl* ActiveControl() const { return activeControl_; }
    void SetActiveControl(TControl* control);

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
    void Notification(TComponent* component, TOperation operation) override;

protected:
    // Reads the form's definition, then raises OnCreate. The concrete form calls it at the end
    // of its constructor, after registering its handlers and fields.
    void CreateFromDefinition(std::string_view definition);
    void ApplySizeLimits() override;

private:
    bool FixedSize() const;
    void ApplyPosition();

    TFormBorderStyle borderStyle_ = bsSizeable;
    TControl* activeControl_ = nullptr;
    bool shown_ = false;
    bool destroyFired_ = false;
};

class TForm : public TCustomForm {
    ORB_CLASS_INFO();

public:
    explicit TForm(TComponent* owner);
};
