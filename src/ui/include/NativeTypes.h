#pragma once
// Plain values that cross between the window core and its back end: rectangles, sizes, fonts,
// keys and the kinds of native object a back end makes.

#include <cstdint>
#include <string>

// A rectangle in pixels; Left and Top relative to the enclosing native object (a window's to the
// screen).
struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;
    int32_t Height = 0;

    int32_t Right() const { return Left + Width; }
    int32_t Bottom() const { return Top + Height; }
    bool operator==(const TRect&) const = default;
};

struct TSize {
    int32_t Width = 0;
    int32_t Height = 0;
    bool operator==(const TSize&) const = default;
};

// A font as the core hands it on: the stored name, the character height in pixels and the
// TFontStyle bits (bold 1, italic 2, underline 4, strike-out 8).
struct TFontLook {
    std::string Name = "MS Sans Serif";
    int32_t PixelHeight = 11;
    uint32_t Style = 0;
    bool operator==(const TFontLook&) const = default;
};

// The widths of a window's frame on each side, the caption included in Top.
struct TFrameMetrics {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
};

// What a back end creates for a control.
enum class TNativeKind {
    Window,       // a top-level window with a frame and a caption
    Pane,         // a plain container; the core paints its bevels and frames
    Edit,         // one line of text
    Memo,         // several lines of text
    ComboBox,     // an editable drop-down list
    DropDownList, // a drop-down list without free text
    CheckBox,
    RadioButton,
    Button,
    Label,        // static text
};

// What a screen reader calls a native object where its kind alone does not say it: a window is
// a frame unless it is a Dialog, a pane a plain panel unless it is a named Group (a radio or check
// group, an assistant's page), a label static text unless it is a Link (which takes the focus,
// Enter and Space opening it through the core).
enum class TNativeRole { Default, Dialog, Group, Link };

// Keys the core handles itself; any other key reaches the focused control untouched.
enum class TKey { Other, Tab, Enter, Escape, Space, Left, Right, Up, Down, Letter };

struct TKeyPress {
    TKey Key = TKey::Other;
    char Letter = 0;  // upper case, for TKey::Letter
    bool Shift = false;
    bool Ctrl = false;
    bool Alt = false;
};
