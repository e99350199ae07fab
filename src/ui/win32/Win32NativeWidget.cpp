/*
 * Wraps one window of the system per object: the fields hold what the control should be, and the
 * window is made from them, for child controls often long after the object. Setters such as
 * SetText and SetReadOnly store the value first and pass it on when there is a window, so they
 * work before and after creation, and Recreate can build the window anew. Messages reach the
 * object through two window procedures that look it up by handle and let Common see them first. A
 * parent window hands notifications and color requests to the child concerned. The flag applying_
 * keeps the program's own changes from being reported as the user's, and destroying_ does so for a
 * window destroyed on purpose.
 */
#include "Win32NativeWidget.h"

#include <commctrl.h>

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

#include "CrLfLines.h"
#include "FlagScope.h"
#include "Win32Cursors.h"
#include "Win32Guard.h"
#include "Win32NativeApplication.h"
#include "Win32Painter.h"
#include "Win32Subclass.h"
#include "WinUiText.h"

namespace {

// The native objects by their windows. Kept in the process: a window property would cost a call
// to the window server each time a message reads it.
class TNativeOfWindow {
public:
    // Replaces whatever is stored for the handle, because the system may use the value of a
    // destroyed window again for a new one.
    void Set(HWND window, Win32NativeWidget* native) {
        const std::lock_guard<std::mutex> lock(mutex_);
        natives_[window] = native;
    }
    // Removing a handle that is not in the map does nothing.
    void Remove(HWND window) {
        const std::lock_guard<std::mutex> lock(mutex_);
        natives_.erase(window);
    }
    // The lock covers the lookup alone. The pointer returned is not owned, so it is good only
    // while the object lives.
    Win32NativeWidget* Find(HWND window) {
        const std::lock_guard<std::mutex> lock(mutex_);
        const auto found = natives_.find(window);
        return found == natives_.end() ? nullptr : found->second;
    }

private:
    std::mutex mutex_;
    std::unordered_map<HWND, Win32NativeWidget*> natives_;
};

// Made on first use and shared by the process; the language guarantees that its construction runs
// once even with several threads.
TNativeOfWindow& NativeOfWindow() {
    static TNativeOfWindow natives;
    return natives;
}

// Both classes use OwnWindowProc. The names must be the same in RegisterNativeWindowClasses and
// CreateNative, which is why both take them from here.
constexpr wchar_t kWindowClass[] = L"OrbanelWindow";
constexpr wchar_t kPaneClass[] = L"OrbanelPane";
// The height of a combo box's dropped list.
constexpr int kDroppedListHeight = 200;

// The system's text for the last error.
std::string LastErrorText() {
    // Read before anything else, since later system calls may replace the last error.
    const DWORD code = GetLastError();
    wchar_t* buffer = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and writes its address
    // into buffer, hence the cast; LocalFree gives it back. Inserts are ignored because no
    // arguments are passed for them.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = length && buffer ? std::wstring(buffer, length) : std::wstring();
    if (buffer) LocalFree(buffer);
    // System messages usually end in a line break, which would spoil the error text they are
    // appended to.
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' '))
        text.pop_back();
    // A code the system has no text for still names itself: code 1400 would give "error 1400".
    if (text.empty()) text = L"error " + std::to_wstring(code);
    return FromWide(text);
}

std::wstring WindowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    if (length <= 0) return {};
    // One character more than the length, for the terminating zero that GetWindowTextW writes. The
    // text is then cut to what was really copied, as the length reported beforehand may be larger
    // than that.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<size_t>(std::max(copied, 0)));
    return text;
}

LRESULT CALLBACK OwnWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The object arrives as the last argument of CreateWindowExW. Registering it here lets the
    // rest of the creation messages find it, before CreateWindowExW has returned a handle.
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        NativeOfWindow().Set(window, static_cast<Win32NativeWidget*>(create->lpCreateParams));
    }
    Win32NativeWidget* native = Win32NativeWidget::Of(window);
    // A top-level window can get messages before WM_NCCREATE, WM_GETMINMAXINFO for one, and
    // messages after WM_NCDESTROY find no object either; both get the default handling.
    if (!native) return DefWindowProcW(window, message, wParam, lParam);
    return Guarded(LRESULT{0}, [&] {
        // A value from Common ends the message; an empty optional means that Common only looked at
        // it, and OwnClass goes on.
        if (auto handled = native->Common(window, message, wParam, lParam)) return *handled;
        return native->OwnClass(window, message, wParam, lParam);
    });
}

// The procedure of the standard controls: ours first, then the control's own.
LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (Win32NativeWidget* native = Win32NativeWidget::Of(window)) {
        const std::optional<LRESULT> handled = Guarded(std::optional<LRESULT>{}, [&] {
            return native->Common(window, message, wParam, lParam);
        });
        // Messages such as WM_SETFOCUS and WM_NCDESTROY are watched in Common without an answer,
        // so the control's own procedure still gets them and can do its own focus handling and
        // cleanup.
        if (handled) return *handled;
    }
    return CallSubclassed(window, message, wParam, lParam);
}

}  // namespace

// Frameless wins over the other three flags. Otherwise a sizable plain window gets a thick frame
// and both boxes, a fixed plain one only the minimize box, and a dialog or tool window neither
// box.
DWORD WindowStyleOf(bool sizable, bool dialog, bool frameless, bool toolWindow) {
    if (frameless) return WS_POPUP;
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    if (sizable) style |= WS_THICKFRAME;
    if (!dialog && !toolWindow) style |= WS_MINIMIZEBOX | (sizable ? WS_MAXIMIZEBOX : 0);
    return style;
}

DWORD WindowExStyleOf(bool toolWindow) { return toolWindow ? WS_EX_TOOLWINDOW : 0; }

