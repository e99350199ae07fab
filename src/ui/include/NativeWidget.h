#pragma once
// The seam between a control of the window core and the one native object a back end made for
// it. The core decides every setting and every place; the native object only shows them and
// reports back what the user did.

#include <string>
#include <vector>

#include "NativeTypes.h"

using TColor = int32_t;

// Drawing calls for the panes the core paints itself (bevels, group frames, panel edges).
// Colours may be system colours; the back end resolves them.
class INativePainter {
public:
    virtual ~INativePainter() = default;
    virtual void FillRect(const TRect& rect, TColor color) = 0;
    // Text in one line with its top left corner at Left, Top; the background behind it is
    // filled with Background unless that is clNone.
    virtual void DrawText(int32_t left, int32_t top, const std::string& text, const TFontLook& font,
                          TColor color, TColor background) = 0;
};

// What a native object reports back to its control.
class INativeEvents {
public:
    virtual ~INativeEvents() = default;
    // A button, check box or radio button pressed, or a label clicked, by the user.
    virtual void NativeClicked() {}
    // The user changed the text of an edit or memo (also by pasting).
    virtual void NativeTextChanged() {}
    // The user chose an item of a list.
    virtual void NativeItemChosen(int32_t /*index*/) {}
    // The user moved or resized a window; Client is its client area on the screen.
    virtual void NativeWindowMoved(const TRect& /*client*/) {}
    // The user asked to close a window; answering false keeps it open.
    virtual bool NativeCloseQuery() { return true; }
    // A pane needs painting.
    virtual void NativePaint(INativePainter& /*painter*/) {}
    // A key was pressed while this object had the focus, before the object sees it. Answering
    // true consumes the key.
    virtual bool NativeKey(const TKeyPress& /*key*/) { return false; }
    // The native object goes away with the window system (its window was destroyed).
    virtual void NativeDestroyed() {}
};

// One native object: a window, a pane or a standard control.
class INativeWidget {
public:
    virtual ~INativeWidget() = default;
    virtual TNativeKind Kind() const = 0;
    // Places the object inside Parent's client area (none: a top-level window).
    virtual void SetParent(INativeWidget* parent) = 0;
    // Within the parent's client area; for a window, its client area on the screen.
    virtual void SetBounds(const TRect& bounds) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool IsShown() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    // The caption of a window, button, check box or label, or an edit's or memo's text (lines
    // separated by CR LF).
    virtual void SetText(const std::string& text) = 0;
    virtual std::string Text() const = 0;
    virtual void SetItems(const std::vector<std::string>& items) = 0;
    virtual void SetItemIndex(int32_t index) = 0;
    virtual int32_t ItemIndex() const = 0;
    virtual void SetChecked(bool checked) = 0;
    virtual bool Checked() const = 0;
    virtual void SetReadOnly(bool readOnly) = 0;
    virtual void SetWordWrap(bool wrap) = 0;
    // 0: no limit.
    virtual void SetMaxLength(int32_t length) = 0;
    virtual void SetScrollBars(bool horizontal, bool vertical) = 0;
    // A button drawn as the one Enter presses.
    virtual void SetDefault(bool isDefault) = 0;
    virtual void SetFont(const TFontLook& font) = 0;
    // clDefault leaves the object's own colour.
    virtual void SetColors(TColor background, TColor text) = 0;
    virtual void SetCursor(int32_t cursor) = 0;
    // The tool tip; Show false keeps it from showing.
    virtual void SetHint(const std::string& hint, bool show) = 0;
    // Whether the user can put the focus on the object with the mouse.
    virtual void SetFocusable(bool focusable) = 0;
    virtual void SetFocus() = 0;
    virtual bool HasFocus() const = 0;
    // A window's frame: Fixed, the user cannot resize it; Dialog, it offers neither minimise nor
    // maximise; Frameless, no frame or caption; ToolWindow, a small caption.
    virtual void SetWindowStyle(bool fixed, bool dialog, bool frameless, bool toolWindow) = 0;
    // A window's client-area limits for the user's resizing; 0 is no limit.
    virtual void SetSizeLimits(const TSize& minimum, const TSize& maximum) = 0;
    virtual void Repaint() = 0;
    // What a screen reader says of the object: its name and the description after it.
    virtual void SetAccessibleText(const std::string& /*name*/, const std::string& /*description*/) {}
    // What a screen reader calls the object; set before its name.
    virtual void SetAccessibleRole(TNativeRole /*role*/) {}
    // A label: it names Control, a sibling of it (the name Control was given came from it).
    virtual void SetLabelFor(INativeWidget& /*control*/) {}
    // A window: hides it.
    virtual void Close() = 0;
    // The window system's handle of a window (0 where there is none).
    virtual uintptr_t Handle() const = 0;
    // The back end's own object behind this one; where the core holds it for a back end that
    // makes its objects as they are first shown, it is made now.
    virtual const INativeWidget& Made() const { return *this; }
};
