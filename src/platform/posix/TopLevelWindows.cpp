// Top-level windows of the X server named by DISPLAY. The X library is loaded at run time, so the
// program neither links it nor needs it on a machine without a display.

#include "TopLevelWindows.h"

#include <dlfcn.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

#include "WineText.h"

namespace {

// The few Xlib types the enumeration uses, with the library's binary layout.
struct XDisplay;
using XWindow = unsigned long;
using XAtom = unsigned long;
using XErrorHandler = int (*)(XDisplay*, void*);

constexpr XAtom kNoAtom = 0;
constexpr XAtom kAnyPropertyType = 0;
constexpr XAtom kStringType = 31;  // XA_STRING: Latin-1 text
constexpr int kXFalse = 0;
constexpr int kXTrue = 1;
constexpr int kXSuccess = 0;
// Longest property read, in 32-bit units.
constexpr long kMaxPropertyLength = 1 << 16;

// libX11, loaded for one enumeration and released after it.
class TXLibrary {
public:
    TXLibrary() : handle_(::dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL)) {
        usable_ =
            handle_ && Bind(OpenDisplay, "XOpenDisplay") && Bind(CloseDisplay, "XCloseDisplay") &&
            Bind(DefaultRootWindow, "XDefaultRootWindow") && Bind(InternAtom, "XInternAtom") &&
            Bind(GetWindowProperty, "XGetWindowProperty") && Bind(Free, "XFree") &&
            Bind(QueryTree, "XQueryTree") && Bind(SetErrorHandler, "XSetErrorHandler") &&
            Bind(Sync, "XSync");
    }
    ~TXLibrary() {
        if (handle_) ::dlclose(handle_);
    }
    TXLibrary(const TXLibrary&) = delete;
    TXLibrary& operator=(const TXLibrary&) = delete;

    bool Usable() const { return usable_; }

    XDisplay* (*OpenDisplay)(const char*) = nullptr;
    int (*CloseDisplay)(XDisplay*) = nullptr;
    XWindow (*DefaultRootWindow)(XDisplay*) = nullptr;
    XAtom (*InternAtom)(XDisplay*, const char*, int) = nullptr;
    int (*GetWindowProperty)(XDisplay*, XWindow, XAtom, long, long, int, XAtom, XAtom*, int*,
                             unsigned long*, unsigned long*, unsigned char**) = nullptr;
    int (*Free)(void*) = nullptr;
    int (*QueryTree)(XDisplay*, XWindow, XWindow*, XWindow*, XWindow**, unsigned int*) = nullptr;
    XErrorHandler (*SetErrorHandler)(XErrorHandler) = nullptr;
    int (*Sync)(XDisplay*, int) = nullptr;

private:
    template <typename F>
    bool Bind(F& function, const char* name) {
        function = reinterpret_cast<F>(::dlsym(handle_, name));
        return function != nullptr;
    }

    void* handle_;
    bool usable_ = false;
};

class TXConnection {
public:
    explicit TXConnection(TXLibrary& x) : x_(x), display_(x.OpenDisplay(nullptr)) {}
    ~TXConnection() {
        if (display_) x_.CloseDisplay(display_);
    }
    TXConnection(const TXConnection&) = delete;
    TXConnection& operator=(const TXConnection&) = delete;

    XDisplay* Display() const { return display_; }

private:
    TXLibrary& x_;
    XDisplay* display_;
};

int IgnoreXError(XDisplay*, void*) {
    return 0;
}

// A window may go away while it is looked at; the errors that causes are ignored instead of
// ending the program, and the previous handler comes back afterwards.
class TQuietXErrors {
public:
    TQuietXErrors(TXLibrary& x, XDisplay* display)
        : x_(x), display_(display), previous_(x.SetErrorHandler(&IgnoreXError)) {}
    ~TQuietXErrors() {
        x_.Sync(display_, kXFalse);
        x_.SetErrorHandler(previous_);
    }
    TQuietXErrors(const TQuietXErrors&) = delete;
    TQuietXErrors& operator=(const TQuietXErrors&) = delete;

private:
    TXLibrary& x_;
    XDisplay* display_;
    XErrorHandler previous_;
};

struct TXFreeDeleter {
    TXLibrary* x;
    void operator()(void* data) const {
        if (data) x->Free(data);
    }
};

