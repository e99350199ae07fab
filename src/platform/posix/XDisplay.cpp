#include "XDisplay.h"

#include <cstdlib>
#include <mutex>
#include <set>

#include "HostFiles.h"
#include "SharedObject.h"
#include "XServerProbe.h"

namespace hostinfo {

namespace {

// The few Xlib types and values used here, as the library passes them.
using Atom = TXDisplay::TAtom;
using Window = TXDisplay::TWindow;
using TErrorHandler = int (*)(void*, void*);
struct TPixmapFormat {
    int Depth;
    int BitsPerPixel;
    int ScanlinePad;
};
constexpr Atom kNoAtom = 0;
constexpr Atom kAnyPropertyType = 0;
constexpr int kXFalse = 0;
constexpr int kXTrue = 1;
constexpr int kXSuccess = 0;
// How long a server may take to answer the opening of a connection.
constexpr std::chrono::milliseconds kServerWait{1000};
// Longest root property read, in 32-bit units.
constexpr long kRootPropertyLength = 1024;

// Xlib ignores the returned value. What matters is that the handler returns at all, since the
// default one ends the process.
int IgnoreXError(void*, void*) {
    return 0;
}

}  // namespace

// Entry points of libX11 used here.
struct TXDisplay::TApi {
    void* (*OpenDisplay)(const char*) = nullptr;
    int (*CloseDisplay)(void*) = nullptr;
    int (*DefaultScreen)(void*) = nullptr;
    int (*DisplayWidth)(void*, int) = nullptr;
    int (*DisplayHeight)(void*, int) = nullptr;
    int (*DefaultDepth)(void*, int) = nullptr;
    Window (*RootWindow)(void*, int) = nullptr;
    TPixmapFormat* (*ListPixmapFormats)(void*, int*) = nullptr;
    char* (*ResourceManagerString)(void*) = nullptr;
    Atom (*InternAtom)(void*, const char*, int) = nullptr;
    int (*GetWindowProperty)(void*, Window, Atom, long, long, int, Atom, Atom*, int*,
                             unsigned long*, unsigned long*, unsigned char**) = nullptr;
    int (*Free)(void*) = nullptr;
    int (*QueryTree)(void*, Window, Window*, Window*, Window**, unsigned int*) = nullptr;
    TErrorHandler (*SetErrorHandler)(TErrorHandler) = nullptr;
    int (*Sync)(void*, int) = nullptr;

    // Stops at the first symbol that is missing, which leaves the later pointers null; a table
    // that failed to bind must not be used.
    bool Bind(const TSharedObject& library) {
        return BindOne(library, "XOpenDisplay", OpenDisplay) &&
               BindOne(library, "XCloseDisplay", CloseDisplay) &&
               BindOne(library, "XDefaultScreen", DefaultScreen) &&
               BindOne(library, "XDisplayWidth", DisplayWidth) &&
               BindOne(library, "XDisplayHeight", DisplayHeight) &&
               BindOne(library, "XDefaultDepth", DefaultDepth) &&
               BindOne(library, "XRootWindow", RootWindow) &&
               BindOne(library, "XListPixmapFormats", ListPixmapFormats) &&
               BindOne(library, "XResourceManagerString", ResourceManagerString) &&
               BindOne(library, "XInternAtom", InternAtom) &&
               BindOne(library, "XGetWindowProperty", GetWindowProperty) &&
               BindOne(library, "XFree", Free) && BindOne(library, "XQueryTree", QueryTree) &&
               BindOne(library, "XSetErrorHandler", SetErrorHandler) &&
               BindOne(library, "XSync", Sync);
    }

private:
    template <typename Proc>
    static bool BindOne(const TSharedObject& library, const char* name, Proc& proc) {
        proc = SymbolAs<Proc>(library, name);
        return proc != nullptr;
    }
};

std::unique_ptr<TXDisplay> TXDisplay::Open() {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) return nullptr;
    // The library waits for a server's answer without end: one that gives none is no display,
    // for the rest of the run too, so that it holds up the probes once only.
    {
        static std::mutex mutex;
        static std::set<std::string> silent;
        std::lock_guard lock(mutex);
        if (silent.count(name)) return nullptr;
        if (!XServerAnswers(name, kServerWait)) {
            silent.insert(name);
            return nullptr;
        }
    }
    auto library = TSharedObject::Open("libX11.so.6");
    if (!library) return nullptr;
    auto api = std::make_unique<TApi>();
    if (!api->Bind(*library)) return nullptr;
    TXConnection connection(TXOpenDisplay{api->OpenDisplay(name), api->CloseDisplay});
    if (!connection) return nullptr;
    return std::unique_ptr<TXDisplay>(
        new TXDisplay(std::move(library), std::move(api), std::move(connection)));
}

TXDisplay::TXDisplay(std::unique_ptr<TSharedObject> library, std::unique_ptr<TApi> api,
                     TXConnection connection)
    : library_(std::move(library)), api_(std::move(api)), connection_(std::move(connection)) {}

// Defined here because destroying the members needs the complete types, which the header only
// declares.
TXDisplay::~TXDisplay() = default;

int TXDisplay::Width() const {
    return api_->DisplayWidth(Handle(), api_->DefaultScreen(Handle()));
}

