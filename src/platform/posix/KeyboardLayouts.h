#pragma once
// Keyboard layouts of the X keyboard extension and the Windows layout identifiers for them.

#include <optional>
#include <string>

#include "SystemInfo.h"

namespace hostinfo {

struct TXkbLayout {
    std::string Layout;   // "pl", "us", "ara"
    std::string Variant;  // "", "dvorak"
};

// The first layout of the X server's keyboard when there is a display, else of the system's
// keyboard configuration (/etc/default/keyboard, /etc/vconsole.conf); none without either.
std::optional<TXkbLayout> ActiveXkbLayout();
// The 8-digit Windows layout identifier: the language of the layout's country ("pl" gives
// "00000415") or a variant's own identifier ("us" "dvorak" gives "00010409"); none when unknown.
std::optional<std::string> WindowsLayoutId(const TXkbLayout& layout);
// Text, code and layout name of a layout, the text from the X keyboard rules' descriptions.
THostKeyboardLayout DescribeLayout(const TXkbLayout& layout);

}  // namespace hostinfo
