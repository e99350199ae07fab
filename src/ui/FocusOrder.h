#pragma once
// The order in which Tab visits a window's controls.

#include <vector>

class TControl;

// The controls inside Container that can take the focus now, in tab order: each parent's
// controls by TabOrder (equal places in the order they joined), enclosed ones where their parent
// stands. With Stops only those Tab stops at.
std::vector<TControl*> FocusOrder(const TControl& container, bool stops);
// Every control inside Container in the same order, whatever it can do now.
std::vector<TControl*> TabSequence(const TControl& container);
