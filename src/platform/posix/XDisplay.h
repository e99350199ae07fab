#pragma once
// A connection to the X server named by DISPLAY, through libX11 loaded at run time so that the
// program also runs where no X library is installed. Closed when the object is destroyed. The
// one place that loads the library: every probe of the server goes through it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "UniqueHandle.h"

namespace hostinfo {

class TSharedObject;

// An open display, with the library's function that closes it.
struct TXOpenDisplay {
    void* Display = nullptr;
    int (*Close)(void*) = nullptr;
};

struct TXOpenDisplayTraits {
    using THandle = TXOpenDisplay;
    static TXOpenDisplay Invalid() noexcept { return {}; }
    static bool IsValid(const TXOpenDisplay& open) noexcept { return open.Display != nullptr; }
    static void Close(const TXOpenDisplay& open) noexcept { open.Close(open.Display); }
};
using TXConnection = TUniqueHandle<TXOpenDisplayTraits>;

class TXDisplay {
public:
    // Xlib's identifiers of windows and of atoms (interned names).
    using TWindow = unsigned long;
    using TAtom = unsigned long;

    // A window property as the server holds it.
    struct TProperty {
        TAtom Type = 0;
        // Bits per item: 8, 16 or 32.
        int Format = 0;
        // The items of an 8-bit property.
        std::string Bytes;
        // The items of a 32-bit property, which Xlib hands over as longs.
        std::vector<unsigned long> Longs;
    };

    // While it lives, errors the server reports (a window that went away while it was looked at)
    // are ignored instead of ending the program. Xlib's error handler is process-wide: the one
    // before comes back at the end, once the server has answered every request sent meanwhile.
    class TQuietErrors;

    // None when DISPLAY is unset, libX11 is missing or the server does not answer.
    static std::unique_ptr<TXDisplay> Open();
    ~TXDisplay();
    TXDisplay(const TXDisplay&) = delete;
    TXDisplay& operator=(const TXDisplay&) = delete;

    // Size of the default screen in pixels.
    int Width() const;
    int Height() const;
    // Bits per pixel of the default screen's depth as images are stored (32 for depth 24).
    int BitsPerPixel() const;
    // The resource database text of the server (RESOURCE_MANAGER); empty when there is none.
    std::string Resources() const;
    // The bytes of a property of the root window; none when it is not set.
    std::optional<std::string> RootProperty(const std::string& name) const;

    // The root window of the default screen.
    TWindow RootWindow() const;
    // The atom of Name when the server knows it, else 0: looking does not create it.
    TAtom ExistingAtom(const std::string& name) const;
    // Property Atom of Window, at most MaxLength 32-bit units of it; none when it is not set.
    std::optional<TProperty> Property(TWindow window, TAtom atom, long maxLength) const;
    // The children of Window in stacking order, bottom first; empty when it cannot be asked.
    std::vector<TWindow> Children(TWindow window) const;

    struct TApi;

private:
    TXDisplay(std::unique_ptr<TSharedObject> library, std::unique_ptr<TApi> api,
              TXConnection connection);
    void* Handle() const { return connection_.get().Display; }

    std::unique_ptr<TSharedObject> library_;
    std::unique_ptr<TApi> api_;
    // Declared last: closed before the library goes.
    TXConnection connection_;
};

class TXDisplay::TQuietErrors {
public:
    explicit TQuietErrors(const TXDisplay& display);
    ~TQuietErrors();
    TQuietErrors(const TQuietErrors&) = delete;
    TQuietErrors& operator=(const TQuietErrors&) = delete;

private:
    const TXDisplay& display_;
    int (*previous_)(void*, void*);
};

// The value of the resource Name ("Xft.dpi") in a resource database text; none when missing.
std::optional<std::string> XResourceValue(const std::string& resources, const std::string& name);
// The logical pixels per inch that the desktop set as the resource Xft.dpi, rounded; 96 without.
int LogicalPixelsPerInch(const std::string& resources);
// The NUL-separated fields of a property value.
std::vector<std::string> NulSeparatedFields(const std::string& value);

}  // namespace hostinfo