void RegisterNativeWindowClasses() {
    // The initializer of the static runs once for the process, so CreateNative can call this
    // before each window at almost no cost.
    static const bool registered = [] {
        for (const wchar_t* name : {kWindowClass, kPaneClass}) {
            WNDCLASSEXW windowClass{};
            windowClass.cbSize = sizeof windowClass;
            // A change of width or height makes the whole client area invalid, so what is painted
            // relative to the size is painted anew.
            windowClass.style = CS_HREDRAW | CS_VREDRAW;
            windowClass.lpfnWndProc = OwnWindowProc;
            windowClass.hInstance = GetModuleHandleW(nullptr);
            // This arrow is what default handling shows in the client area when Common leaves
            // WM_SETCURSOR unanswered.
            windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
            windowClass.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
            windowClass.lpszClassName = name;
            RegisterClassExW(&windowClass);
        }
        return true;
    }();
    static_cast<void>(registered);
}

Win32NativeWidget::Win32NativeWidget(Win32NativeApplication& application, TNativeKind kind,
                                     INativeEvents& events)
    : application_(application), kind_(kind), events_(events),
      accessible_(application.AccessibleProperties(), kind) {
    // Labels wrap only when asked; memos wrap unless told otherwise.
    wordWrap_ = kind != TNativeKind::Label;
    // Only a top-level window is made at once. A control waits until Hwnd is asked for or the
    // application makes the waiting windows.
    if (IsWindow()) CreateNative(false);
}

Win32NativeWidget::~Win32NativeWidget() {
    // Set first: destroying the window sends WM_NCDESTROY while this destructor runs, and Common
    // must not report that to the core as a loss of the window.
    destroying_ = true;
    // The application's waiting list holds plain pointers, so this object has to leave it before
    // its memory goes.
    if (pending_) application_.ForgetCreation(*this);
    // Controls still waiting for a window inside this one hold it as parent_ and must drop it now.
    application_.ParentGone(*this);
    // The tool tip knows its tool by the window handle, so the tool is taken away while the handle
    // is still good.
    ApplyHint(false);
    hwnd_.reset();
}

Win32NativeWidget* Win32NativeWidget::Of(HWND window) {
    if (!window) return nullptr;
    return NativeOfWindow().Find(window);
}

Win32NativeWidget* Win32NativeWidget::Owning(HWND window) {
    // Climbs from a window without an object to the nearest one that has one. The edit field
    // inside a combo box is such a window: its messages are credited to the combo box.
    for (HWND current = window; current; current = GetParent(current))
        if (Win32NativeWidget* native = Of(current)) return native;
    return nullptr;
}

// A control's window is made straight inside its parent's window once the control is set up
// (when something needs a window, the window is shown or the messages are handled), or earlier
// when something needs it before it has a parent (then among the windows without a parent).
HWND Win32NativeWidget::Hwnd() const {
    // Const for callers that only ask for the handle, although the first request may make the
    // window.
    auto* self = const_cast<Win32NativeWidget*>(this);
    // Makes all the waiting windows in their order, not just this one, so that the z-order does
    // not depend on which handle is asked for first.
    if (Pending() && !application_.CreatingPending()) application_.CreatePending();
    // While the waiting windows are being made, a control asked for out of turn, such as the
    // parent of the one in work, is made right here.
    if (Pending()) self->CreateDeferred();
    // Once created_ is set it stays set, also after the window is destroyed. A control whose
    // window has gone therefore returns null here and is not made a second time.
    if (!created_) self->CreateNative(parent_ != nullptr);
    return hwnd_.get();
}

void Win32NativeWidget::CreateDeferred() {
    if (!Pending()) return;
    // Leaves the list before the creation, so a creation that throws is not left waiting there;
    // created_ is still false then, and the next Hwnd tries again.
    application_.ForgetCreation(*this);
    pending_ = false;
    // Each window goes on top of its siblings, which turns the order of the waiting list into the
    // z-order.
    CreateNative(true);
}

void Win32NativeWidget::GoneWithParent() {
    pending_ = false;
    // Created without a handle means made and gone: Hwnd returns null from now on instead of
    // making a window for a parent that no longer exists.
    created_ = true;
    parent_ = nullptr;
    // The controls waiting inside this one lose their parent as well, so the loss travels down the
    // tree.
    application_.ParentGone(*this);
    if (!destroying_) events_.NativeDestroyed();
}

bool Win32NativeWidget::IsList() const {
    // A read-only combo box is a pure list without an edit field. The answer can change with
    // readOnly_, and since that style is fixed at creation, SetReadOnly then makes the window
    // anew.
    return kind_ == TNativeKind::DropDownList || (kind_ == TNativeKind::ComboBox && readOnly_);
}

HWND Win32NativeWidget::ParentHwnd() const {
    if (IsWindow()) return nullptr;
    // Asking the parent for its handle makes the parent's window if needed, so windows come into
    // being from the outside in. Without a parent, or when its window has gone, the hidden parking
    // window takes the control.
    if (parent_ && parent_->Hwnd()) return parent_->Hwnd();
    return application_.Parking();
}

