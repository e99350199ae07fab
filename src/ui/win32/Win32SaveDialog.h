#pragma once
// The save dialog: the system's (GetSaveFileNameW) set up as the request asks.

#include "WinApi.h"

#include <optional>
#include <string>

#include "NativeApplication.h"

// The dialog's filter: each description and its patterns, each ended by a null character, and
// one more at the end; empty without file types.
std::wstring SaveDialogFilter(const TSaveDialogRequest& request);
// The dialog's flags for the request's options.
DWORD SaveDialogFlags(const TSaveDialogRequest& request);
// Runs the dialog over Owner; answers the chosen file as a host path, or none when the user
// cancelled. A name the host path cannot carry is an error saying so.
std::optional<std::string> RunSaveDialog(const TSaveDialogRequest& request, HWND owner);
