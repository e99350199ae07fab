#pragma once
// Subclassing by hand: a window's procedure replaced by one of ours, the procedure it had kept
// in the process. The system's subclassing (SetWindowSubclass) reads a window property at every
// message, and under Wine each such read is a call to the wine server.

#include "WinApi.h"

// Gives Window the procedure Procedure; the one it had stays reachable through CallSubclassed.
// A window that has Procedure already keeps what it had, so that no procedure calls itself.
void SubclassWindow(HWND window, WNDPROC procedure);
// The message handled by the procedure Window had before SubclassWindow (DefWindowProcW for a
// window never subclassed). After WM_NCDESTROY the window is forgotten.
LRESULT CallSubclassed(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
