#pragma once
// Where a native object stands as its toolkit holds it, in the client area of the window it is in.

#include "NativeTypes.h"
#include "NativeWidget.h"

// Native's place in Window's client area; Window itself: its client area at 0, 0.
TRect NativePlaceInWindow(const INativeWidget& native, const INativeWidget& window);
