#pragma once
// The system's headers for the back end: without the macros that share names with members of
// the seam (MessageBox, DrawText), and with the core's colour, cursor and character set names
// beside the system's character set macros.

#include <windows.h>

#undef MessageBox
#undef DrawText

#pragma push_macro("ANSI_CHARSET")
#pragma push_macro("DEFAULT_CHARSET")
#pragma push_macro("EASTEUROPE_CHARSET")
#undef ANSI_CHARSET
#undef DEFAULT_CHARSET
#undef EASTEUROPE_CHARSET
#include "Graphics.h"
#include "Screen.h"
#pragma pop_macro("EASTEUROPE_CHARSET")
#pragma pop_macro("DEFAULT_CHARSET")
#pragma pop_macro("ANSI_CHARSET")
