// Top-level windows of the X server named by DISPLAY. The X library is loaded at run time, so the
// program neither links it nor needs it on a machine without a display.

#include "TopLevelWindows.h"

#include <optional>
#include <string_view>
#include <utility>

#include "WineText.h"
#include "XDisplay.h"

namespace {

using hostinfo::TXDisplay;
using XWindow = TXDisplay::TWindow;
using XAtom = TXDisplay::TAtom;

constexpr XAtom kStringType = 31;  // XA_STRING: Latin-1 text
// Longest property read, in 32-bit units.
constexpr long kMaxPropertyLength = 1 << 16;

class TWindowReader {
public:
    explicit TWindowReader(const TXDisplay& display)
        : display_(display),
          clientList_(Atom("_NET_CLIENT_LIST")),
          netWmName_(Atom("_NET_WM_NAME")),
          netWmPid_(Atom("_NET_WM_PID")),
          wmName_(Atom("WM_NAME")),
          wmClass_(Atom("WM_CLASS")),
          transientFor_(Atom("WM_TRANSIENT_FOR")) {}

    std::vector<XWindow> TopLevel(XWindow root) {
        if (auto clients = Longs(root, clientList_)) return *clients;
        return display_.Children(root);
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
    XAtom Atom(const char* name) const { return display_.ExistingAtom(name); }

    std::optional<TXDisplay::TProperty> Read(XWindow window, XAtom atom) const {
        return display_.Property(window, atom, kMaxPropertyLength);
    }

    // A text property as UTF-16: STRING is Latin-1, the other text types (UTF8_STRING, and
    // compound text in its common ASCII and UTF-8 forms) are read as UTF-8.
    std::optional<std::u16string> Text(XWindow window, XAtom atom) {
        const auto property = Read(window, atom);
        if (!property || property->Format != 8) return std::nullopt;
        std::string_view bytes = property->Bytes;
        while (!bytes.empty() && bytes.back() == '\0') bytes.remove_suffix(1);
        if (property->Type != kStringType) return WineText::Utf16FromUtf8(bytes);
        std::u16string text;
        for (const char c : bytes) text += char16_t(static_cast<unsigned char>(c));
        return text;
    }

    // A list of 32-bit items, which Xlib hands over as longs.
    std::optional<std::vector<XWindow>> Longs(XWindow window, XAtom atom) {
        auto property = Read(window, atom);
        if (!property || property->Format != 32) return std::nullopt;
        return std::move(property->Longs);
    }

    const TXDisplay& display_;
    XAtom clientList_, netWmName_, netWmPid_, wmName_, wmClass_, transientFor_;
};

}  // namespace

std::vector<TTopLevelWindow> ListTopLevelWindows() {
    const auto display = TXDisplay::Open();
    if (!display) return {};
    const TXDisplay::TQuietErrors quiet(*display);

    TWindowReader reader(*display);
    const XWindow root = display->RootWindow();
    std::vector<TTopLevelWindow> windows;
    for (XWindow window : reader.TopLevel(root)) windows.push_back(reader.Describe(window, root));
    return windows;
}
