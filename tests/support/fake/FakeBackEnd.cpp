/*
 * An in-memory back end that stands in for a GUI toolkit, so that tests can drive controls without
 * a display. Each widget is a record whose fields hold what a toolkit would show; Click, Type,
 * Choose, Press and ResizeWindow change that record first and raise the event afterwards, so
 * handlers see the new state. Widgets belong to whoever called Create, while the back end keeps
 * plain pointers to them that each widget's destructor takes back through Forget. The back end
 * must therefore outlive its widgets. Text sizes are computed from the font height alone, which
 * keeps layouts the same on every machine.
 */
#include "FakeBackEnd.h"

#include <algorithm>

#include "AnsiCodePage.h"
#include "Application.h"
#include "Control.h"
#include "KvDialogs.h"

TFakeNative::TFakeNative(TFakeBackEnd& backEnd, TNativeKind kind, INativeEvents& events)
    : backEnd_(backEnd), kind_(kind), events_(events) {}

TFakeNative::~TFakeNative() { backEnd_.Forget(this); }

// The cast is unchecked: a parent has to be a widget of this back end, or null for none.
void TFakeNative::SetParent(INativeWidget* parent) { parent_ = static_cast<TFakeNative*>(parent); }

// One hidden ancestor is enough to hide a widget, whatever its own Visible says.
bool TFakeNative::IsShown() const {
    for (const TFakeNative* native = this; native; native = native->parent_)
        if (!native->Visible) return false;
    return true;
}

std::string TFakeNative::Text() const {
    // A drop-down list shows the chosen item's text.
    if ((kind_ == TNativeKind::ComboBox || kind_ == TNativeKind::DropDownList) && Index >= 0 &&
        Index < static_cast<int32_t>(Items.size()))
        return Items[static_cast<size_t>(Index)];
    // Reached for other kinds, and for lists whose Index is negative or past the last item.
    // Unicode, once set, goes before Text_.
    if (Unicode) return Utf16ToAnsi(*Unicode);
    return Text_;
}

void TFakeNative::SetFocus() { backEnd_.SetFocused(this); }
bool TFakeNative::HasFocus() const { return backEnd_.Focused() == this; }

// Position relative to the topmost widget: the offsets of the parents are added up, but the loop
// stops before the one without a parent. A widget at 10,5 in a pane at 20,30 of a window at
// 100,100 gives 30,35. A widget without a parent gives its own Bounds.
TRect TFakeNative::WindowBounds() const {
    TRect bounds = Bounds;
    for (const TFakeNative* native = parent_; native && native->parent_; native = native->parent_) {
        bounds.Left += native->Bounds.Left;
        bounds.Top += native->Bounds.Top;
    }
    return bounds;
}

TFakeBackEnd::TFakeBackEnd() = default;

TFakeBackEnd::~TFakeBackEnd() = default;

std::unique_ptr<INativeWidget> TFakeBackEnd::Create(TNativeKind kind, INativeEvents& events) {
    auto native = std::make_unique<TFakeNative>(*this, kind, events);
    natives_.push_back(native.get());
    return native;
}

void TFakeBackEnd::Forget(TFakeNative* native) {
    natives_.erase(std::remove(natives_.begin(), natives_.end(), native), natives_.end());
    // Without this, the next Press would use a destroyed widget.
    if (focused_ == native) focused_ = nullptr;
}

namespace {

// What a user's action raises goes to the application object, as the event loop hands it.
template <class F>
void AsTheUser(F&& action) {
    // With no application object the action runs bare, and an exception from it reaches the test.
    if (TApplication* application = Application()) application->CallGuarded(action);
    else action();
}

// 6/11 of the font height, with the 5 rounding to the nearest pixel: height 11 gives 6, height 16
// gives 9.
int32_t CharWidth(const TFontLook& font) { return (font.PixelHeight * 6 + 5) / 11; }

// Splits at CR LF, a lone CR or a lone LF. There is at least one line, even for empty text, and a
// final line break adds an empty one.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        // The LF that follows makes the break; counting both would give two lines.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (text[i] == '\n' || text[i] == '\r') lines.emplace_back();
        else lines.back() += text[i];
    }
    return lines;
}

}  // namespace

