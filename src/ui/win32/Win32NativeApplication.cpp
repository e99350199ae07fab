#include "Win32NativeApplication.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "FlagScope.h"
#include "Win32Cursors.h"
#include "Win32Guard.h"
#include "Win32Keys.h"
#include "Win32NativeWidget.h"
#include "Win32SaveDialog.h"
#include "WinUiText.h"
#include "win32/WinHandles.h"

namespace {

constexpr wchar_t kParkingClass[] = L"OrbanelParking";
// Posted to the parking window: the first window has painted, the run ends.
constexpr UINT kQuitWhenShownMessage = WM_APP + 1;
// Between a check box's or radio button's mark and its text, and around the text.
constexpr int kCheckGap = 6;

Win32NativeApplication*& CurrentSlot() {
    static Win32NativeApplication* current = nullptr;
    return current;
}

bool IsKeyMessage(UINT message) { return message == WM_KEYDOWN || message == WM_SYSKEYDOWN; }

}  // namespace

Win32NativeApplication::Win32NativeApplication() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    RegisterNativeWindowClasses();
    WNDCLASSEXW parking{};
    parking.cbSize = sizeof parking;
    parking.lpfnWndProc = ParkingProc;
    parking.hInstance = GetModuleHandleW(nullptr);
    parking.lpszClassName = kParkingClass;
    RegisterClassExW(&parking);
    parking_.reset(CreateWindowExW(0, kParkingClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                   GetModuleHandleW(nullptr), nullptr));
    if (!parking_) throw std::runtime_error("Cannot create the program's hidden window.");
    CurrentSlot() = this;
}

Win32NativeApplication::~Win32NativeApplication() {
    if (CurrentSlot() == this) CurrentSlot() = nullptr;
}

Win32NativeApplication* Win32NativeApplication::Current() { return CurrentSlot(); }

LRESULT CALLBACK Win32NativeApplication::ParkingProc(HWND window, UINT message, WPARAM wParam,
                                                     LPARAM lParam) {
    if (message == kQuitWhenShownMessage) {
        if (TApplication* application = Application()) application->Terminate();
        else PostQuitMessage(0);
        return 0;
    }
    if (message == WM_DISPLAYCHANGE || message == WM_SETTINGCHANGE)
        if (Win32NativeApplication* current = Current()) {
            current->screenRect_.reset();
            current->workArea_.reset();
            current->desktopRect_.reset();
        }
    if (message == WM_COMMAND && lParam)
        if (Win32NativeWidget* control = Win32NativeWidget::Owning(reinterpret_cast<HWND>(lParam)))
            return Guarded(LRESULT{0}, [&] {
                control->Notified(HIWORD(wParam));
                return LRESULT{0};
            });
    return DefWindowProcW(window, message, wParam, lParam);
}

std::unique_ptr<INativeWidget> Win32NativeApplication::Create(TNativeKind kind,
                                                              INativeEvents& events) {
    return std::make_unique<Win32NativeWidget>(*this, kind, events);
}

void Win32NativeApplication::DeferCreation(Win32NativeWidget& native) {
    ForgetCreation(native);
    pending_.push_back(&native);
}

void Win32NativeApplication::ForgetCreation(Win32NativeWidget& native) {
    pending_.erase(std::remove(pending_.begin(), pending_.end(), &native), pending_.end());
}

void Win32NativeApplication::CreatePending() {
    if (creatingPending_) return;
    TFlagScope creating(creatingPending_);
    while (!pending_.empty()) {
        Win32NativeWidget* next = pending_.front();
        pending_.erase(pending_.begin());
        next->CreateDeferred();
    }
}

void Win32NativeApplication::ParentGone(Win32NativeWidget& parent) {
    std::vector<Win32NativeWidget*> gone;
    for (Win32NativeWidget* native : pending_)
        if (native->ParentObject() == &parent) gone.push_back(native);
    for (Win32NativeWidget* native : gone) {
        ForgetCreation(*native);
        native->GoneWithParent();
    }
}

HWND Win32NativeApplication::ToolTips() {
    if (!toolTips_) {
        toolTips_.reset(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                        WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                                        nullptr, GetModuleHandleW(nullptr), nullptr));
        if (toolTips_) SendMessageW(toolTips_.get(), TTM_SETMAXTIPWIDTH, 0, 400);
    }
    return toolTips_.get();
}

TSize Win32NativeApplication::MeasureText(const TFontLook& font, const std::string& text,
                                          int32_t wrapWidth) {
    HDC dc = gdi_.MeasuringDc();
    if (!dc) return {};
    const win32::TSelectScope selected(dc, gdi_.Font(font));
    const std::wstring shown = ToWide(text);
    if (shown.empty()) {
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        return {0, metrics.tmHeight};
    }
    RECT area{0, 0, std::max(wrapWidth, 0), 0};
    const UINT flags = DT_CALCRECT | DT_EXPANDTABS | (wrapWidth > 0 ? DT_WORDBREAK : 0);
    DrawTextW(dc, shown.c_str(), static_cast<int>(shown.size()), &area, flags);
    return {area.right - area.left, area.bottom - area.top};
}

// The system's check mark and the text beside it.
TSize Win32NativeApplication::MeasureCheck(const TFontLook& font, const std::string& text) {
    const int mark = GetSystemMetrics(SM_CXMENUCHECK);
    const TSize size = MeasureText(font, text, 0);
    return {mark + kCheckGap + size.Width, std::max(mark, size.Height) + 2};
}

