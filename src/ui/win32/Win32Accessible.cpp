#include "Win32Accessible.h"

#include <commctrl.h>
#include <oleacc.h>

#include "Accessibility.h"
#include "Win32Subclass.h"
#include "WinUiText.h"

namespace {

// The system's identifiers of the annotation service and of the properties annotated (the import
// libraries define them in one object with every other identifier of the system's headers, which
// clashes with the accessibility library's own).
constexpr CLSID kAccPropServices = {
    0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
constexpr IID kIAccPropServices = {
    0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};
constexpr MSAAPROPID kName = {
    0x608d3df8, 0x8128, 0x4aa7, {0xa4, 0x28, 0xf5, 0x5e, 0x49, 0x26, 0x72, 0x91}};
constexpr MSAAPROPID kDescription = {
    0x4d48dfe4, 0xbd3f, 0x491f, {0xa6, 0x48, 0x49, 0x2d, 0x6f, 0x20, 0xc5, 0x88}};
constexpr MSAAPROPID kRole = {
    0xcb905ff2, 0x7bd1, 0x4c05, {0xb3, 0xc8, 0xe6, 0xc2, 0x41, 0x36, 0x4d, 0x70}};

constexpr UINT kKeepPlace = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER;

const MSAAPROPID kAnnotated[] = {kName, kDescription, kRole};

constexpr DWORD kClient = static_cast<DWORD>(OBJID_CLIENT);

// Kinds whose window text is their content, not their name: their name comes from a label.
bool TextIsContent(TNativeKind kind) {
    return kind == TNativeKind::Edit || kind == TNativeKind::Memo ||
           kind == TNativeKind::ComboBox || kind == TNativeKind::DropDownList;
}

std::wstring WindowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<size_t>(length > 0 ? length : 0) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), length + 1)));
    return text;
}

void SetWindowTextIfOther(HWND window, const std::wstring& text) {
    if (WindowText(window) != text) SetWindowTextW(window, text.c_str());
}

bool IsStatic(HWND window) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    return _wcsicmp(name, L"Static") == 0;
}

// A group box that shows nothing: the core draws the group's frame and caption on the pane.
LRESULT CALLBACK SilentGroupBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: {
            const win32::TPaintScope paint(window);
            return 0;
        }
        case WM_PRINTCLIENT: return 0;
        default: break;
    }
    return CallSubclassed(window, message, wParam, lParam);
}

}  // namespace

TAccessibleProperties::TAccessibleProperties() {
    const HRESULT started = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    comStarted_ = SUCCEEDED(started);
    void* services = nullptr;
    if (FAILED(CoCreateInstance(kAccPropServices, nullptr, CLSCTX_INPROC_SERVER, kIAccPropServices,
                                &services)))
        services = nullptr;
    services_ = static_cast<IAccPropServices*>(services);
}

TAccessibleProperties::~TAccessibleProperties() {
    if (services_) services_->Release();
    services_ = nullptr;
    if (comStarted_) CoUninitialize();
}

void TAccessibleProperties::Annotate(HWND window, const std::string& name,
                                     const std::string& description, long role) {
    if (!services_ || !window) return;
    Clear(window);
    const auto noted = [this](HRESULT result) {
        if (SUCCEEDED(result)) annotates_ = true;
    };
    if (!name.empty())
        noted(services_->SetHwndPropStr(window, kClient, CHILDID_SELF, kName,
                                        ToWide(name).c_str()));
    if (!description.empty())
        noted(services_->SetHwndPropStr(window, kClient, CHILDID_SELF, kDescription,
                                        ToWide(description).c_str()));
    if (role) {
        VARIANT value;
        VariantInit(&value);
        value.vt = VT_I4;
        value.lVal = role;
        noted(services_->SetHwndProp(window, kClient, CHILDID_SELF, kRole, value));
    }
}

void TAccessibleProperties::Clear(HWND window) {
    if (services_ && window)
        services_->ClearHwndProps(window, kClient, CHILDID_SELF, kAnnotated,
                                  static_cast<int>(std::size(kAnnotated)));
}

long TWin32Accessible::SystemRole() const {
    switch (role_) {
        case TNativeRole::Dialog: return kind_ == TNativeKind::Window ? ROLE_SYSTEM_DIALOG : 0;
        case TNativeRole::Group: return kind_ == TNativeKind::Pane ? ROLE_SYSTEM_GROUPING : 0;
        case TNativeRole::Link: return kind_ == TNativeKind::Label ? ROLE_SYSTEM_LINK : 0;
        case TNativeRole::Default: return kind_ == TNativeKind::Pane ? ROLE_SYSTEM_PANE : 0;
    }
    return 0;
}