DWORD Win32NativeWidget::Style() const {
    // WS_VISIBLE is left out for a top-level window: SetVisible shows it, and SetWindowStyle has
    // to carry the present bit over itself.
    if (IsWindow())
        return WindowStyleOf(!fixed_, dialog_, frameless_, toolWindow_) | WS_CLIPCHILDREN;
    // Visibility, enabling and the tab stop are part of the creation style, so a control set up
    // beforehand needs no further calls for them.
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | (visible_ ? WS_VISIBLE : 0) |
                  (enabled_ ? 0 : WS_DISABLED) | (TabStop() ? WS_TABSTOP : 0);
    switch (kind_) {
        case TNativeKind::Window:
        case TNativeKind::Pane: return style | WS_CLIPCHILDREN;
        case TNativeKind::Edit: return style | ES_AUTOHSCROLL | (readOnly_ ? ES_READONLY : 0);
        case TNativeKind::Memo:
            // A multi-line edit wraps its lines when ES_AUTOHSCROLL is absent. That choice and the
            // scroll bars are made at creation, hence the Recreate in SetWordWrap and
            // SetScrollBars.
            return style | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL |
                   (wordWrap_ ? 0 : ES_AUTOHSCROLL) | (verticalBar_ ? WS_VSCROLL : 0) |
                   (horizontalBar_ ? WS_HSCROLL : 0) | (readOnly_ ? ES_READONLY : 0);
        case TNativeKind::ComboBox:
        case TNativeKind::DropDownList:
            return style | WS_VSCROLL | CBS_AUTOHSCROLL |
                   (IsList() ? CBS_DROPDOWNLIST : CBS_DROPDOWN);
        // Captions of several lines show as such.
        case TNativeKind::CheckBox: return style | BS_AUTOCHECKBOX | BS_MULTILINE;
        // Not the automatic style: a click does not check the button by itself. Notified does
        // that, and this code leaves the other buttons alone.
        case TNativeKind::RadioButton: return style | BS_RADIOBUTTON | BS_MULTILINE;
        case TNativeKind::Button: return style | (default_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        // Without SS_NOTIFY a static control sends no STN_CLICKED, and Notified would never report
        // a click on a label.
        case TNativeKind::Label:
            return style | SS_NOTIFY | (wordWrap_ ? SS_LEFT : SS_LEFTNOWORDWRAP);
    }
    return style;
}

DWORD Win32NativeWidget::ExStyle() const {
    switch (kind_) {
        case TNativeKind::Window: return WindowExStyleOf(toolWindow_);
        case TNativeKind::Edit:
        case TNativeKind::Memo: return WS_EX_CLIENTEDGE;
        default: return 0;
    }
}

// Makes the window from what the object holds, in its place; AtTop puts it above its siblings,
// where a window moved to another parent goes. A failing creation is an error with the system's
// text; no half-made object stays behind.
void Win32NativeWidget::CreateNative(bool atTop) {
    RegisterNativeWindowClasses();
    const wchar_t* windowClass = nullptr;
    switch (kind_) {
        case TNativeKind::Window: windowClass = kWindowClass; break;
        case TNativeKind::Pane: windowClass = kPaneClass; break;
        case TNativeKind::Edit:
        case TNativeKind::Memo: windowClass = L"EDIT"; break;
        case TNativeKind::ComboBox:
        case TNativeKind::DropDownList: windowClass = L"COMBOBOX"; break;
        case TNativeKind::CheckBox:
        case TNativeKind::RadioButton:
        case TNativeKind::Button: windowClass = L"BUTTON"; break;
        case TNativeKind::Label: windowClass = L"STATIC"; break;
    }
    // Combo boxes get their text further down, once the items are in the window.
    const bool hasText = kind_ != TNativeKind::ComboBox && kind_ != TNativeKind::DropDownList;
    // The edit control breaks lines at a carriage return with a line feed, so a memo's text is
    // brought into that form first.
    const std::wstring text =
        hasText ? ToWide(kind_ == TNativeKind::Memo ? WithCrLf(text_) : text_) : std::wstring();
    // Holds until the end of the function: creating and filling a window sends change, move and
    // size messages that Notified and ReportWindowMoved must not pass on.
    TFlagScope applying(applying_);
    HWND parent = ParentHwnd();
    // A top-level window starts with an empty rectangle; ApplyBounds below adds the frame to its
    // bounds, which needs the finished window's styles.
    const TRect place = IsWindow() ? TRect{} : ChildPlace();
    // The object goes along as the creation parameter, where OwnWindowProc picks it up. The
    // standard controls make no use of it.
    HWND window = CreateWindowExW(ExStyle(), windowClass, text.c_str(), Style(), place.Left,
                                  place.Top, place.Width, place.Height, parent, nullptr,
                                  GetModuleHandleW(nullptr), this);
    if (!window) throw std::runtime_error("Cannot create a window: " + LastErrorText());
    // Owned from here on, so an exception in a later step does not lose the handle. During
    // CreateWindowExW itself hwnd_ is still empty.
    hwnd_.reset(window);
    created_ = true;
    if (!IsWindow()) placed_ = place;
    if (atTop)
        SetWindowPos(window, HWND_TOP, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    // The window's own classes were registered at WM_NCCREATE. A standard control is registered
    // and subclassed only now, so its creation messages pass by this object.
    if (!IsOwnClass()) {
        NativeOfWindow().Set(window, this);
        SubclassWindow(window, ControlProc);
    }
    ApplyFont();
    if (IsComboBox()) {
        for (const std::string& item : items_)
            SendMessageW(window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ToWide(item).c_str()));
        // The text comes after the items and before the choice: selecting an item replaces the
        // text of the edit field, so a stored choice wins over text_.
        if (!IsList() && !text_.empty()) SetWindowTextW(window, ToWide(text_).c_str());
        if (itemIndex_ >= 0) SendMessageW(window, CB_SETCURSEL, static_cast<WPARAM>(itemIndex_), 0);
        // From now on the window holds the choice and ItemIndex asks it; the stored index served
        // only for the time of waiting.
        itemIndex_ = -1;
    }
    if (kind_ == TNativeKind::CheckBox || kind_ == TNativeKind::RadioButton)
        SendMessageW(window, BM_SETCHECK, checked_ ? BST_CHECKED : BST_UNCHECKED, 0);
    // Zero means that no limit was set and leaves the control's own default.
    if (maxLength_ > 0) SetMaxLength(maxLength_);
    if (IsWindow()) ApplyBounds();
    ApplyHint(showHint_);
    accessible_.Apply(window);
}

// Makes the control anew for a style it takes only at creation; what it shows stays.
void Win32NativeWidget::Recreate() {
    // Without a window nothing is lost: the fields already hold the new setting, and the first
    // creation uses it.
    if (!hwnd_) return;
    // The z-order neighbour looked up below must be the final one, so the waiting windows are made
    // first.
    application_.CreatePending();
    // Focus, choice and typed text live in the old window and are read before it goes. A label's
    // or pane's text cannot be edited, so text_ is already right for them.
    const bool focused = HasFocus();
    const int32_t index = ItemIndex();
    if (kind_ != TNativeKind::Label && kind_ != TNativeKind::Pane) text_ = Text();
    ApplyHint(false);
    // The new control takes the old one's place in the z-order (after the label naming it).
    HWND before = GetWindow(hwnd_.get(), GW_HWNDPREV);
    {
        // The window goes only to be replaced. Within this scope its WM_NCDESTROY is not reported
        // to the core.
        TFlagScope destroying(destroying_);
        hwnd_.reset();
    }
    CreateNative(false);
    // SetWindowPos puts a window directly below the one it is given. With no window above the old
    // one, the new one goes to the top.
    SetWindowPos(hwnd_.get(), before ? before : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    if (kind_ == TNativeKind::ComboBox || kind_ == TNativeKind::DropDownList) SetItemIndex(index);
    if (focused) SetFocus();
}

// A window not on the screen is painted whole when it comes there: it is not asked to paint now.
void Win32NativeWidget::ApplyFont() {
    HWND window = hwnd_.get();
    if (!window || !font_) return;
    // The font belongs to the application's cache. WM_SETFONT does not hand it over, so the
    // control neither owns nor deletes it.
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(application_.Gdi().Font(*font_)),
                 IsWindowVisible(window));
}

void Win32NativeWidget::RepaintShown() {
    if (hwnd_ && IsWindowVisible(hwnd_.get())) InvalidateRect(hwnd_.get(), nullptr, TRUE);
}

TRect Win32NativeWidget::ClientOnScreen() const {
    RECT client{};
    GetClientRect(hwnd_.get(), &client);
    // A client rectangle starts at 0,0 by definition, so the screen position comes from converting
    // that corner and only the size from the rectangle.
    POINT origin{0, 0};
    ClientToScreen(hwnd_.get(), &origin);
    return {origin.x, origin.y, client.right - client.left, client.bottom - client.top};
}

void Win32NativeWidget::ApplyBounds() {
    HWND window = hwnd_.get();
    if (!window) return;
    // SetWindowPos sends WM_MOVE and WM_SIZE before it returns; the flag tells ReportWindowMoved
    // that the program caused them.
    TFlagScope applying(applying_);
    if (IsWindow()) {
        // A hidden window without bounds yet is placed when it gets them or is shown: every
        // placing of a top-level window costs the window system a good deal.
        if (!framed_ && bounds_ == TRect{} && !IsWindowVisible(window)) return;
        framed_ = true;
        // The bounds of a top-level window are its client area, so the frame is added around them.
        // With a frame of 8 at the sides and bottom and 31 at the top, a client area at 100,100 of
        // 400 by 300 gives a window at 92,69 of 416 by 339.
        RECT outer{bounds_.Left, bounds_.Top, bounds_.Right(), bounds_.Bottom()};
        AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)),
                           FALSE, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
        // SWP_FRAMECHANGED makes the system work out the frame anew, which SetWindowStyle needs
        // after it has changed the style bits.
        SetWindowPos(window, nullptr, outer.left, outer.top, outer.right - outer.left,
                     outer.bottom - outer.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        return;
    }
    // Only the core places a control: a place it already has needs no call to the system.
    const TRect place = ChildPlace();
    if (placed_ == place) return;
    // SWP_NOCOPYBITS drops the old picture, so the control is painted whole at its new place.
    SetWindowPos(window, nullptr, place.Left, place.Top, place.Width, place.Height,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    placed_ = place;
}

// A control's window rectangle in its parent; a combo box's includes its dropped list.
TRect Win32NativeWidget::ChildPlace() const {
    // Negative sizes count as zero. A combo box of height 21 is given 221, the dropped list taking
    // 200 of it.
    const bool list = kind_ == TNativeKind::ComboBox || kind_ == TNativeKind::DropDownList;
    return {bounds_.Left, bounds_.Top, std::max(bounds_.Width, 0),
            std::max(bounds_.Height, 0) + (list ? kDroppedListHeight : 0)};
}

void Win32NativeWidget::SetParent(INativeWidget* parent) {
    if (IsWindow()) return;
    // Null, or an object that is not of this class, leaves parent_ null, and ParentHwnd then
    // answers with the parking window.
    parent_ = dynamic_cast<Win32NativeWidget*>(parent);
    if (!created_) {
        // A control moved to another parent before its window was made takes its turn anew,
        // as a window moved to another parent goes above its new siblings.
        pending_ = parent_ != nullptr;
        if (pending_) application_.DeferCreation(*this);
        else application_.ForgetCreation(*this);
        return;
    }
    HWND window = hwnd_.get();
    if (!window) return;
    // Compares the real parent in the system, so setting the same parent again does not disturb
    // the z-order.
    if (GetParent(window) != ParentHwnd()) {
        application_.CreatePending();
        ::SetParent(window, ParentHwnd());
        // The remembered place was relative to the old parent. If it were kept, ApplyBounds could
        // skip a call that is needed after the move.
        placed_.reset();
    }
    ApplyBounds();
}

void Win32NativeWidget::SetBounds(const TRect& bounds) {
    bounds_ = bounds;
    ApplyBounds();
}

void Win32NativeWidget::SetVisible(bool visible) {
    visible_ = visible;
    HWND window = hwnd_.get();
    if (!window) return;
    if (IsWindow()) {
        // The controls are made before their window is shown, so it appears with its contents.
        if (visible) application_.CreatePending();
        if (visible && !framed_) {
            // Set before ApplyBounds, which would otherwise return early for a hidden window with
            // empty bounds.
            framed_ = true;
            ApplyBounds();
        }
        ShowWindow(window, visible ? SW_SHOW : SW_HIDE);
        return;
    }
    // Looks at the control's own style bit. IsWindowVisible is also false when a parent is hidden,
    // so it would not tell what this control was last set to.
    const bool shown = (GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE) != 0;
    if (shown != visible) ShowWindow(window, visible ? SW_SHOWNA : SW_HIDE);
}

bool Win32NativeWidget::IsShown() const {
    // Called for its effect: a waiting control gets its window, since one without a window could
    // not count as shown.
    if (Pending()) Hwnd();
    return hwnd_ && IsWindowVisible(hwnd_.get());
}

// A focused control that is disabled passes the focus on as Tab does (the system would leave
// the window without a focus, and keys would go nowhere).
void Win32NativeWidget::SetEnabled(bool enabled) {
    enabled_ = enabled;
    HWND window = hwnd_.get();
    if (!window) return;
    // Sent while the control is still enabled and focused, so the core moves on from the right
    // place; the system is told only afterwards.
    if (!enabled && !IsWindow() && HasFocus()) events_.NativeKey(TKeyPress{TKey::Tab});
    EnableWindow(window, enabled);
    if (!enabled || IsWindow()) return;
    HWND top = GetAncestor(window, GA_ROOT);
    Win32NativeWidget* form = Of(top);
    HWND focus = GetFocus();
    // An enabled control takes the focus back only if its form still remembers it and nothing else
    // has it, that is, the focus is nowhere or on the form itself.
    if (form && form->lastFocus_ == window && (!focus || focus == top) && IsWindowVisible(window))
        ::SetFocus(window);
}

void Win32NativeWidget::SetText(const std::string& text) {
    const bool fixedText = kind_ == TNativeKind::Label || kind_ == TNativeKind::Button ||
                           kind_ == TNativeKind::CheckBox || kind_ == TNativeKind::RadioButton ||
                           kind_ == TNativeKind::Window;
    // The user cannot edit these kinds, so text_ is what the window shows and an equal text needs
    // no call. An edit differs: set to "a" and typed on to "ab", it must still accept "a" again.
    const bool unchanged = fixedText && text == text_;
    // A combo box finds the item of the text in its window.
    HWND window = IsComboBox() && Pending() ? Hwnd() : hwnd_.get();
    text_ = text;
    if (!window || unchanged) return;
    TFlagScope applying(applying_);
    switch (kind_) {
        case TNativeKind::Memo: SetWindowTextW(window, ToWide(WithCrLf(text)).c_str()); break;
        case TNativeKind::ComboBox:
        case TNativeKind::DropDownList:
            if (IsList()) {
                // The search covers the whole list and ignores case. A text that is not among the
                // items leaves the present choice as it is.
                const LRESULT index = SendMessageW(window, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                   reinterpret_cast<LPARAM>(ToWide(text).c_str()));
                if (index != CB_ERR) SendMessageW(window, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
            } else {
                SetWindowTextW(window, ToWide(text).c_str());
            }
            break;
        default: SetWindowTextW(window, ToWide(text).c_str()); break;
    }
}

std::string Win32NativeWidget::Text() const {
    if (kind_ == TNativeKind::Pane) return text_;
    const bool list = kind_ == TNativeKind::ComboBox || kind_ == TNativeKind::DropDownList;
    // A memo answers with the same line breaks before and after its window is made. Lists go on to
    // Hwnd, because their text depends on the item chosen in the window.
    if (!created_ && !list) return kind_ == TNativeKind::Memo ? WithCrLf(text_) : text_;
    HWND window = Hwnd();
    // The window has gone: the last text stored is all that is left to return.
    if (!window) return text_;
    return FromWide(WindowText(window));
}

void Win32NativeWidget::SetItems(const std::vector<std::string>& items) {
    // A list waiting for its window keeps its choice while there is such an item, as the
    // window below does; a combo box's own text shows that item, or nothing when the item went.
    if (IsComboBox() && Pending()) {
        items_ = items;
        if (itemIndex_ < 0) return;
        // With index 2, a new list of three items keeps the choice, while one of two items drops
        // it to -1.
        const bool kept = itemIndex_ < static_cast<int32_t>(items_.size());
        if (!kept) itemIndex_ = -1;
        if (!IsList()) text_ = kept ? items_[static_cast<size_t>(itemIndex_)] : std::string();
        return;
    }
    items_ = items;
    HWND window = hwnd_.get();
    if (!window || (kind_ != TNativeKind::ComboBox && kind_ != TNativeKind::DropDownList)) return;
    TFlagScope applying(applying_);
    // Taken before CB_RESETCONTENT, which clears the choice and the edit field along with the
    // items.
    const auto index = static_cast<int32_t>(SendMessageW(window, CB_GETCURSEL, 0, 0));
    // Typed text is saved only when no item is chosen; otherwise choosing the item again brings
    // its text back.
    const std::wstring edited = !IsList() && index < 0 ? WindowText(window) : std::wstring();
    SendMessageW(window, CB_RESETCONTENT, 0, 0);
    for (const std::string& item : items)
        SendMessageW(window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ToWide(item).c_str()));
    // SetItemIndex checks the index against items_, so it relies on the new list having been
    // stored above. An index past the new end clears the choice.
    SetItemIndex(index);
    if (!IsList() && index < 0) SetWindowTextW(window, edited.c_str());
}

void Win32NativeWidget::SetItemIndex(int32_t index) {
    if (!IsComboBox()) return;
    const bool valid = index >= 0 && index < static_cast<int32_t>(items_.size());
    // A list waiting for its window keeps the choice; a combo box with its own text shows the
    // chosen item as its text, or none when nothing is chosen (as CB_SETCURSEL does).
    if (Pending()) {
        itemIndex_ = valid ? index : -1;
        if (!IsList()) text_ = valid ? items_[static_cast<size_t>(index)] : std::string();
        return;
    }
    HWND window = Hwnd();
    if (!window) return;
    TFlagScope applying(applying_);
    // An index of -1 clears the choice, and in a combo box with an edit field its text too. Every
    // index out of range ends up there.
    SendMessageW(window, CB_SETCURSEL, valid ? static_cast<WPARAM>(index) : static_cast<WPARAM>(-1), 0);
}

int32_t Win32NativeWidget::ItemIndex() const {
    if (!IsComboBox()) return -1;
    if (Pending()) return itemIndex_;
    HWND window = Hwnd();
    if (!window || (kind_ != TNativeKind::ComboBox && kind_ != TNativeKind::DropDownList)) return -1;
    const LRESULT index = SendMessageW(window, CB_GETCURSEL, 0, 0);
    return index == CB_ERR ? -1 : static_cast<int32_t>(index);
}

void Win32NativeWidget::SetChecked(bool checked) {
    if (kind_ != TNativeKind::CheckBox && kind_ != TNativeKind::RadioButton) return;
    checked_ = checked;
    if (hwnd_) SendMessageW(hwnd_.get(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool Win32NativeWidget::Checked() const {
    if (kind_ != TNativeKind::CheckBox && kind_ != TNativeKind::RadioButton) return false;
    // Once there is a window it is the one to ask: a check box toggles itself on a click, and
    // checked_ does not follow.
    if (!hwnd_) return checked_;
    return SendMessageW(hwnd_.get(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Win32NativeWidget::SetReadOnly(bool readOnly) {
    // Taken before readOnly_ changes, so the two answers of IsList tell whether the combo box has
    // to change its style.
    const bool wasList = IsList();
    readOnly_ = readOnly;
    HWND window = hwnd_.get();
    if (!window) return;
    if (kind_ == TNativeKind::Edit || kind_ == TNativeKind::Memo)
        SendMessageW(window, EM_SETREADONLY, readOnly, 0);
    else if (kind_ == TNativeKind::ComboBox && wasList != IsList())
        Recreate();
}

void Win32NativeWidget::SetWordWrap(bool wrap) {
    if (wordWrap_ == wrap) return;
    wordWrap_ = wrap;
    HWND window = hwnd_.get();
    if (!window) return;
    if (kind_ == TNativeKind::Memo) {
        Recreate();
    } else if (kind_ == TNativeKind::Label) {
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
        // The alignment type is a number in the low bits, not a set of flags. SS_LEFT is 0, so the
        // old type must be cleared before the new one is put in.
        SetWindowLongPtrW(window, GWL_STYLE,
                          (style & ~static_cast<DWORD>(SS_TYPEMASK)) | (wrap ? SS_LEFT : SS_LEFTNOWORDWRAP));
        RepaintShown();
    }
}

void Win32NativeWidget::SetMaxLength(int32_t length) {
    maxLength_ = length;
    HWND window = hwnd_.get();
    if (!window) return;
    // Negative lengths count as 0, which the controls take as their largest possible limit. A
    // limit holds for typing and does not shorten text already there.
    const WPARAM limit = static_cast<WPARAM>(std::max(length, 0));
    if (kind_ == TNativeKind::Edit || kind_ == TNativeKind::Memo)
        SendMessageW(window, EM_SETLIMITTEXT, limit, 0);
    else if (kind_ == TNativeKind::ComboBox && !IsList())
        SendMessageW(window, CB_LIMITTEXT, limit, 0);
}

void Win32NativeWidget::SetScrollBars(bool horizontal, bool vertical) {
    if (kind_ != TNativeKind::Memo || (horizontalBar_ == horizontal && verticalBar_ == vertical))
        return;
    horizontalBar_ = horizontal;
    verticalBar_ = vertical;
    Recreate();
}

void Win32NativeWidget::SetDefault(bool isDefault) {
    if (kind_ != TNativeKind::Button) return;
    default_ = isDefault;
    if (hwnd_)
        SendMessageW(hwnd_.get(), BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

void Win32NativeWidget::SetFont(const TFontLook& font) {
    font_ = font;
    ApplyFont();
}

void Win32NativeWidget::SetColors(TColor background, TColor text) {
    // The colors are not sent to the control: it asks for them through its parent each time it
    // paints, so storing them and repainting is enough.
    if (background_ == background && textColor_ == text) return;
    background_ = background;
    textColor_ = text;
    RepaintShown();
}

// Takes effect with the next WM_SETCURSOR, which the system sends when the mouse moves over the
// window.
void Win32NativeWidget::SetCursor(int32_t cursor) { cursor_ = cursor; }

void Win32NativeWidget::SetHint(const std::string& hint, bool show) {
    // The old tool goes first, so that the new one is added with the new text.
    ApplyHint(false);
    hint_ = hint;
    showHint_ = show;
    ApplyHint(show);
}

// Adds the object's tool tip (Show and a hint to show) or takes it away. The tool is the
// window itself, so it stays when the window moves to another parent.
void Win32NativeWidget::ApplyHint(bool show) {
    HWND window = hwnd_.get();
    if (!window) return;
    const bool wanted = show && !hint_.empty();
    // Nothing to add and nothing to take away: the tool tip window is not even asked for.
    if (!wanted && !hinted_) return;
    HWND tips = application_.ToolTips();
    if (!tips) return;
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    // The tool is identified by its window handle, and the tool tip watches that window's mouse
    // messages itself. Adding and deleting must use the same hwnd and uId to mean the same tool.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window;
    tool.uId = reinterpret_cast<UINT_PTR>(window);
    if (hinted_) {
        SendMessageW(tips, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        hinted_ = false;
    }
    if (!wanted) return;
    std::wstring text = ToWide(hint_);
    tool.lpszText = text.data();
    // Remembers whether the system accepted the tool, so a tool that was refused is not deleted
    // later.
    hinted_ = SendMessageW(tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)) != FALSE;
}

void Win32NativeWidget::SetFocusable(bool focusable) {
    focusable_ = focusable;
    HWND window = hwnd_.get();
    if (!window || IsWindow()) return;
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    // TabStop may still say no for a label that is not a link. The style is written only when it
    // changes.
    const DWORD wanted = TabStop() ? style | WS_TABSTOP : style & ~static_cast<DWORD>(WS_TABSTOP);
    if (wanted != style) SetWindowLongPtrW(window, GWL_STYLE, static_cast<LONG_PTR>(wanted));
}

void Win32NativeWidget::SetFocus() {
    HWND window = Hwnd();
    if (!window) return;
    // Remembered before the call: ::SetFocus can activate the form, whose WM_ACTIVATE gives the
    // focus to lastFocus_, and that must already be this control.
    RememberFocus(window);
    ::SetFocus(window);
}

// The window that holds Focused gives the focus back to it when it is activated again.
void Win32NativeWidget::RememberFocus(HWND focused) {
    if (IsWindow()) return;
    // A control in the parking window has no form to remember it: the parking window has no
    // object, and Of gives null.
    if (Win32NativeWidget* top = Of(GetAncestor(focused, GA_ROOT)); top && top->IsWindow())
        top->lastFocus_ = focused;
}

bool Win32NativeWidget::HasFocus() const {
    HWND window = hwnd_.get();
    HWND focus = GetFocus();
    if (!window || !focus) return false;
    if (focus == window) return true;
    const bool list = kind_ == TNativeKind::ComboBox || kind_ == TNativeKind::DropDownList;
    // In a combo box with an edit field it is the inner field that holds the focus, and that
    // counts as the combo box having it.
    return list && IsChild(window, focus);
}

void Win32NativeWidget::SetWindowStyle(bool fixed, bool dialog, bool frameless, bool toolWindow) {
    if (!IsWindow()) return;
    fixed_ = fixed;
    dialog_ = dialog;
    frameless_ = frameless;
    toolWindow_ = toolWindow;
    HWND window = hwnd_.get();
    if (!window) return;
    // Style gives no visibility for a top-level window. The present bit is carried over, or a
    // window on the screen would be marked as hidden.
    const auto shown = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)) & WS_VISIBLE;
    SetWindowLongPtrW(window, GWL_STYLE, static_cast<LONG_PTR>(Style() | shown));
    SetWindowLongPtrW(window, GWL_EXSTYLE, static_cast<LONG_PTR>(ExStyle()));
    // The client area keeps its bounds while the frame around it is worked out from the new
    // styles.
    ApplyBounds();
}

void Win32NativeWidget::SetSizeLimits(const TSize& minimum, const TSize& maximum) {
    // Limits of the client area, read at the next WM_GETMINMAXINFO; the present size is not
    // changed here.
    minimum_ = minimum;
    maximum_ = maximum;
}

void Win32NativeWidget::Repaint() {
    if (hwnd_) InvalidateRect(hwnd_.get(), nullptr, TRUE);
}

void Win32NativeWidget::Close() {
    // Hides the window and keeps the object. Unlike WM_CLOSE, it does not ask the core first.
    if (IsWindow() && hwnd_) ShowWindow(hwnd_.get(), SW_HIDE);
}

// What the system says of a control depends on the z-order of its window among the others: the
// waiting windows are made first, as before every change of the z-order.
void Win32NativeWidget::SetAccessibleText(const std::string& name, const std::string& description) {
    application_.CreatePending();
    accessible_.SetText(hwnd_.get(), name, description);
}

void Win32NativeWidget::SetAccessibleRole(TNativeRole role) {
    application_.CreatePending();
    accessible_.SetRole(hwnd_.get(), role);
    // Whether a label takes the tab stop depends on its role, so the style bit is worked out again
    // with the same focusable_.
    if (kind_ == TNativeKind::Label) SetFocusable(focusable_);
}

// A label takes the focus only as a link: the system tells a screen reader that a window with a
// tab stop can take the focus.
bool Win32NativeWidget::TabStop() const {
    return focusable_ && (kind_ != TNativeKind::Label || accessible_.Role() == TNativeRole::Link);
}

void Win32NativeWidget::SetLabelFor(INativeWidget& control) {
    application_.CreatePending();
    PlaceAfterLabel(Hwnd(), Win32HwndOf(&control));
}

uintptr_t Win32NativeWidget::Handle() const { return reinterpret_cast<uintptr_t>(Hwnd()); }

void Win32NativeWidget::ReportWindowMoved() {
    HWND window = hwnd_.get();
    // A minimized window is parked by the system at a place of its own, which would overwrite the
    // real bounds if it were taken over.
    if (!window || applying_ || IsIconic(window)) return;
    const TRect client = ClientOnScreen();
    // One drag can send both WM_MOVE and WM_SIZE. The first updates bounds_, and the second then
    // finds nothing new to report.
    if (client == bounds_) return;
    bounds_ = client;
    events_.NativeWindowMoved(client);
}

COLORREF Win32NativeWidget::BackgroundRef() const {
    if (background_ != clDefault && background_ != clNone)
        return ColorRefOf(background_, GetSysColor(COLOR_BTNFACE));
    const bool seeThrough = kind_ == TNativeKind::Label || kind_ == TNativeKind::CheckBox ||
                            kind_ == TNativeKind::RadioButton || kind_ == TNativeKind::Pane;
    // Goes up until a parent has a color of its own: a label on a pane, both without one, gets the
    // color of the window around them.
    if (seeThrough && parent_) return parent_->BackgroundRef();
    return GetSysColor(COLOR_BTNFACE);
}

std::optional<LRESULT> Win32NativeWidget::ControlColors(HDC dc) {
    if (textColor_ != clDefault) SetTextColor(dc, ColorRefOf(textColor_, GetSysColor(COLOR_WINDOWTEXT)));
    const bool textArea = kind_ == TNativeKind::Edit || kind_ == TNativeKind::Memo ||
                          kind_ == TNativeKind::ComboBox;
    if (textArea && background_ == clDefault) {
        // With neither color set, the empty answer leaves the field to the system's own colors.
        if (textColor_ == clDefault) return std::nullopt;
        // With a text color of its own the field needs a brush too, so the system's look is
        // reproduced: window color while it can be edited, button face when it is disabled or
        // read-only.
        const bool editable = enabled_ && !readOnly_;
        const COLORREF base = GetSysColor(editable ? COLOR_WINDOW : COLOR_BTNFACE);
        SetBkColor(dc, base);
        return reinterpret_cast<LRESULT>(application_.Gdi().Brush(base));
    }
    const COLORREF background = BackgroundRef();
    // The background color fills behind the letters and the brush the rest, so both must be the
    // same color. The brush stays with the cache.
    SetBkColor(dc, background);
    return reinterpret_cast<LRESULT>(application_.Gdi().Brush(background));
}

void Win32NativeWidget::Notified(WORD code) {
    // The kind decides before the code, since controls of different classes use the same numbers:
    // BN_CLICKED and STN_CLICKED are both 0.
    switch (kind_) {
        case TNativeKind::Button:
        case TNativeKind::CheckBox:
            if (code == BN_CLICKED) events_.NativeClicked();
            break;
        case TNativeKind::RadioButton:
            // A radio button the user clicks is chosen, also when it was chosen already.
            if (code == BN_CLICKED) {
                // Checked before the core is told, so Checked already gives the new state inside
                // the click handler.
                SetChecked(true);
                events_.NativeClicked();
            }
            break;
        case TNativeKind::Edit:
        case TNativeKind::Memo:
            if (code == EN_CHANGE && !applying_) events_.NativeTextChanged();
            break;
        case TNativeKind::ComboBox:
        case TNativeKind::DropDownList:
            if (code == CBN_SELCHANGE && !applying_) events_.NativeItemChosen(ItemIndex());
            else if (code == CBN_EDITCHANGE && !applying_) events_.NativeTextChanged();
            break;
        case TNativeKind::Label:
            if (code == STN_CLICKED) events_.NativeClicked();
            break;
        default: break;
    }
}

std::optional<LRESULT> Win32NativeWidget::Common(HWND window, UINT message, WPARAM wParam,
                                                 LPARAM lParam) {
    if (auto handled = accessible_.Message(window, message, wParam, lParam)) return handled;
    switch (message) {
        case WM_SETCURSOR: {
            // Over borders and captions the system keeps choosing the cursor, among them the
            // sizing arrows.
            if (LOWORD(lParam) != HTCLIENT) break;
            std::optional<HCURSOR> cursor;
            // The hourglass goes before the control's own cursor. That one is set only when wParam
            // names this very window: a child's message is offered to its parents first, and they
            // must not show theirs over the child.
            if (application_.ScreenCursor() == crHourGlass) cursor = SystemCursorOf(crHourGlass);
            else if (reinterpret_cast<HWND>(wParam) == window) cursor = SystemCursorOf(cursor_);
            if (!cursor) break;
            ::SetCursor(*cursor);
            return TRUE;
        }
        // Catches focus changes by mouse or system as well, which do not go through the SetFocus
        // method.
        case WM_SETFOCUS: RememberFocus(window); break;
        case WM_NCDESTROY:
            application_.ParentGone(*this);
            NativeOfWindow().Remove(window);
            // The system is already destroying the window, so the handle is let go without being
            // destroyed again.
            if (hwnd_.get() == window) static_cast<void>(hwnd_.release());
            hinted_ = false;
            // Reported only when the window went without this object asking, for instance together
            // with its parent's window.
            if (!destroying_) events_.NativeDestroyed();
            break;
        default: break;
    }
    return std::nullopt;
}

LRESULT Win32NativeWidget::OwnClass(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            // A notification from a control carries its handle in lParam. Menu and accelerator
            // commands carry 0 and go on to the default handling.
            if (lParam) {
                if (Win32NativeWidget* control = Owning(reinterpret_cast<HWND>(lParam)))
                    control->Notified(HIWORD(wParam));
                return 0;
            }
            break;
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORLISTBOX:
            if (Win32NativeWidget* control = Owning(reinterpret_cast<HWND>(lParam)))
                if (auto colors = control->ControlColors(reinterpret_cast<HDC>(wParam)))
                    return *colors;
            break;
        case WM_ERASEBKGND: {
            RECT client{};
            GetClientRect(window, &client);
            ::FillRect(reinterpret_cast<HDC>(wParam), &client, application_.Gdi().Brush(BackgroundRef()));
            // Tells the system that the background is done, so it does not erase again while
            // painting.
            return 1;
        }
        case WM_PAINT: {
            {
                // The inner block ends the painting before WindowPainted is called, which may end
                // the run.
                const win32::TPaintScope paint(window);
                TWin32Painter painter(paint.Dc(), application_.Gdi());
                events_.NativePaint(painter);
            }
            if (IsWindow()) application_.WindowPainted();
            return 0;
        }
        case WM_CLOSE:
            // A pane is never closed (a multi-line edit sends its parent WM_CLOSE on Esc); a
            // window hides when the core agrees.
            if (IsWindow() && events_.NativeCloseQuery()) ShowWindow(window, SW_HIDE);
            // Answered here in every case, because the default handling of WM_CLOSE would destroy
            // the window.
            return 0;
        // Answered without moving the focus: that is the core's task, which SetEnabled also relies
        // on when it passes Tab to it.
        case WM_NEXTDLGCTL: return 0;
        case WM_MOVE:
        case WM_SIZE:
            if (IsWindow()) ReportWindowMoved();
            break;
        case WM_GETMINMAXINFO:
            if (IsWindow()) {
                // The limits are for the client area while the system asks for the whole window.
                // Adjusting an empty rectangle gives the frame alone: with one of 16 by 39, a
                // minimum of 300 by 200 becomes 316 by 239. A limit of 0 leaves the system's
                // value.
                RECT frame{0, 0, 0, 0};
                AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)),
                                   FALSE, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
                const LONG dx = frame.right - frame.left, dy = frame.bottom - frame.top;
                auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
                if (minimum_.Width > 0) info->ptMinTrackSize.x = minimum_.Width + dx;
                if (minimum_.Height > 0) info->ptMinTrackSize.y = minimum_.Height + dy;
                if (maximum_.Width > 0) info->ptMaxTrackSize.x = maximum_.Width + dx;
                if (maximum_.Height > 0) info->ptMaxTrackSize.y = maximum_.Height + dy;
                return 0;
            }
            break;
        case WM_ACTIVATE:
            if (!IsWindow()) break;
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND focus = GetFocus();
                // Kept while the form is inactive, so that activating it again returns to the same
                // control.
                if (focus && IsChild(window, focus)) lastFocus_ = focus;
            } else if (lastFocus_ && ::IsWindow(lastFocus_) && IsChild(window, lastFocus_)) {
                ::SetFocus(lastFocus_);
                return 0;
            }
            break;
        case WM_SETFOCUS:
            // The form itself should not keep the focus, so it goes on to the remembered control.
            // That control may have been destroyed or moved to another window since, hence both
            // checks.
            if (IsWindow() && lastFocus_ && ::IsWindow(lastFocus_) && IsChild(window, lastFocus_)) {
                ::SetFocus(lastFocus_);
                return 0;
            }
            break;
        default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND Win32HwndOf(const INativeWidget* native) {
    // Null, and an object of another back end, give null. For others, Hwnd makes the window if it
    // is still to be made.
    auto* win32 = native ? dynamic_cast<const Win32NativeWidget*>(&native->Made()) : nullptr;
    return win32 ? win32->Hwnd() : nullptr;
}
