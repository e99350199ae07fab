#pragma once
// What the Win32 back end reports to a control, recorded for the back end's tests, and native
// objects made through the process's back end with their windows.

#include "WinApi.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "NativeApplication.h"
#include "Win32NativeApplication.h"
#include "NativeEventsRecorder.h"
#include "Win32NativeWidget.h"


// The process's back end, started once.
inline Win32NativeApplication& Win32App() {
    static int argc = 1;
    static char name[] = "ui_win32_tests";
    static char* argv[] = {name, nullptr};
    static INativeApplication& started = StartNativeApplication(argc, argv);
    return dynamic_cast<Win32NativeApplication&>(started);
}

// A native object of Kind with its recorder; the recorder outlives the object.
struct TRecordedNative {
    explicit TRecordedNative(TNativeKind kind)
        : Events(std::make_unique<TRecordingEvents>()), Native(Win32App().Create(kind, *Events)) {}

    HWND Hwnd() const { return Win32HwndOf(Native.get()); }

    std::unique_ptr<TRecordingEvents> Events;
    std::unique_ptr<INativeWidget> Native;
};

// A shown window of 300 x 200 at 40, 40 with a control of Kind placed at 10, 10, 120 x 24.
struct TWindowWithControl {
    explicit TWindowWithControl(TNativeKind kind) : Control(kind) {
        Window.Native->SetBounds({40, 40, 300, 200});
        Control.Native->SetParent(Window.Native.get());
        Control.Native->SetBounds({10, 10, 120, 24});
        Window.Native->SetVisible(true);
        Win32App().ProcessEvents();
    }

    TRecordedNative Window{TNativeKind::Window};
    TRecordedNative Control;
};

// The window's text as the system holds it.
inline std::wstring WideText(HWND window) {
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return text;
}

// Where Window stands in its parent's client area.
inline TRect PlaceInParent(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}