// The widest line by the line count times the font height plus 2; a wrapWidth of 0 or less turns
// wrapping off. At height 11, "ab cd" measures 30 by 13 unwrapped; with wrapWidth 20 the second
// word would need 30, so the result is 12 by 26.
TSize TFakeBackEnd::MeasureText(const TFontLook& font, const std::string& text,
                                int32_t wrapWidth) {
    const int32_t charWidth = CharWidth(font);
    int32_t width = 0, lines = 0;
    for (const std::string& line : Lines(text)) {
        int32_t length = static_cast<int32_t>(line.size()) * charWidth;
        if (wrapWidth > 0) {
            // Greedy wrapping at spaces: words move to the next line once they pass the width.
            int32_t used = 0;
            ++lines;
            size_t start = 0;
            // The "<=" gives an empty line its one pass; start = end + 1 then ends the loop.
            while (start <= line.size()) {
                size_t end = line.find(' ', start);
                if (end == std::string::npos) end = line.size();
                const int32_t word = static_cast<int32_t>(end - start) * charWidth;
                const int32_t needed = used ? used + charWidth + word : word;
                // The first word of a line stays there even when too wide, so the result can be
                // wider than wrapWidth.
                if (used && needed > wrapWidth) {
                    ++lines;
                    used = word;
                } else {
                    used = needed;
                }
                width = std::max(width, used);
                start = end + 1;
            }
            continue;
        }
        width = std::max(width, length);
        ++lines;
    }
    return {width, lines * (font.PixelHeight + 2)};
}

TSize TFakeBackEnd::MeasureCheck(const TFontLook& font, const std::string& text) {
    const TSize size = MeasureText(font, text, 0);
    return {17 + size.Width, std::max(17, size.Height)};
}

TFrameMetrics TFakeBackEnd::FrameMetrics(bool sizable, bool toolWindow, bool frameless) {
    if (frameless) return {};
    // A sizable tool window falls through to the sizable metrics.
    if (toolWindow && !sizable) return {3, 18, 3, 3};
    if (sizable) return {4, 23, 4, 4};
    return {3, 22, 3, 3};
}

// Records the message, then uses up the answers queued by the test from the front; with none left
// it answers OK.
int TFakeBackEnd::MessageBox(const std::string& text, const std::string& caption, unsigned) {
    Messages.emplace_back(caption, text);
    if (MessageAnswers.empty()) return kIdOk;
    const int answer = MessageAnswers.front();
    MessageAnswers.erase(MessageAnswers.begin());
    return answer;
}

// The request is recorded even when no SaveAnswer is set, which counts as a cancelled dialog.
std::optional<std::string> TFakeBackEnd::SaveDialog(const TSaveDialogRequest& request) {
    SaveRequests.push_back(request);
    if (SaveAnswer) return SaveAnswer(request);
    return std::nullopt;
}

void TFakeBackEnd::Click(TFakeNative& native) {
    if (native.Focusable && native.Kind() != TNativeKind::Label &&
        native.Kind() != TNativeKind::Pane)
        focused_ = &native;
    if (native.Kind() == TNativeKind::CheckBox) native.Checked_ = !native.Checked_;
    if (native.Kind() == TNativeKind::RadioButton) native.Checked_ = true;
    AsTheUser([&] { native.Events().NativeClicked(); });
}

// Replaces the whole text; Press passes the old text plus the new character.
void TFakeBackEnd::Type(TFakeNative& native, const std::string& text) {
    native.Text_ = text;
    AsTheUser([&] { native.Events().NativeTextChanged(); });
}

// Decodes UTF-8 into UTF-16. The bytes E2 82 AC have length 3, so the first keeps its low four
// bits and the result is 20AC.
void TFakeBackEnd::TypeUnicode(TFakeNative& native, const std::string& utf8) {
    std::u16string text;
    for (size_t i = 0; i < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? byte : byte & (0x7F >> length);
        // The size check keeps a sequence cut off at the end from reading past the string.
        for (int k = 1; k < length && i + static_cast<size_t>(k) < utf8.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]) & 0x3F);
        i += static_cast<size_t>(length);
        // Code points beyond 16 bits become a surrogate pair: 1F600 gives D83D DE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            text += static_cast<char16_t>(0xD800 + (code >> 10));
            text += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            text += static_cast<char16_t>(code);
        }
    }
    native.Unicode = text;
    AsTheUser([&] { native.Events().NativeTextChanged(); });
}

