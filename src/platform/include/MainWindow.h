#pragma once
// The application's main window, the owner of what the program asks the desktop to show.

#include "TopLevelWindows.h"

// The main window's handle; 0 while the program has none.
TWindowHandle MainWindowHandle();
void SetMainWindowHandle(TWindowHandle handle);
