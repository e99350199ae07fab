#pragma once
// The keys the core handles itself, as the window system reports them.

#include "WinApi.h"

#include <optional>

#include "NativeTypes.h"

// The key of a WM_KEYDOWN or WM_SYSKEYDOWN with the modifiers held now; none for other
// messages and for keys the core leaves to the control.
std::optional<TKeyPress> KeyPressOf(const MSG& message);
