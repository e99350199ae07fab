#pragma once
// Keyboard layouts and models of the X keyboard extension and their Windows counterparts.

#include <optional>
#include <string>

#include "HostRoots.h"
#include "SystemInfo.h"

namespace hostinfo {

struct TXkbLayout {
    std::string Layout;   // "pl", "us", "ara"
    std::string Variant;  // "", "dvorak"
};

// The model and first layout of a value of the X server's _XKB_RULES_NAMES property (rules,
// model, layouts, variants, options); none when the value has no layouts field.
struct TXkbNames {
    std::string Model;  // "pc105", "jp106"; may be empty
    TXkbLayout Layout;
};
std::optional<TXkbNames> XkbRulesNames(const std::string& property);

// The first layout of the X server's keyboard when there is a display, else of the system's
// keyboard configuration (default/keyboard, vconsole.conf under Roots.Etc); none without either.
std::optional<TXkbLayout> ActiveXkbLayout(const THostRoots& roots);
// The 8-digit Windows layout identifier: the language of the layout's country ("pl" gives
// "00000415") or a variant's own identifier ("us" "dvorak" gives "00010409"); none when unknown.
std::optional<std::string> WindowsLayoutId(const TXkbLayout& layout);
// Text, code and layout name of a layout, the text from the descriptions of the X keyboard rules
// under Roots.Usr.
THostKeyboardLayout DescribeLayout(const TXkbLayout& layout, const THostRoots& roots);

// The keyboard model of the X server when there is a display, else of the system's keyboard
// configuration (XKBMODEL); empty when neither names one.
std::string ActiveXkbModel(const THostRoots& roots);
// The codes of the keyboard-type query for a model: the generic PC models (pc101, pc102, pc104,
// pc105) are the enhanced 101/102-key keyboard with 12 function keys, jp106 the Japanese one;
// all 0 for any other model.
struct TKeyboardCodes {
    int Type = 0;
    int SubType = 0;
    int FunctionKeys = 0;
};
TKeyboardCodes KeyboardCodesOfModel(const std::string& model);

}  // namespace hostinfo
