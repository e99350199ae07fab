// The floor for bugnote.exe's start-up under Wine: a Win32 program that shows one empty window
// of the wizard's outer size. With ORB_EXIT_WHEN_SHOWN=1 it ends once the window has painted its
// first frame, by the same rule as bugnote.exe. Built by bench/bugnote_startup_wine.sh.

#include <windows.h>

#include <cwchar>

namespace {

bool exitWhenShown = false;

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            BeginPaint(window, &paint);
            EndPaint(window, &paint);
            if (exitWhenShown) {
                exitWhenShown = false;
                PostMessageW(window, WM_CLOSE, 0, 0);
            }
            return 0;
        }
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    wchar_t value[8] = {};
    exitWhenShown = GetEnvironmentVariableW(L"ORB_EXIT_WHEN_SHOWN", value, 8) == 1 &&
                    std::wcscmp(value, L"1") == 0;
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"EmptyWindow";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, L"EmptyWindow", L"Empty window", WS_OVERLAPPEDWINDOW,
                                  CW_USEDEFAULT, CW_USEDEFAULT, 661, 428, nullptr, nullptr,
                                  instance, nullptr);
    if (!window) return 1;
    ShowWindow(window, show);
    UpdateWindow(window);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
