#pragma once
// The system cursors the core's cursor values show as.

#include "WinApi.h"

#include <cstdint>
#include <optional>

// The cursor for Cursor (null for crNone); none for crDefault and values without one.
std::optional<HCURSOR> SystemCursorOf(int32_t cursor);