void TFakeBackEnd::Choose(TFakeNative& native, int32_t index) {
    native.Index = index;
    AsTheUser([&] { native.Events().NativeItemChosen(index); });
}

// The focused widget's handler sees the key first; the default action follows only if it was not
// taken. The result tells whether the handler took it, so it is false even after a default action.
bool TFakeBackEnd::Press(const TKeyPress& key) {
    if (!focused_) return false;
    TFakeNative& native = *focused_;
    bool taken = false;
    AsTheUser([&] { taken = native.Events().NativeKey(key); });
    if (taken) return true;
    const bool text = native.Kind() == TNativeKind::Memo || native.Kind() == TNativeKind::Edit;
    if (text && !native.ReadOnly && key.Key == TKey::Tab) Type(native, native.Text_ + "\t");
    if (native.Kind() == TNativeKind::Memo && !native.ReadOnly && key.Key == TKey::Enter)
        Type(native, native.Text_ + "\r\n");
    // Click does not look at Enabled, so it is checked here.
    if (key.Key == TKey::Space &&
        (native.Kind() == TNativeKind::Button || native.Kind() == TNativeKind::CheckBox ||
         native.Kind() == TNativeKind::RadioButton) &&
        native.Enabled)
        Click(native);
    return false;
}

bool TFakeBackEnd::Press(TKey key, bool shift, bool ctrl, bool alt, char letter) {
    TKeyPress press;
    press.Key = key;
    press.Shift = shift;
    press.Ctrl = ctrl;
    press.Alt = alt;
    press.Letter = letter;
    return Press(press);
}

// The maximum is applied after the minimum and wins if they conflict; a maximum of 0 means no
// limit. The event carries the limited bounds.
void TFakeBackEnd::ResizeWindow(TFakeNative& window, int32_t width, int32_t height) {
    window.Bounds.Width = std::max(width, window.MinSize.Width);
    window.Bounds.Height = std::max(height, window.MinSize.Height);
    if (window.MaxSize.Width > 0) window.Bounds.Width = std::min(window.Bounds.Width, window.MaxSize.Width);
    if (window.MaxSize.Height > 0) window.Bounds.Height = std::min(window.Bounds.Height, window.MaxSize.Height);
    AsTheUser([&] { window.Events().NativeWindowMoved(window.Bounds); });
}

namespace {

// Keeps fills and texts in two lists, each in drawing order, and drops the font. The TFakePaint
// must outlive it.
class TRecordingPainter : public INativePainter {
public:
    explicit TRecordingPainter(TFakePaint& paint) : paint_(paint) {}
    void FillRect(const TRect& rect, TColor color) override { paint_.Fills.push_back({rect, color}); }
    void DrawText(int32_t left, int32_t top, const std::string& text, const TFontLook&,
                  TColor color, TColor background) override {
        paint_.Texts.push_back({left, top, text, color, background});
    }

private:
    TFakePaint& paint_;
};

}  // namespace

// Calls the handler directly, not through AsTheUser, so its exceptions reach the test.
TFakePaint TFakeBackEnd::Paint(TFakeNative& pane) {
    TFakePaint paint;
    TRecordingPainter painter(paint);
    pane.Events().NativePaint(painter);
    return paint;
}

// scope_ takes ownership of the object and fake_ stays a plain pointer to it, so fake_ has to be
// initialized first.
TFakeBackEndScope::TFakeBackEndScope()
    : fake_(new TFakeBackEnd), scope_(std::unique_ptr<INativeApplication>(fake_)) {}

// Only for controls whose native widget came from this back end, as the cast is unchecked.
// Constness is dropped so that a test can act on a control it only reads.
TFakeNative& FakeOf(const TControl& control) {
    return const_cast<TFakeNative&>(static_cast<const TFakeNative&>(control.Native()->Made()));
}

// Test programs of the core link no toolkit: the fake is their only back end.
std::unique_ptr<INativeApplication> MakeNativeApplication(int&, char**) {
    return std::make_unique<TFakeBackEnd>();
}
