#pragma once
// The Qt back end's application: the native objects, text measuring, the screen and the system
// colours, the dialogs, the clipboard, the screen cursor and Qt's event loop.

#include <QObject>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "NativeApplication.h"
#include "QtKeyFilter.h"

class QApplication;

class QtNativeApplication final : public INativeApplication {
public:
    // Makes the QApplication (TQtApplication) when the process has none yet, with Qt's own
    // scaling for high resolutions off unless the user asked for it (the core scales the
    // windows itself), and installs the application-wide key filter.
    QtNativeApplication(int& argc, char** argv);
    // Deletes the QApplication it made.
    ~QtNativeApplication() override;
    QtNativeApplication(const QtNativeApplication&) = delete;
    QtNativeApplication& operator=(const QtNativeApplication&) = delete;

    std::unique_ptr<INativeWidget> Create(TNativeKind kind, INativeEvents& events) override;
    bool MakesObjectsWhenShown() const override { return true; }
    TSize MeasureText(const TFontLook& font, const std::string& text, int32_t wrapWidth) override;
    TSize MeasureCheck(const TFontLook& font, const std::string& text) override;
    // Fixed classic values, as the windows were designed with: sizable 4/23/4/4 (left, top with
    // the caption, right, bottom), fixed 3/22/3/3, tool window 3/18/3/3 (sizable 4/19/4/4),
    // frameless none, at 96 pixels per inch and grown with the screen's setting as the
    // system's frames grow. The window manager draws its own frame around the client area.
    TFrameMetrics FrameMetrics(bool sizable, bool toolWindow, bool frameless) override;
    TRect ScreenRect() override;
    TRect WorkArea() override;
    TRect DesktopRect() override;
    // The primary screen's logical pixels per inch (the desktop's Xft.dpi on X, else 96).
    int32_t ScreenPixelsPerInch() override;
    TColor SystemColor(int32_t index) override;
    int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
    std::optional<std::string> SaveDialog(const TSaveDialogRequest& request) override;
    void SetClipboardText(const std::string& text) override;
    std::string ClipboardText() override;
    void SetScreenCursor(int32_t cursor) override;
    void Run() override;
    void Quit() override;
    void ProcessEvents() override;
    void DiscardPendingInput() override;
    void QuitWhenFirstShown() override;

private:
    // Font name, pixel height, style, text and wrap width: a window measures the same texts again
    // each time it arranges its controls.
    using TMeasureKey = std::tuple<std::string, int32_t, uint32_t, std::string, int32_t>;

    std::unique_ptr<QApplication> ownApplication_;
    TQtKeyFilter keyFilter_;
    std::unique_ptr<QObject> quitWhenShown_;
    int32_t screenCursor_ = 0;  // crDefault
    std::map<TMeasureKey, TSize> textSizes_;
    std::map<TMeasureKey, TSize> checkSizes_;
};
