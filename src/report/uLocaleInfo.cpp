/*
 * Builds the keyboard descriptions for a report. The layout text is put together from two registry
 * keys, with the host's own description as a fallback, and the type text comes from three numeric
 * codes looked up in tables.
 */
#include "uLocaleInfo.h"

#include <array>
#include <memory>

#include "KvGenUtils.h"
#include "Registry.h"
#include "SystemInfo.h"

namespace {

constexpr const char* kUnknown = "-unknown-";
constexpr const char* kLayoutsKey = "\\SYSTEM\\CurrentControlSet\\Control\\Keyboard Layouts\\";
constexpr const char* kDosCodesKey =
    "\\SYSTEM\\CurrentControlSet\\Control\\Keyboard Layout\\DosKeybCodes";

const std::array<const char*, 8> kKeyboardTypeNames = {
    "-unknown-",
    "IBM PC/XT or compatible (83-key) keyboard",
    "Olivetti \"ICO\" (102-key) keyboard",
    "IBM PC/AT (84-key) or similar keyboard",
    "IBM enhanced (101/102-key) keyboard",
    "Nokia 1050 and similar keyboards",
    "Nokia 9140 and similar keyboards",
    "Japanese keyboard",
};

// Indexed by the function-key code, which is not itself the number of keys: code 4 stands for
// "12".
const std::array<const char*, 8> kFunctionKeyTexts = {
    "-unknown-", "10", "12 (or 18)", "10", "12", "10", "24", "OEM dependent",
};

// Keeps a code inside the eight-entry tables: -1 becomes 0, "-unknown-", and 9 becomes 7, the last
// entry.
int ClampCode(int code) {
    return MinOf(MaxOf(code, 0), 7);
}

}  // namespace

std::string KeyboardLayoutTextFor(const std::optional<std::string>& layoutId,
                                  const THostRoots& roots) {
    if (!layoutId) return kUnknown;
    std::string text, dosCode, file;
    const auto layoutKey =
        TRegistryKey::Open(TRegRoot::LocalMachine, kLayoutsKey + *layoutId, roots);
    if (layoutKey) {
        text = layoutKey->ReadString("Layout Text");
        file = layoutKey->ReadString("Layout File");
    }
    const auto dosKey = TRegistryKey::Open(TRegRoot::LocalMachine, kDosCodesKey, roots);
    // The layout identifier is a value name in this key, whereas above it names a subkey.
    if (dosKey) dosCode = dosKey->ReadString(*layoutId);
    // The host is asked only when both keys are missing. If just one exists, the parts the other
    // would have given stay empty.
    if (!layoutKey && !dosKey) {
        const THostKeyboardLayout host = HostKeyboardLayout(roots);
        text = host.Text;
        dosCode = host.DosCode;
        file = host.File;
    }
    return text + " (" + dosCode + ") / library: " + file;
}

std::string GetKeyboardLayoutText(const THostRoots& roots) {
    return KeyboardLayoutTextFor(KeyboardLayoutName(roots), roots);
}

std::string FormatKeyboardTypeText(int type, int subType, int functionKeys) {
    // Type 4, subtype 0 and function-key code 4 give "0: IBM enhanced (101/102-key) keyboard with
    // 12 func. keys". The subtype is printed as it comes, without clamping.
    return std::to_string(subType) + ": " + kKeyboardTypeNames[ClampCode(type)] + " with " +
           kFunctionKeyTexts[ClampCode(functionKeys)] + " func. keys";
}

std::string GetKeyboardTypeText(const THostRoots& roots) {
    // The first argument selects the fact: 0 the type, 1 the subtype, 2 the function keys.
    return FormatKeyboardTypeText(KeyboardType(0, roots), KeyboardType(1, roots),
                                  KeyboardType(2, roots));
}
