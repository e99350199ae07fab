#include "XDisplay.h"

#include <cstdlib>

#include "HostFiles.h"
#include "SharedObject.h"

namespace hostinfo {

namespace {

// The few Xlib types the probes need, as the library passes them.
using Atom = unsigned long;
using Window = unsigned long;
struct TPixmapFormat {
    int Depth;
    int BitsPerPixel;
    int ScanlinePad;
};
constexpr Atom kAnyPropertyType = 0;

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
               BindOne(library, "XFree", Free);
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
    auto library = TSharedObject::Open("libX11.so.6");
    if (!library) return nullptr;
    auto api = std::make_unique<TApi>();
    if (!api->Bind(*library)) return nullptr;
    void* display = api->OpenDisplay(name);
    if (!display) return nullptr;
    return std::unique_ptr<TXDisplay>(new TXDisplay(std::move(library), std::move(api), display));
}

TXDisplay::TXDisplay(std::unique_ptr<TSharedObject> library, std::unique_ptr<TApi> api,
                     void* display)
    : library_(std::move(library)), api_(std::move(api)), display_(display) {}

TXDisplay::~TXDisplay() {
    api_->CloseDisplay(display_);
}

int TXDisplay::Width() const {
    return api_->DisplayWidth(display_, api_->DefaultScreen(display_));
}

int TXDisplay::Height() const {
    return api_->DisplayHeight(display_, api_->DefaultScreen(display_));
}

int TXDisplay::BitsPerPixel() const {
    const int depth = api_->DefaultDepth(display_, api_->DefaultScreen(display_));
    int count = 0;
    TPixmapFormat* formats = api_->ListPixmapFormats(display_, &count);
    if (!formats) return depth;
    int bits = depth;
    for (int i = 0; i < count; ++i) {
        if (formats[i].Depth == depth) bits = formats[i].BitsPerPixel;
    }
    api_->Free(formats);
    return bits;
}

std::string TXDisplay::Resources() const {
    const char* text = api_->ResourceManagerString(display_);
    return text ? text : "";
}

std::optional<std::string> TXDisplay::RootProperty(const std::string& name) const {
    const Atom property = api_->InternAtom(display_, name.c_str(), 1);
    if (property == 0) return std::nullopt;
    const Window root = api_->RootWindow(display_, api_->DefaultScreen(display_));
    Atom actualType = 0;
    int actualFormat = 0;
    unsigned long items = 0, bytesAfter = 0;
    unsigned char* data = nullptr;
    const int status =
        api_->GetWindowProperty(display_, root, property, 0, 1024, 0, kAnyPropertyType, &actualType,
                                &actualFormat, &items, &bytesAfter, &data);
    std::optional<std::string> value;
    if (status == 0 && data && actualFormat == 8) {
        value = std::string(reinterpret_cast<const char*>(data), items);
    }
    if (data) api_->Free(data);
    return value;
}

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
    if (!value.empty() && value.back() == '\0') fields.pop_back();
    return fields;
}

}  // namespace hostinfo