TFrameMetrics Win32NativeApplication::FrameMetrics(bool sizable, bool toolWindow, bool frameless) {
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, WindowStyleOf(sizable, false, frameless, toolWindow), FALSE,
                       frameless ? 0 : WindowExStyleOf(toolWindow));
    return {-frame.left, -frame.top, frame.right, frame.bottom};
}

TRect Win32NativeApplication::ScreenRect() {
    if (!screenRect_)
        screenRect_ = TRect{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return *screenRect_;
}

TRect Win32NativeApplication::WorkArea() {
    if (!workArea_) {
        RECT area{};
        if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0)) return ScreenRect();
        workArea_ = TRect{area.left, area.top, area.right - area.left, area.bottom - area.top};
    }
    return *workArea_;
}

TRect Win32NativeApplication::DesktopRect() {
    if (!desktopRect_)
        desktopRect_ = TRect{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                             GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    return *desktopRect_;
}

int32_t Win32NativeApplication::ScreenPixelsPerInch() {
    if (!pixelsPerInch_) {
        const win32::TScreenDC dc(GetDC(nullptr));
        if (!dc) return 96;
        pixelsPerInch_ = GetDeviceCaps(dc.get(), LOGPIXELSY);
    }
    return *pixelsPerInch_;
}

TColor Win32NativeApplication::SystemColor(int32_t index) {
    return static_cast<TColor>(GetSysColor(index & 0xFF));
}

// KvDialogs' flags and answers are the system's own. The windows waiting to be made are made
// first: the system's dialog runs a message loop of its own.
int Win32NativeApplication::MessageBox(const std::string& text, const std::string& caption,
                                       unsigned flags) {
    CreatePending();
    return ::MessageBoxW(GetActiveWindow(), ToWide(text).c_str(), ToWide(caption).c_str(),
                       flags | MB_SETFOREGROUND);
}

std::optional<std::string> Win32NativeApplication::SaveDialog(const TSaveDialogRequest& request) {
    CreatePending();
    return RunSaveDialog(request, GetActiveWindow());
}

void Win32NativeApplication::SetClipboardText(const std::string& text) {
    const std::wstring wide = ToWide(text);
    win32::TGlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t)));
    if (!memory) throw std::runtime_error("Not enough memory for the clipboard.");
    {
        const win32::TGlobalLock locked(memory.get());
        if (!locked.Data()) throw std::runtime_error("Not enough memory for the clipboard.");
        std::memcpy(locked.Data(), wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
    }
    const win32::TClipboardScope clipboard(parking_.get());
    if (!clipboard.Opened())
        throw std::runtime_error(
            "Cannot open the clipboard: another program is using it. Try again later.");
    EmptyClipboard();
    if (SetClipboardData(CF_UNICODETEXT, memory.get())) static_cast<void>(memory.release());
    else throw std::runtime_error("Cannot put the text on the clipboard.");
}

std::string Win32NativeApplication::ClipboardText() {
    const win32::TClipboardScope clipboard(parking_.get());
    if (!clipboard.Opened()) return {};
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (!data) return {};
    const win32::TGlobalLock locked(data);
    if (!locked.Data()) return {};
    return FromWide(static_cast<const wchar_t*>(locked.Data()));
}

// Only the hourglass replaces the cursors of the windows; any other value restores them.
void Win32NativeApplication::SetScreenCursor(int32_t cursor) {
    screenCursor_ = cursor == crHourGlass ? crHourGlass : crDefault;
    if (auto shown = SystemCursorOf(screenCursor_ == crHourGlass ? crHourGlass : crArrow))
        ::SetCursor(*shown);
}

bool Win32NativeApplication::OfferKey(const MSG& message) {
    const std::optional<TKeyPress> key = KeyPressOf(message);
    if (!key) return false;
    Win32NativeWidget* target = Win32NativeWidget::Owning(message.hwnd);
    if (!target) return false;
    // An open list's keys choose in the list.
    const TNativeKind kind = target->Kind();
    if ((kind == TNativeKind::ComboBox || kind == TNativeKind::DropDownList) &&
        SendMessageW(target->Hwnd(), CB_GETDROPPEDSTATE, 0, 0))
        return false;
    if (target->Events().NativeKey(*key)) return true;
    // A multi-line edit would hand Esc to its parent as a request to close.
    return key->Key == TKey::Escape && kind == TNativeKind::Memo;
}

// A consumed key is neither translated (so no WM_CHAR follows it) nor dispatched.
void Win32NativeApplication::Dispatch(const MSG& message) {
    if (IsKeyMessage(message.message) && Guarded(false, [&] { return OfferKey(message); })) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

void Win32NativeApplication::Run() {
    MSG message{};
    while ((CreatePending(), GetMessageW(&message, nullptr, 0, 0)) > 0) Dispatch(message);
}

void Win32NativeApplication::Quit() { PostQuitMessage(0); }

void Win32NativeApplication::ProcessEvents() {
    CreatePending();
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        Dispatch(message);
    }
}

void Win32NativeApplication::QuitWhenFirstShown() { quitWhenShown_ = true; }

void Win32NativeApplication::WindowPainted() {
    if (!quitWhenShown_) return;
    quitWhenShown_ = false;
    PostMessageW(parking_.get(), kQuitWhenShownMessage, 0, 0);
}

std::unique_ptr<INativeApplication> MakeNativeApplication(int&, char**) {
    return std::make_unique<Win32NativeApplication>();
}
