#pragma once
// The seam between the window core and the back end's application: the native objects it makes,
// text measuring, the screen and the system colours, the dialogs, the clipboard, the screen
// cursor and the message loop.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "NativeWidget.h"

// What the save dialog is asked to show.
struct TSaveDialogRequest {
    std::string Title;
    std::string InitialDir;
    std::string FileName;
    // Description and patterns ("*.xml;*.txt") of each file type, in order.
    std::vector<std::pair<std::string, std::string>> Filters;
    int32_t FilterIndex = 1;  // 1-based
    std::string DefaultExt;
    bool OverwritePrompt = false;
    bool PathMustExist = false;
    bool NoDereferenceLinks = false;
    bool ShowHidden = false;
    bool Sizable = true;
};

class INativeApplication {
public:
    virtual ~INativeApplication() = default;
    virtual std::unique_ptr<INativeWidget> Create(TNativeKind kind, INativeEvents& events) = 0;
    // Whether the core asks for a control's native object only when the control is first to be
    // seen (every enclosing control visible in a shown window), for objects that cost much to
    // make; until then the core keeps their settings itself.
    virtual bool MakesObjectsWhenShown() const { return false; }
    // The size of Text in Font; with WrapWidth above 0 the text is wrapped at word boundaries
    // to that width. Lines are separated by CR LF or LF.
    virtual TSize MeasureText(const TFontLook& font, const std::string& text,
                              int32_t wrapWidth) = 0;
    // The size a check box or radio button with Text takes in Font.
    virtual TSize MeasureCheck(const TFontLook& font, const std::string& text) = 0;
    // The frame of a window: resizable, fixed (single or dialog), tool window, or none.
    virtual TFrameMetrics FrameMetrics(bool sizable, bool toolWindow, bool frameless) = 0;
    // The primary screen, its work area, and the desktop of all screens.
    virtual TRect ScreenRect() = 0;
    virtual TRect WorkArea() = 0;
    virtual TRect DesktopRect() = 0;
    // The screen's logical pixels per inch (96 at the usual setting); the core scales every
    // window's designed lengths and font heights by it, so the back end takes them as they come.
    virtual int32_t ScreenPixelsPerInch() = 0;
    // The system colour of scheme entry Index as $00BBGGRR.
    virtual TColor SystemColor(int32_t index) = 0;
    // A modal message box with KvDialogs' flags; answers its button identifier.
    virtual int MessageBox(const std::string& text, const std::string& caption,
                           unsigned flags) = 0;
    // Answers the chosen file as a host path, or none when the user cancelled.
    virtual std::optional<std::string> SaveDialog(const TSaveDialogRequest& request) = 0;
    virtual void SetClipboardText(const std::string& text) = 0;
    virtual std::string ClipboardText() = 0;
    // crHourGlass or crDefault over every window of the program.
    virtual void SetScreenCursor(int32_t cursor) = 0;
    // Dispatches events until Quit; an exception escaping an event handler goes to the
    // application object's HandleException and the loop goes on.
    virtual void Run() = 0;
    virtual void Quit() = 0;
    // Dispatches the events waiting now and returns.
    virtual void ProcessEvents() = 0;
    // Drops the keys and clicks waiting now, made while the program could not answer; the
    // other events waiting are dispatched.
    virtual void DiscardPendingInput() { ProcessEvents(); }
    // Makes Run return once the first window has drawn its first frame (start-up measurements).
    virtual void QuitWhenFirstShown() = 0;
};

// The back end of this process, made on first use by the back end CMake chose.
INativeApplication& NativeApp();

// Made by the chosen back end with the program's command line.
std::unique_ptr<INativeApplication> MakeNativeApplication(int& argc, char** argv);

// Installs Application as the process's back end for the scope (tests); the earlier one returns
// at the end.
class TNativeApplicationScope {
public:
    explicit TNativeApplicationScope(std::unique_ptr<INativeApplication> application);
    ~TNativeApplicationScope();
    TNativeApplicationScope(const TNativeApplicationScope&) = delete;
    TNativeApplicationScope& operator=(const TNativeApplicationScope&) = delete;

private:
    std::unique_ptr<INativeApplication> application_;
    INativeApplication* previous_;
};

// Starts the process's back end with the program's command line (start-up); afterwards
// NativeApp answers it.
INativeApplication& StartNativeApplication(int& argc, char** argv);
