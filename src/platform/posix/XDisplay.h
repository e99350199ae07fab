#pragma once
// A connection to the X server named by DISPLAY, through libX11 loaded at run time so that the
// program also runs where no X library is installed. Closed when the object is destroyed.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hostinfo {

class TSharedObject;

class TXDisplay {
public:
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

    struct TApi;

private:
    TXDisplay(std::unique_ptr<TSharedObject> library, std::unique_ptr<TApi> api, void* display);
    std::unique_ptr<TSharedObject> library_;
    std::unique_ptr<TApi> api_;
    void* display_;
};

// The value of the resource Name ("Xft.dpi") in a resource database text; none when missing.
std::optional<std::string> XResourceValue(const std::string& resources, const std::string& name);
// The logical pixels per inch that the desktop set as the resource Xft.dpi, rounded; 96 without.
int LogicalPixelsPerInch(const std::string& resources);
// The NUL-separated fields of a property value.
std::vector<std::string> NulSeparatedFields(const std::string& value);

}  // namespace hostinfo
