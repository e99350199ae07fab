#pragma once
// A back end for the window core without a display: every native object keeps what the core
// set on it, text is measured with fixed metrics, and the tests act as the user through it
// (clicks, typing, keys, resizing) and answer its dialogs.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "NativeApplication.h"

class TFakeBackEnd;

class TFakeNative : public INativeWidget {
public:
    TFakeNative(TFakeBackEnd& backEnd, TNativeKind kind, INativeEvents& events);
    ~TFakeNative() override;

    TNativeKind Kind() const override { return kind_; }
    void SetParent(INativeWidget* parent) override;
    void SetBounds(const TRect& bounds) override { Bounds = bounds; }
    void SetVisible(bool visible) override { Visible = visible; }
    bool IsShown() const override;
    void SetEnabled(bool enabled) override { Enabled = enabled; }
    void SetText(const std::string& text) override {
        Text_ = text;
        Unicode.reset();
    }
    std::string Text() const override;
    void SetItems(const std::vector<std::string>& items) override { Items = items; }
    void SetItemIndex(int32_t index) override { Index = index; }
    int32_t ItemIndex() const override { return Index; }
    void SetChecked(bool checked) override { Checked_ = checked; }
    bool Checked() const override { return Checked_; }
    void SetReadOnly(bool readOnly) override { ReadOnly = readOnly; }
    void SetWordWrap(bool wrap) override { WordWrap = wrap; }
    void SetMaxLength(int32_t length) override { MaxLength = length; }
    void SetScrollBars(bool horizontal, bool vertical) override {
        HorizontalBar = horizontal;
        VerticalBar = vertical;
    }
    void SetDefault(bool isDefault) override { Default = isDefault; }
    void SetFont(const TFontLook& font) override { Font = font; }
    void SetColors(TColor background, TColor text) override {
        Background = background;
        TextColor = text;
    }
    void SetCursor(int32_t cursor) override { Cursor = cursor; }
    void SetHint(const std::string& hint, bool show) override {
        Hint = hint;
        HintShown = show;
    }
    void SetFocusable(bool focusable) override { Focusable = focusable; }
    void SetFocus() override;
    bool HasFocus() const override;
    void SetWindowStyle(bool fixed, bool dialog, bool frameless, bool toolWindow) override {
        Fixed = fixed;
        Dialog = dialog;
        Frameless = frameless;
        ToolWindow = toolWindow;
    }
    void SetSizeLimits(const TSize& minimum, const TSize& maximum) override {
        MinSize = minimum;
        MaxSize = maximum;
    }
    void Repaint() override { ++Repaints; }
    void SetAccessibleText(const std::string& name, const std::string& description) override {
        AccessibleName = name;
        AccessibleDescription = description;
    }
    void SetAccessibleRole(TNativeRole role) override { AccessibleRole = role; }
    void SetLabelFor(INativeWidget& control) override { LabelFor = &control; }
    void Close() override { Visible = false; }
    uintptr_t Handle() const override { return reinterpret_cast<uintptr_t>(this); }

    INativeEvents& Events() const { return events_; }
    TFakeBackEnd& BackEnd() const { return backEnd_; }
    TFakeNative* Parent() const { return parent_; }
    // The bounds within the window's client area.
    TRect WindowBounds() const;

    TRect Bounds;
    bool Visible = false;
    bool Enabled = true;
    std::string Text_;
    // What the user typed in characters beyond the code page, when TypeUnicode put it there.
    std::optional<std::u16string> Unicode;
    std::vector<std::string> Items;
    int32_t Index = -1;
    bool Checked_ = false;
    bool ReadOnly = false;
    bool WordWrap = false;
    int32_t MaxLength = 0;
    bool HorizontalBar = false;
    bool VerticalBar = false;
    bool Default = false;
    TFontLook Font;
    TColor Background = 0x20000000;
    TColor TextColor = 0x20000000;
    int32_t Cursor = 0;
    std::string Hint;
    bool HintShown = false;
    bool Focusable = true;
    bool Fixed = false, Dialog = false, Frameless = false, ToolWindow = false;
    TSize MinSize, MaxSize;
    int Repaints = 0;
    std::string AccessibleName;
    std::string AccessibleDescription;
    TNativeRole AccessibleRole = TNativeRole::Default;
    INativeWidget* LabelFor = nullptr;

private:
    TFakeBackEnd& backEnd_;
    TNativeKind kind_;
    INativeEvents& events_;
    TFakeNative* parent_ = nullptr;
};

// What a pane painted: the calls in order.
struct TFakePaint {
    struct TFill {
        TRect Rect;
        TColor Color;
    };
    struct TText {
        int32_t Left, Top;
        std::string Text;
        TColor Color, Background;
    };
    std::vector<TFill> Fills;
    std::vector<TText> Texts;
};

