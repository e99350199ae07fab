#pragma once
// Descriptions of the keyboard layout and keyboard type.

#include <optional>
#include <string>

#include "HostRoots.h"

// The registry and the system's keyboard facts below are those under Roots.

// "<layout text> (<DOS keyboard code>) / library: <layout file>" for the active layout, from the
// registry's keyboard-layout keys; "-unknown-" when the layout cannot be had. A value of an
// unexpected type raises ERegistryException.
std::string GetKeyboardLayoutText(const THostRoots& roots = THostRoots::System());
// The same for the layout identifier LayoutId ("00000415"); none gives "-unknown-". Where the
// registry has neither the layout's key nor the DOS keyboard codes, the host's own description
// of its layout (HostKeyboardLayout) fills the three parts.
std::string KeyboardLayoutTextFor(const std::optional<std::string>& layoutId,
                                  const THostRoots& roots = THostRoots::System());
// "<subtype>: <type name> with <function keys> func. keys" from the keyboard-type query.
std::string GetKeyboardTypeText(const THostRoots& roots = THostRoots::System());
// The same for the three codes of the query; type and function-key codes are clamped to 0..7.
std::string FormatKeyboardTypeText(int type, int subType, int functionKeys);