int TXDisplay::Height() const {
    return api_->DisplayHeight(Handle(), api_->DefaultScreen(Handle()));
}

int TXDisplay::BitsPerPixel() const {
    const int depth = api_->DefaultDepth(Handle(), api_->DefaultScreen(Handle()));
    int count = 0;
    TPixmapFormat* formats = api_->ListPixmapFormats(Handle(), &count);
    if (!formats) return depth;
    // A screen of depth 24 with a format of depth 24 and 32 bits per pixel gives 32. Without a
    // matching format the depth itself is the answer.
    int bits = depth;
    for (int i = 0; i < count; ++i) {
        if (formats[i].Depth == depth) bits = formats[i].BitsPerPixel;
    }
    api_->Free(formats);
    return bits;
}

std::string TXDisplay::Resources() const {
    const char* text = api_->ResourceManagerString(Handle());
    // The text belongs to the display, so it is copied and not freed.
    return text ? text : "";
}

std::optional<std::string> TXDisplay::RootProperty(const std::string& name) const {
    // A name the server does not know gives atom 0, for which Property returns none without a
    // request. The limit of 1024 units is 4096 bytes; a longer value is cut there.
    auto property = Property(RootWindow(), ExistingAtom(name), kRootPropertyLength);
    if (!property || property->Format != 8) return std::nullopt;
    return std::move(property->Bytes);
}

TXDisplay::TWindow TXDisplay::RootWindow() const {
    return api_->RootWindow(Handle(), api_->DefaultScreen(Handle()));
}

TXDisplay::TAtom TXDisplay::ExistingAtom(const std::string& name) const {
    return api_->InternAtom(Handle(), name.c_str(), kXTrue);
}

std::optional<TXDisplay::TProperty> TXDisplay::Property(TWindow window, TAtom atom,
                                                        long maxLength) const {
    if (atom == kNoAtom) return std::nullopt;
    TProperty property;
    unsigned long count = 0, bytesAfter = 0;
    unsigned char* data = nullptr;
    const int status =
        api_->GetWindowProperty(Handle(), window, atom, 0, maxLength, kXFalse, kAnyPropertyType,
                                &property.Type, &property.Format, &count, &bytesAfter, &data);
    if (!data) return std::nullopt;
    if (property.Format == 8) {
        // The count is in items, which for this format are bytes. A 16-bit property fills neither
        // container and is returned with just its type and format.
        property.Bytes.assign(reinterpret_cast<const char*>(data), count);
    } else if (property.Format == 32) {
        // Each item takes a whole long, 8 bytes on 64-bit Linux, although the format says 32.
        // Stepping through the data in 4-byte units would split the items.
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        property.Longs.assign(items, items + count);
    }
    // Freed before the status is checked, so that the early return below does not leak it.
    api_->Free(data);
    if (status != kXSuccess || property.Type == kNoAtom) return std::nullopt;
    return property;
}

std::vector<TXDisplay::TWindow> TXDisplay::Children(TWindow window) const {
    Window root = 0, parent = 0;
    Window* list = nullptr;
    unsigned int count = 0;
    // Zero means the query failed, for instance because the window is gone. A window without
    // children succeeds with a null list.
    if (api_->QueryTree(Handle(), window, &root, &parent, &list, &count) == 0) return {};
    std::vector<TWindow> children;
    if (list) {
        children.assign(list, list + count);
        api_->Free(list);
    }
    return children;
}

// Keeps a reference, so the display must outlive this object. Nested objects must end in reverse
// order for the right handler to come back.
TXDisplay::TQuietErrors::TQuietErrors(const TXDisplay& display)
    : display_(display), previous_(display.api_->SetErrorHandler(&IgnoreXError)) {}

TXDisplay::TQuietErrors::~TQuietErrors() {
    // The order matters: errors of requests still under way arrive during this call and must meet
    // the ignoring handler. False keeps the queued events.
    display_.api_->Sync(display_.Handle(), kXFalse);
    display_.api_->SetErrorHandler(previous_);
}

// The name must match exactly, so a wildcard entry such as "*dpi" does not answer for "Xft.dpi".
// The first matching line wins, and only its first colon separates, so a value may contain colons.
std::optional<std::string> XResourceValue(const std::string& resources, const std::string& name) {
    for (const std::string& line : SplitLines(resources)) {
        const std::size_t colon = line.find(':');
        if (colon != std::string::npos && TrimmedText(line.substr(0, colon)) == name) {
            return TrimmedText(line.substr(colon + 1));
        }
    }
    return std::nullopt;
}

std::vector<std::string> NulSeparatedFields(const std::string& value) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (start <= value.size()) {
        std::size_t end = value.find('\0', start);
        if (end == std::string::npos) end = value.size();
        fields.push_back(value.substr(start, end - start));
        start = end + 1;
    }
    // A closing NUL ends the last field and starts no new one: "a", NUL, "b", NUL gives two
    // fields, as it does without the last NUL. Empty fields in between are kept, and an empty
    // value gives one empty field.
    if (!value.empty() && value.back() == '\0') fields.pop_back();
    return fields;
}

}  // namespace hostinfo