class TFakeBackEnd : public INativeApplication {
public:
    TFakeBackEnd();
    ~TFakeBackEnd() override;

    std::unique_ptr<INativeWidget> Create(TNativeKind kind, INativeEvents& events) override;
    bool MakesObjectsWhenShown() const override { return MakesWhenShown; }
    // Each character is 6 pixels wide per 11 pixels of height, each line 2 pixels higher than
    // the font; wrapping breaks at spaces.
    TSize MeasureText(const TFontLook& font, const std::string& text, int32_t wrapWidth) override;
    // A 13-pixel box and 4 pixels before the text; at least 17 pixels high.
    TSize MeasureCheck(const TFontLook& font, const std::string& text) override;
    // Resizable 4/23/4/4, fixed 3/22/3/3, tool windows 3/18/3/3, none without a frame.
    TFrameMetrics FrameMetrics(bool sizable, bool toolWindow, bool frameless) override;
    TRect ScreenRect() override { return Screen; }
    TRect WorkArea() override { return {0, 0, Screen.Width, Screen.Height - 30}; }
    TRect DesktopRect() override { return Desktop; }
    int32_t ScreenPixelsPerInch() override { return PixelsPerInch; }
    TColor SystemColor(int32_t index) override { return 0x010101 * (index & 0xFF); }
    int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
    std::optional<std::string> SaveDialog(const TSaveDialogRequest& request) override;
    void SetClipboardText(const std::string& text) override { Clipboard = text; }
    std::string ClipboardText() override { return Clipboard; }
    void SetScreenCursor(int32_t cursor) override { ScreenCursor = cursor; }
    void Run() override { ++Runs; }
    void Quit() override { ++Quits; }
    void ProcessEvents() override {}
    void DiscardPendingInput() override { ++Discards; }
    void QuitWhenFirstShown() override { QuitWhenShown = true; }

    // The native objects alive, in the order they were made.
    const std::vector<TFakeNative*>& Natives() const { return natives_; }
    TFakeNative* Focused() const { return focused_; }
    void SetFocused(TFakeNative* native) { focused_ = native; }
    void Forget(TFakeNative* native);

    // The user's actions. A click focuses what can take the focus, toggles a check box, checks
    // a radio button, then reports the click.
    void Click(TFakeNative& native);
    // Types Text into an edit or memo in place of what it held.
    void Type(TFakeNative& native, const std::string& text);
    // Types UTF-8 Text as a native control holds it, in the system's own characters: reading
    // it back crosses into the code page in use, as a real back end's does.
    void TypeUnicode(TFakeNative& native, const std::string& utf8);
    void Choose(TFakeNative& native, int32_t index);
    // A key to the focused object: offered to the core first; a key it leaves is what the
    // control does with it: Tab and Enter typed into a memo or edit, Space pressing a button
    // or box. Answers whether the core took the key.
    bool Press(const TKeyPress& key);
    bool Press(TKey key, bool shift = false, bool ctrl = false, bool alt = false, char letter = 0);
    // The user resizes a window to a client area of Width x Height.
    void ResizeWindow(TFakeNative& window, int32_t width, int32_t height);
    // Paints a pane as the window system would ask.
    TFakePaint Paint(TFakeNative& pane);

    // Whether the core asks for native objects only as their controls are first to be seen,
    // as the real back ends do.
    bool MakesWhenShown = false;
    TRect Screen{0, 0, 1024, 768};
    TRect Desktop{0, 0, 1024, 768};
    int32_t PixelsPerInch = 96;
    std::string Clipboard;
    int32_t ScreenCursor = 0;
    int Runs = 0;
    int Quits = 0;
    // How often the input waiting was dropped.
    int Discards = 0;
    bool QuitWhenShown = false;
    // Message boxes shown (caption, text) and what the next ones answer (OK when empty).
    std::vector<std::pair<std::string, std::string>> Messages;
    std::vector<int> MessageAnswers;
    std::vector<TSaveDialogRequest> SaveRequests;
    std::function<std::optional<std::string>(const TSaveDialogRequest&)> SaveAnswer;

private:
    std::vector<TFakeNative*> natives_;
    TFakeNative* focused_ = nullptr;
};

// Installs a fresh fake back end for the test's scope.
class TFakeBackEndScope {
public:
    TFakeBackEndScope();
    TFakeBackEnd& operator*() const { return *fake_; }
    TFakeBackEnd* operator->() const { return fake_; }

private:
    TFakeBackEnd* fake_;
    TNativeApplicationScope scope_;
};

// The fake native object of a control, made now if the core still holds it back.
class TControl;
TFakeNative& FakeOf(const TControl& control);