class TWindowReader {
public:
    TWindowReader(TXLibrary& x, XDisplay* display)
        : x_(x),
          display_(display),
          clientList_(Atom("_NET_CLIENT_LIST")),
          netWmName_(Atom("_NET_WM_NAME")),
          netWmPid_(Atom("_NET_WM_PID")),
          wmName_(Atom("WM_NAME")),
          wmClass_(Atom("WM_CLASS")),
          transientFor_(Atom("WM_TRANSIENT_FOR")) {}

    std::vector<XWindow> TopLevel(XWindow root) {
        if (auto clients = Longs(root, clientList_)) return *clients;
        std::vector<XWindow> children;
        XWindow rootReturn = 0, parentReturn = 0;
        XWindow* list = nullptr;
        unsigned int count = 0;
        if (x_.QueryTree(display_, root, &rootReturn, &parentReturn, &list, &count) == 0) return {};
        std::unique_ptr<XWindow, TXFreeDeleter> owned(list, {&x_});
        if (list) children.assign(list, list + count);
        return children;
    }

    TTopLevelWindow Describe(XWindow window, XWindow root) {
        TTopLevelWindow result;
        result.Handle = window;
        auto title = Text(window, netWmName_);
        if (!title) title = Text(window, wmName_);
        result.Title = WineText::AnsiFromUtf16(title.value_or(u""));
        // WM_CLASS holds the instance name and the class name, each ended by a NUL.
        const std::string names = WineText::AnsiFromUtf16(Text(window, wmClass_).value_or(u""));
        const auto split = names.find('\0');
        if (split != std::string::npos) {
            const std::string rest = names.substr(split + 1);
            result.ClassName = rest.substr(0, rest.find('\0'));
        }
        if (auto owner = Longs(window, transientFor_);
            owner && !owner->empty() && owner->front() != root)
            result.Parent = owner->front();
        if (auto pid = Longs(window, netWmPid_); pid && !pid->empty())
            result.ThreadId = static_cast<uint32_t>(pid->front());
        return result;
    }

private:
    XAtom Atom(const char* name) { return x_.InternAtom(display_, name, kXTrue); }

    struct TProperty {
        XAtom type = kNoAtom;
        int format = 0;
        unsigned long count = 0;
        std::unique_ptr<unsigned char, TXFreeDeleter> data;
    };

    std::optional<TProperty> Read(XWindow window, XAtom atom) {
        if (atom == kNoAtom) return std::nullopt;
        XAtom type = kNoAtom;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        const int status =
            x_.GetWindowProperty(display_, window, atom, 0, kMaxPropertyLength, kXFalse,
                                 kAnyPropertyType, &type, &format, &count, &after, &data);
        TProperty property{type, format, count,
                           std::unique_ptr<unsigned char, TXFreeDeleter>(data, {&x_})};
        if (status != kXSuccess || type == kNoAtom || !property.data) return std::nullopt;
        return property;
    }

    // A text property as UTF-16: STRING is Latin-1, the other text types (UTF8_STRING, and
    // compound text in its common ASCII and UTF-8 forms) are read as UTF-8.
    std::optional<std::u16string> Text(XWindow window, XAtom atom) {
        auto property = Read(window, atom);
        if (!property || property->format != 8) return std::nullopt;
        std::string_view bytes(reinterpret_cast<const char*>(property->data.get()),
                               property->count);
        while (!bytes.empty() && bytes.back() == '\0') bytes.remove_suffix(1);
        if (property->type != kStringType) return WineText::Utf16FromUtf8(bytes);
        std::u16string text;
        for (const char c : bytes) text += char16_t(static_cast<unsigned char>(c));
        return text;
    }

    // A list of 32-bit items, which Xlib hands over as longs.
    std::optional<std::vector<XWindow>> Longs(XWindow window, XAtom atom) {
        auto property = Read(window, atom);
        if (!property || property->format != 32) return std::nullopt;
        const auto* items = reinterpret_cast<const unsigned long*>(property->data.get());
        return std::vector<XWindow>(items, items + property->count);
    }

    TXLibrary& x_;
    XDisplay* display_;
    XAtom clientList_, netWmName_, netWmPid_, wmName_, wmClass_, transientFor_;
};

}  // namespace

std::vector<TTopLevelWindow> ListTopLevelWindows() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return {};
    TXLibrary x;
    if (!x.Usable()) return {};
    TXConnection connection(x);
    if (!connection.Display()) return {};
    TQuietXErrors quiet(x, connection.Display());

    TWindowReader reader(x, connection.Display());
    const XWindow root = x.DefaultRootWindow(connection.Display());
    std::vector<TTopLevelWindow> windows;
    for (XWindow window : reader.TopLevel(root)) windows.push_back(reader.Describe(window, root));
    return windows;
}
