#pragma once
// The native objects of the Win32 back end: one window per control, a top-level window or a
// pane of our own classes or one of the standard controls, placed only by the core's SetBounds.
// Notifications come to the parent window and go on to the object they name, and from there to
// the control's INativeEvents.

#include "WinApi.h"

#include <optional>
#include <string>
#include <vector>

#include "NativeWidget.h"
#include "Win32Accessible.h"
#include "WinUiHandles.h"

class Win32NativeApplication;

class Win32NativeWidget final : public INativeWidget {
public:
    Win32NativeWidget(Win32NativeApplication& application, TNativeKind kind,
                      INativeEvents& events);
    ~Win32NativeWidget() override;
    Win32NativeWidget(const Win32NativeWidget&) = delete;
    Win32NativeWidget& operator=(const Win32NativeWidget&) = delete;

    // The object of Window itself, or none.
    static Win32NativeWidget* Of(HWND window);
    // The object of Window or of the nearest window above it that has one (the edit inside a
    // combo box leads to the combo box).
    static Win32NativeWidget* Owning(HWND window);

    // The object's window (made now when the object has none yet, with the windows waiting
    // before it).
    HWND Hwnd() const;
    // Makes the window that waited for its control to be set up.
    void CreateDeferred();
    // The window was to be made in a parent that went: it went with it.
    void GoneWithParent();
    Win32NativeWidget* ParentObject() const { return parent_; }
    INativeEvents& Events() const { return events_; }

    TNativeKind Kind() const override { return kind_; }
    void SetParent(INativeWidget* parent) override;
    void SetBounds(const TRect& bounds) override;
    void SetVisible(bool visible) override;
    bool IsShown() const override;
    void SetEnabled(bool enabled) override;
    void SetText(const std::string& text) override;
    std::string Text() const override;
    void SetItems(const std::vector<std::string>& items) override;
    void SetItemIndex(int32_t index) override;
    int32_t ItemIndex() const override;
    void SetChecked(bool checked) override;
    bool Checked() const override;
    // An edit or memo that takes no typing; a combo box that is a list without free text (the
    // control is made anew with CBS_DROPDOWNLIST).
    void SetReadOnly(bool readOnly) override;
    void SetWordWrap(bool wrap) override;
    void SetMaxLength(int32_t length) override;
    void SetScrollBars(bool horizontal, bool vertical) override;
    void SetDefault(bool isDefault) override;
    void SetFont(const TFontLook& font) override;
    void SetColors(TColor background, TColor text) override;
    void SetCursor(int32_t cursor) override;
    void SetHint(const std::string& hint, bool show) override;
    void SetFocusable(bool focusable) override;
    void SetFocus() override;
    bool HasFocus() const override;
    void SetWindowStyle(bool fixed, bool dialog, bool frameless, bool toolWindow) override;
    void SetSizeLimits(const TSize& minimum, const TSize& maximum) override;
    void Repaint() override;
    void SetAccessibleText(const std::string& name, const std::string& description) override;
    void SetAccessibleRole(TNativeRole role) override;
    // Places the control directly after the label in their parent's z-order.
    void SetLabelFor(INativeWidget& control) override;
    void Close() override;
    uintptr_t Handle() const override;

    // The messages every window of ours handles the same way, standard controls included;
    // none when the window's own procedure goes on.
    std::optional<LRESULT> Common(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // The messages of the windows and panes of our own classes.
    LRESULT OwnClass(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // A notification (WM_COMMAND) of this control, come to its parent.
    void Notified(WORD code);
    // The brush and colours of this control for a WM_CTLCOLOR* message; none for the system's.
    std::optional<LRESULT> ControlColors(HDC dc);
    // The background colour panes and labels on this object show.
    COLORREF BackgroundRef() const;

private:
    void CreateNative(bool atTop);
    void Recreate();
    void ApplyBounds();
    void ApplyHint(bool show);
    void ApplyFont();
    // Invalidates the window when it is on the screen.
    void RepaintShown();
    void ReportWindowMoved();
    void RememberFocus(HWND focused);
    DWORD Style() const;
    bool TabStop() const;
    DWORD ExStyle() const;
    TRect ClientOnScreen() const;
    TRect ChildPlace() const;
    HWND ParentHwnd() const;
    bool IsWindow() const { return kind_ == TNativeKind::Window; }
    bool IsOwnClass() const { return kind_ == TNativeKind::Window || kind_ == TNativeKind::Pane; }
    bool IsList() const;
    bool IsComboBox() const {
        return kind_ == TNativeKind::ComboBox || kind_ == TNativeKind::DropDownList;
    }
    // Whether the window waits to be made.
    bool Pending() const { return pending_ && !created_; }

    Win32NativeApplication& application_;
    TNativeKind kind_;
    INativeEvents& events_;
    win32::TWindowHandle hwnd_;
    Win32NativeWidget* parent_ = nullptr;
    // Set while the back end changes what the user could change, so no event goes back.
    bool applying_ = false;
    bool destroying_ = false;
    // Whether the window was made (it may since have gone with the window system).
    bool created_ = false;
    // Whether the window waits among the application's windows to be made.
    bool pending_ = false;
    // The chosen item of a list whose window waits to be made.
    int32_t itemIndex_ = -1;
    // Where the control's window was last put in its parent.
    std::optional<TRect> placed_;
    // Whether a top-level window has been placed with its frame.
    bool framed_ = false;
    // What the object shows, kept to make the control anew.
    TRect bounds_;
    bool visible_ = true;
    bool enabled_ = true;
    std::string text_;
    std::vector<std::string> items_;
    bool readOnly_ = false;
    bool wordWrap_ = true;
    int32_t maxLength_ = 0;
    bool horizontalBar_ = false;
    bool verticalBar_ = false;
    bool default_ = false;
    bool checked_ = false;
    std::optional<TFontLook> font_;
    TColor background_ = clDefault;
    TColor textColor_ = clDefault;
    int32_t cursor_ = 0;
    std::string hint_;
    bool showHint_ = true;
    bool hinted_ = false;
    bool focusable_ = true;
    bool fixed_ = false, dialog_ = false, frameless_ = false, toolWindow_ = false;
    TSize minimum_, maximum_;
    HWND lastFocus_ = nullptr;
    TWin32Accessible accessible_;
};

// The window behind Native, for the back end's tests; none for another back end's object.
HWND Win32HwndOf(const INativeWidget* native);

// Registers the classes of our own windows and panes (once per process).
void RegisterNativeWindowClasses();
// The styles of a top-level window; FrameMetrics asks AdjustWindowRectEx for the same ones.
DWORD WindowStyleOf(bool sizable, bool dialog, bool frameless, bool toolWindow);
DWORD WindowExStyleOf(bool toolWindow);