void TWin32Accessible::SetText(HWND window, const std::string& name,
                               const std::string& description) {
    name_ = name;
    description_ = description;
    Apply(window);
    if (window && TextIsContent(kind_)) StepBeforeOtherLabels(window, name_);
}

void TWin32Accessible::SetRole(HWND window, TNativeRole role) {
    role_ = role;
    Apply(window);
}

// A pane's window text is its name (the core draws what it shows); a window, button, check box
// or label is named by its own text, which the core sets.
void TWin32Accessible::Apply(HWND window) {
    if (!window) return;
    if (kind_ == TNativeKind::Pane) SetWindowTextIfOther(window, ToWide(name_));
    ApplyGroupBox(window);
    const bool annotateName = kind_ == TNativeKind::Pane || TextIsContent(kind_);
    properties_.Annotate(window, annotateName ? name_ : std::string(), description_, SystemRole());
}

// The group box of a named group stands first among the pane's children, the items after it.
// It paints nothing, and its window region is empty: it covers the items without hiding them or
// taking their clicks (Wine keeps the region but paints such a window all the same).
void TWin32Accessible::ApplyGroupBox(HWND window) {
    if (kind_ != TNativeKind::Pane || role_ != TNativeRole::Group) {
        groupBox_.reset();
        return;
    }
    const std::wstring caption = ToWide(name_);
    if (!groupBox_) {
        RECT client{};
        GetClientRect(window, &client);
        groupBox_.reset(CreateWindowExW(0, L"BUTTON", caption.c_str(),
                                        WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 0, 0, client.right,
                                        client.bottom, window, nullptr, GetModuleHandleW(nullptr),
                                        nullptr));
        if (!groupBox_) return;
        SubclassWindow(groupBox_.get(), SilentGroupBoxProc);
        SetWindowRgn(groupBox_.get(), CreateRectRgn(0, 0, 0, 0), FALSE);
    }
    SetWindowTextIfOther(groupBox_.get(), caption);
    if (GetWindow(window, GW_CHILD) != groupBox_.get())
        SetWindowPos(groupBox_.get(), HWND_TOP, 0, 0, 0, 0, kKeepPlace);
}

std::optional<LRESULT> TWin32Accessible::Message(HWND window, UINT message, WPARAM wParam,
                                                 LPARAM lParam) {
    const bool link = kind_ == TNativeKind::Label && role_ == TNativeRole::Link;
    switch (message) {
        case WM_SIZE:
            if (groupBox_)
                MoveWindow(groupBox_.get(), 0, 0, LOWORD(lParam), HIWORD(lParam), FALSE);
            break;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            if (link) InvalidateRect(window, nullptr, TRUE);
            break;
        case WM_PAINT: {
            // A label is a subclassed static control: its own painting first, the frame on it.
            if (!link || GetFocus() != window) break;
            const LRESULT painted = CallSubclassed(window, message, wParam, lParam);
            if (HDC dc = GetDC(window)) {
                RECT client{};
                GetClientRect(window, &client);
                DrawFocusRect(dc, &client);
                ReleaseDC(window, dc);
            }
            return painted;
        }
        case WM_NCDESTROY:
            properties_.Clear(window);
            // The system destroyed the group box with its pane.
            static_cast<void>(groupBox_.release());
            break;
        default: break;
    }
    return std::nullopt;
}

// The system names a text field by the static text directly before it: one that does not
// name the field (a label of another control, a link) is passed, so the field stands before it.
void StepBeforeOtherLabels(HWND control, const std::string& name) {
    for (HWND before = GetWindow(control, GW_HWNDPREV); before && IsStatic(before);
         before = GetWindow(control, GW_HWNDPREV)) {
        if (!name.empty() && StripAccelerator(FromWide(WindowText(before))) == name) return;
        HWND earlier = GetWindow(before, GW_HWNDPREV);
        SetWindowPos(control, earlier ? earlier : HWND_TOP, 0, 0, 0, 0, kKeepPlace);
    }
}

void PlaceAfterLabel(HWND label, HWND control) {
    if (!label || !control || GetParent(label) != GetParent(control)) return;
    if (GetWindow(label, GW_HWNDNEXT) == control) return;
    SetWindowPos(control, label, 0, 0, 0, 0, kKeepPlace);
}
