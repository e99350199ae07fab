#pragma once
// What a screen reader says of each control, decided from what the window's definition already
// holds: the control's own caption, a label's FocusControl, else the label just above it or just
// left of it; a group's caption for the group and its items; the hint as the description.

#include <string>

#include "NativeTypes.h"

class TControl;
class TLabel;

struct TAccessibleText {
    std::string Name;
    std::string Description;
    // The label the name was taken from, or none.
    const TLabel* Label = nullptr;
};

// The name and description of Control in its window as it stands now.
TAccessibleText AccessibleTextOf(const TControl& control);

// What a screen reader calls Control where its kind alone does not say it.
TNativeRole AccessibleRoleOf(const TControl& control);

// Hands every control of the window enclosing Root (Root's own controls and Root) its role, name
// and description through the back end.
void ApplyAccessibleTexts(TControl& root);

// Caption without the '&' that marks its Alt letter ("&&" is one '&').
std::string StripAccelerator(const std::string& caption);
