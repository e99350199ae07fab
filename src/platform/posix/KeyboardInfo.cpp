// The keyboard layout and model: from the X server's keyboard extension when there is a display,
// else from the system's keyboard configuration; layout identifiers of Windows for it through ICU.

#include <cstdio>
#include <map>

#include "HostFiles.h"
#include "KeyboardLayouts.h"
#include "LocaleIds.h"
#include "SystemInfo.h"
#include "XDisplay.h"

namespace hostinfo {

namespace {

// The first entry of a comma-separated list ("pl,us" gives "pl").
std::string FirstOfList(const std::string& list) {
    return TrimmedText(list.substr(0, list.find(',')));
}

// None without a display or without the property; ActiveXkbLayout and ActiveXkbModel then turn to
// the configuration files.
std::optional<TXkbNames> NamesOfDisplay() {
    const auto display = TXDisplay::Open();
    if (!display) return std::nullopt;
    const auto names = display->RootProperty("_XKB_RULES_NAMES");
    if (!names) return std::nullopt;
    return XkbRulesNames(*names);
}

// The first of the system's keyboard configuration files that assigns Name.
std::optional<std::string> ConfigurationValue(const THostRoots& roots, const std::string& name) {
    for (const std::string& path :
         {roots.Etc + "/default/keyboard", roots.Etc + "/vconsole.conf"}) {
        const auto text = ReadHostFile(path);
        if (!text) continue;
        if (auto value = ShellAssignment(*text, name)) return value;
    }
    return std::nullopt;
}

std::optional<TXkbLayout> LayoutOfConfiguration(const THostRoots& roots) {
    for (const std::string& path :
         {roots.Etc + "/default/keyboard", roots.Etc + "/vconsole.conf"}) {
        const auto text = ReadHostFile(path);
        if (!text) continue;
        const auto layout = ShellAssignment(*text, "XKBLAYOUT");
        if (!layout) continue;
        // Layout and variant come from the same file, so they belong together. XKB pairs the two
        // lists by position: "pl,us" with ",intl" gives pl and no variant, the intl being that of
        // us.
        return TXkbLayout{FirstOfList(*layout),
                          FirstOfList(ShellAssignment(*text, "XKBVARIANT").value_or(""))};
    }
    return std::nullopt;
}

// Layouts whose name is no country code, and variants with a layout identifier of their own.
const std::map<std::string, uint32_t>& SpecialLayouts() {
    // The keys have the form in which WindowsLayoutId looks them up: a bare layout, or the layout
    // with its variant in parentheses.
    static const std::map<std::string, uint32_t> layouts = {
        {"ara", 0x00000401},      {"latam", 0x0000080A},          {"us(dvorak)", 0x00010409},
        {"us(intl)", 0x00020409}, {"us(altgr-intl)", 0x00020409}, {"ca(multix)", 0x00011009},
    };
    return layouts;
}

// The description of a layout or variant in the rules' list of layouts: lines "  pl  Polish" in
// the section "! layout", "  dvp  pl: Polish (Dvorak)" in "! variant".
std::optional<std::string> RulesDescription(const TXkbLayout& layout, const THostRoots& roots) {
    const std::string rules = roots.Usr + "/share/X11/xkb/rules/";
    // The second file is asked only when the first cannot be read or describes neither the variant
    // nor the layout.
    for (const char* file : {"base.lst", "evdev.lst"}) {
        const auto text = ReadHostFile(rules + file);
        if (!text) continue;
        std::string section;
        std::optional<std::string> layoutText, variantText;
        for (const std::string& line : SplitLines(*text)) {
            if (line.rfind("! ", 0) == 0) {
                // Remembers the section for the entries that follow; those outside "layout" and
                // "variant" match nothing below.
                section = TrimmedText(line.substr(2));
                continue;
            }
            const std::string entry = TrimmedText(line);
            // The first blank divides an entry: "pl  Polish" gives the name "pl" and, once
            // trimmed, the description "Polish".
            const std::size_t gap = entry.find_first_of(" \t");
            if (gap == std::string::npos) continue;
            const std::string name = entry.substr(0, gap);
            std::string description = TrimmedText(entry.substr(gap));
            if (section == "layout" && name == layout.Layout && !layoutText) {
                layoutText = description;
            } else if (section == "variant" && !layout.Variant.empty() && name == layout.Variant &&
                       description.rfind(layout.Layout + ":", 0) == 0 && !variantText) {
                // Several layouts may have a variant of the same name, so the prefix must fit too.
                // For pl with dvp, "pl: Polish (Dvorak)" loses its "pl:" and leaves "Polish
                // (Dvorak)".
                variantText = TrimmedText(description.substr(layout.Layout.size() + 1));
            }
        }
        // Decided only after the whole file, so the variant's description wins over the layout's
        // wherever the sections stand.
        if (variantText) return variantText;
        if (layoutText) return layoutText;
    }
    return std::nullopt;
}

}  // namespace

std::optional<TXkbNames> XkbRulesNames(const std::string& property) {
    const auto fields = NulSeparatedFields(property);
    // The property lists rules, model, layout, variant and options in this order. With fewer than
    // three fields there is no layout; a missing fourth only means no variant.
    if (fields.size() < 3) return std::nullopt;
    return TXkbNames{TrimmedText(fields[1]),
                     {FirstOfList(fields[2]), fields.size() > 3 ? FirstOfList(fields[3]) : ""}};
}

std::optional<TXkbLayout> ActiveXkbLayout(const THostRoots& roots) {
    std::optional<TXkbLayout> layout;
    if (const auto names = NamesOfDisplay()) layout = names->Layout;
    // An empty layout from the display counts as none and sends the search to the configuration.
    // What is returned therefore has a layout name, though its variant may be empty.
    if (!layout || layout->Layout.empty()) layout = LayoutOfConfiguration(roots);
    if (!layout || layout->Layout.empty()) return std::nullopt;
    return layout;
}

std::optional<std::string> WindowsLayoutId(const TXkbLayout& layout) {
    uint32_t id = 0;
    const auto& special = SpecialLayouts();
    // The variant is tried first, as us(dvorak) has 00010409 for itself. A variant without an
    // entry falls back to its layout: de(nodeadkeys) goes on as de.
    if (auto found = special.find(layout.Layout + "(" + layout.Variant + ")");
        !layout.Variant.empty() && found != special.end()) {
        id = found->second;
    } else if (auto plain = special.find(layout.Layout); plain != special.end()) {
        id = plain->second;
    } else if (layout.Layout.size() == 2) {
        // A two-letter layout is taken as a country code. The low 16 bits are the language
        // identifier; the sort order above them is dropped.
        id = WindowsLcidOfRegion(layout.Layout) & 0xFFFF;
    }
    if (id == 0) return std::nullopt;
    // Room for eight hexadecimal digits and the terminator: 0x80A becomes "0000080A".
    char text[9];
    std::snprintf(text, sizeof text, "%08X", id);
    return std::string(text);
}

THostKeyboardLayout DescribeLayout(const TXkbLayout& layout, const THostRoots& roots) {
    THostKeyboardLayout result;
    // A layout that the rules do not describe is shown by its own name.
    result.Text = RulesDescription(layout, roots).value_or(layout.Layout);
    result.DosCode = layout.Layout;
    result.File = "xkb:" + layout.Layout;
    // us with the variant intl gives "xkb:us(intl)".
    if (!layout.Variant.empty()) result.File += "(" + layout.Variant + ")";
    return result;
}

std::string ActiveXkbModel(const THostRoots& roots) {
    // The display goes first, but an empty model there counts as none. When XKBMODEL is not
    // assigned either, the result is an empty string.
    if (const auto names = NamesOfDisplay(); names && !names->Model.empty()) return names->Model;
    return TrimmedText(ConfigurationValue(roots, "XKBMODEL").value_or(""));
}

TKeyboardCodes KeyboardCodesOfModel(const std::string& model) {
    // Windows calls every 101- to 105-key PC keyboard its enhanced keyboard, type 4.
    for (const char* generic : {"pc101", "pc102", "pc104", "pc105"}) {
        if (model == generic) return {4, 0, 12};
    }
    if (model == "jp106") return {7, 2, 12};
    // Names are compared whole, so an empty or unlisted model ends here with default codes.
    return {};
}

}  // namespace hostinfo

std::optional<std::string> KeyboardLayoutName(const THostRoots& roots) {
    const auto layout = hostinfo::ActiveXkbLayout(roots);
    if (!layout) return std::nullopt;
    // Also none when there is a layout but no identifier for it.
    return hostinfo::WindowsLayoutId(*layout);
}

THostKeyboardLayout HostKeyboardLayout(const THostRoots& roots) {
    const auto layout = hostinfo::ActiveXkbLayout(roots);
    if (!layout) return {};
    return hostinfo::DescribeLayout(*layout, roots);
}

int KeyboardType(int which, const THostRoots& roots) {
    // Linux knows a keyboard only by its XKB model, which names the keys but no Windows codes.
    const hostinfo::TKeyboardCodes codes =
        hostinfo::KeyboardCodesOfModel(hostinfo::ActiveXkbModel(roots));
    // The numbers are those of Windows' GetKeyboardType: 0 for the type, 1 for the subtype, 2 for
    // the function keys.
    switch (which) {
        case 0:
            return codes.Type;
        case 1:
            return codes.SubType;
        case 2:
            return codes.FunctionKeys;
        default:
            return 0;
    }
}
