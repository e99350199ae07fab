#pragma once
// Windows: a top-level native window built from the form's stored definition, with the dialog
// keys decided here for every back end.

#include <optional>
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

class TButton;

class TCustomForm : public TControl {
    ORB_CLASS_INFO();

public:
    explicit TCustomForm(TComponent* owner);

    std::string Caption() const { return caption_; }
    void SetCaption(const std::string& value);
    // Width and Height are the window's outer size, frame and caption included; the client
    // area is what the frame leaves.
    int32_t ClientWidth() const;
    void SetClientWidth(int32_t value);
    int32_t ClientHeight() const;
    void SetClientHeight(int32_t value);
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle value);
    // Applied each time the hidden window is shown.
    TPosition Position = poDesigned;
    TSize ClientSize() const override;
    // The frame the window's border style gives it.
    TFrameMetrics Frame() const;
    bool Showing() const override { return windowShown_ && Visible(); }
    // The screen's pixels per inch over the definition's, as the window was loaded with.
    const TScreenScale& Scale() const { return scale_; }

    // The control given the focus when the window is first shown.
    TControl* ActiveControl() const { return activeControl_; }
    void SetActiveControl(TControl* control);

    // Shows the window, raising OnShow the first time; focuses the active control, else the
    // first control in tab order. Every show names the controls for screen readers anew.
    void Show();
    // Names the controls anew after a text changed on the shown window; held while the first
    // OnShow runs, after which they are named once.
    void NameControls();
    // Hides the window; closing the main form ends the program's message loop.
    void Close();

    // The keys a window handles before the focused control From sees them: Tab and Shift+Tab
    // through the tab order, Enter on the focused or the default button, Esc on a cancel
    // button, arrows within a radio group, Alt with a caption's marked letter. Answers whether
    // the key was used.
    bool DialogKey(TControl& from, const TKeyPress& key);
    // Moves the focus to the next (or previous) tab stop after From, round the window.
    void SelectNext(TControl* from, bool forward);
    // Focuses the first tab stop inside Container; answers whether there was one.
    bool FocusFirstIn(TControl& container);

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnDestroy;
    // The pixels per inch the definition was laid out at; loading scales it to the screen's.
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
    void ApplyBounds() override;
    // The window's designed size at the screen's pixels per inch.
    void ChangeScale(const TScreenScale& scale) override;
    void Loaded() override;
    void NativeWindowMoved(const TRect& client) override;
    bool NativeCloseQuery() override;

private:
    bool FixedSize() const;
    void ApplyPosition();
    void ApplyWindowStyle();
    void RaiseFirstOnShow();
    // The enabled, showing button that Enter (Default) or Esc (Cancel) presses, or none.
    TButton* FindButton(bool cancel) const;
    bool Accelerate(char letter);

    std::string caption_;
    TFormBorderStyle borderStyle_ = bsSizeable;
    // A client size the definition gives, turned into the outer size once the border is known.
    std::optional<int32_t> loadedClientWidth_;
    std::optional<int32_t> loadedClientHeight_;
    TControl* activeControl_ = nullptr;
    TScreenScale scale_;
    bool shown_ = false;  // OnShow raised
    bool namingHeld_ = false;
    bool windowShown_ = false;
    bool destroyFired_ = false;
};

class TForm : public TCustomForm {
    ORB_CLASS_INFO();

public:
    explicit TForm(TComponent* owner);
};
