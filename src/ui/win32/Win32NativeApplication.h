#pragma once
// The application of the Win32 back end: the window classes, a hidden window that holds controls
// not yet placed in a parent and receives the program's own messages, the tool tips, fonts and
// brushes, text measuring, the system's dialogs, the clipboard and the message loop, which
// offers keys to the core before the focused control sees them.

#include "WinApi.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "NativeApplication.h"
#include "Win32Accessible.h"
#include "Win32Gdi.h"
#include "WinUiHandles.h"

class Win32NativeWidget;

class Win32NativeApplication final : public INativeApplication {
public:
    Win32NativeApplication();
    ~Win32NativeApplication() override;
    Win32NativeApplication(const Win32NativeApplication&) = delete;
    Win32NativeApplication& operator=(const Win32NativeApplication&) = delete;

    // The back end of this process, or none while another back end is in use.
    static Win32NativeApplication* Current();

    std::unique_ptr<INativeWidget> Create(TNativeKind kind, INativeEvents& events) override;
    bool MakesObjectsWhenShown() const override { return true; }
    TSize MeasureText(const TFontLook& font, const std::string& text, int32_t wrapWidth) override;
    TSize MeasureCheck(const TFontLook& font, const std::string& text) override;
    TFrameMetrics FrameMetrics(bool sizable, bool toolWindow, bool frameless) override;
    // The screen's rectangles, asked once and kept until the system says the display or the work
    // area changed.
    TRect ScreenRect() override;
    TRect WorkArea() override;
    TRect DesktopRect() override;
    // The system's setting (the programs are aware of it by their manifest), which stays the
    // same for the process's run.
    int32_t ScreenPixelsPerInch() override;
    TColor SystemColor(int32_t index) override;
    int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
    std::optional<std::string> SaveDialog(const TSaveDialogRequest& request) override;
    // Another program holding the clipboard: an error saying so, the clipboard as it was.
    void SetClipboardText(const std::string& text) override;
    std::string ClipboardText() override;
    void SetScreenCursor(int32_t cursor) override;
    void Run() override;
    void Quit() override;
    void ProcessEvents() override;
    void QuitWhenFirstShown() override;

    // A message the loop has taken: a key offered to the focused control's object first, then
    // translated and dispatched unless the core consumed it.
    void Dispatch(const MSG& message);
    // A key message offered to the core; true when the core consumed it (tests).
    bool OfferKey(const MSG& message);

    HWND Parking() const { return parking_.get(); }
    // The controls whose windows wait to be made, in the order they got their parents: a window
    // made once its control is set up needs no later changes, and the windows are made in the
    // order (and so the z-order) they would have had when made at once.
    void DeferCreation(Win32NativeWidget& native);
    void ForgetCreation(Win32NativeWidget& native);
    // Makes the waiting windows (the one asked for first while they are being made).
    void CreatePending();
    bool CreatingPending() const { return creatingPending_; }
    // The waiting controls inside Parent, which goes with its window: they go with it too.
    void ParentGone(Win32NativeWidget& parent);
    TGdiCache& Gdi() { return gdi_; }
    TAccessibleProperties& AccessibleProperties() { return accessibleProperties_; }
    HWND ToolTips();
    int32_t ScreenCursor() const { return screenCursor_; }
    // Called when a window has painted: ends the run once, when QuitWhenFirstShown asked it.
    void WindowPainted();

private:
    static LRESULT CALLBACK ParkingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // First, so that it goes last: the windows below clear their annotations as they go.
    TAccessibleProperties accessibleProperties_;
    win32::TWindowHandle parking_;
    win32::TWindowHandle toolTips_;
    TGdiCache gdi_;
    int32_t screenCursor_ = 0;
    bool quitWhenShown_ = false;
    std::vector<Win32NativeWidget*> pending_;
    bool creatingPending_ = false;
    std::optional<TRect> screenRect_, workArea_, desktopRect_;
    std::optional<int32_t> pixelsPerInch_;
};
