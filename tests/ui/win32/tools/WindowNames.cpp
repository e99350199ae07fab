// Prints what the system's accessibility of standard controls names each control of a running
// program's window, found by its title, with the rules screen readers apply to the child windows
// in z-order: an edit or combo box is named by the static label directly before it, a button,
// check box or radio button by its own text, a link (a static text that takes the focus) by its
// text; a check box or radio button belongs to the nearest group box before it among its
// siblings. One line per visible control that takes the focus, in z-order:
//   Edit "Report title"
//   RadioButton "Server only" in "Please select install option"
// With --system, a line also gives the name the system's accessibility itself reports, after
// " system ", where it differs (not for combo boxes, which Wine names by their chosen item).
// Usage: orb_window_names [--system] TITLE

#include <windows.h>

#include <oleacc.h>
#include <shellapi.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

std::wstring TextOf(HWND window) {
    wchar_t text[1024] = {};
    SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                        5000, nullptr);
    return text;
}

// Text without the '&' that marks an Alt letter ("&&" is one '&').
std::wstring WithoutAccelerator(const std::wstring& text) {
    std::wstring plain;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&' && i + 1 < text.size()) ++i;
        else if (text[i] == L'&') continue;
        plain += text[i];
    }
    return plain;
}

LONG StyleOf(HWND window) { return GetWindowLongW(window, GWL_STYLE); }

bool IsButtonClass(HWND window) { return _wcsicmp(ClassOf(window).c_str(), L"Button") == 0; }
bool IsStatic(HWND window) { return _wcsicmp(ClassOf(window).c_str(), L"Static") == 0; }

LONG ButtonType(HWND window) { return StyleOf(window) & BS_TYPEMASK; }

bool IsGroupBox(HWND window) { return IsButtonClass(window) && ButtonType(window) == BS_GROUPBOX; }

bool IsGroupItem(HWND window) {
    if (!IsButtonClass(window)) return false;
    const LONG type = ButtonType(window);
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON ||
           type == BS_AUTORADIOBUTTON || type == BS_3STATE || type == BS_AUTO3STATE;
}

// What a screen reader calls the control, or nothing for a window no one focuses.
std::wstring RoleOf(HWND window) {
    const std::wstring name = ClassOf(window);
    if (_wcsicmp(name.c_str(), L"Edit") == 0) return L"Edit";
    if (_wcsicmp(name.c_str(), L"ComboBox") == 0) return L"ComboBox";
    if (IsStatic(window)) return (StyleOf(window) & WS_TABSTOP) ? L"Link" : L"";
    if (!IsButtonClass(window)) return L"";
    const LONG type = ButtonType(window);
    if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) return L"Button";
    if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) return L"RadioButton";
    if (IsGroupItem(window)) return L"CheckBox";
    return L"";
}

// The name by the z-order: a text field takes the label directly before it.
std::wstring NameByOrder(HWND window, const std::wstring& role) {
    if (role != L"Edit" && role != L"ComboBox") return WithoutAccelerator(TextOf(window));
    HWND before = GetWindow(window, GW_HWNDPREV);
    if (!before || !IsStatic(before) || (StyleOf(before) & WS_TABSTOP)) return L"";
    return WithoutAccelerator(TextOf(before));
}

// The caption of the nearest group box before Window among its siblings.
std::wstring GroupOf(HWND window) {
    HWND before = GetWindow(window, GW_HWNDPREV);
    while (before && !IsGroupBox(before)) before = GetWindow(before, GW_HWNDPREV);
    return before ? WithoutAccelerator(TextOf(before)) : L"";
}

std::wstring SystemName(HWND window) {
    void* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                          __uuidof(IAccessible), &object)) ||
        !object)
        return L"(none)";
    auto* accessible = static_cast<IAccessible*>(object);
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    const HRESULT result = accessible->get_accName(self, &name);
    std::wstring text = SUCCEEDED(result) && name ? std::wstring(name, SysStringLen(name)) : L"";
    if (name) SysFreeString(name);
    accessible->Release();
    return text;
}

std::string Utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    return bytes;
}

// Line ends as the two characters \n, so that each control stays one line.
std::string OneLine(const std::wstring& text) {
    std::string line;
    for (char c : Utf8(text)) {
        if (c == '\r') continue;
        if (c == '\n') line += "\\n";
        else line += c;
    }
    return line;
}

void Walk(HWND parent, bool system) {
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child)) continue;
        const std::wstring role = RoleOf(child);
        if (!role.empty()) {
            std::string line = Utf8(role) + " \"" + OneLine(NameByOrder(child, role)) + "\"";
            if (IsGroupItem(child))
                if (const std::wstring group = GroupOf(child); !group.empty())
                    line += " in \"" + OneLine(group) + "\"";
            // Wine's own object names a combo box by its chosen item, not by its label.
            if (system && role != L"ComboBox")
                if (const std::wstring said = SystemName(child); said != NameByOrder(child, role))
                    line += " system \"" + OneLine(said) + "\"";
            std::printf("%s\n", line.c_str());
        }
        // A combo box's own edit belongs to the combo box.
        if (_wcsicmp(ClassOf(child).c_str(), L"ComboBox") != 0) Walk(child, system);
    }
}

// Memory from LocalAlloc, as CommandLineToArgvW gives it.
struct TLocalMemory {
    void operator()(wchar_t** memory) const { LocalFree(memory); }
};

}  // namespace

int main() {
    int argc = 0;
    const std::unique_ptr<wchar_t*[], TLocalMemory> argv(
        CommandLineToArgvW(GetCommandLineW(), &argc));
    if (!argv) return 2;
    bool system = false;
    int first = 1;
    if (argc > 1 && std::wstring(argv[1]) == L"--system") {
        system = true;
        first = 2;
    }
    if (argc != first + 1) {
        std::fprintf(stderr, "usage: orb_window_names [--system] TITLE\n");
        return 2;
    }
    HWND window = FindWindowW(nullptr, argv[first]);
    if (!window) {
        std::fprintf(stderr, "no window titled so\n");
        return 1;
    }
    if (system) CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    Walk(window, system);
    if (system) CoUninitialize();
    return 0;
}
