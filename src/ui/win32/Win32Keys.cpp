#include "Win32Keys.h"

std::optional<TKeyPress> KeyPressOf(const MSG& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return std::nullopt;
    TKeyPress press;
    const auto key = static_cast<UINT>(message.wParam);
    switch (key) {
        case VK_TAB: press.Key = TKey::Tab; break;
        case VK_RETURN: press.Key = TKey::Enter; break;
        case VK_ESCAPE: press.Key = TKey::Escape; break;
        case VK_SPACE: press.Key = TKey::Space; break;
        case VK_LEFT: press.Key = TKey::Left; break;
        case VK_RIGHT: press.Key = TKey::Right; break;
        case VK_UP: press.Key = TKey::Up; break;
        case VK_DOWN: press.Key = TKey::Down; break;
        default:
            if (key < 'A' || key > 'Z') return std::nullopt;
            press.Key = TKey::Letter;
            press.Letter = static_cast<char>(key);
            break;
    }
    press.Shift = GetKeyState(VK_SHIFT) < 0;
    press.Ctrl = GetKeyState(VK_CONTROL) < 0;
    press.Alt = message.message == WM_SYSKEYDOWN || GetKeyState(VK_MENU) < 0;
    return press;
}
