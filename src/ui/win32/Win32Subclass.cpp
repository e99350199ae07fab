#include "Win32Subclass.h"

#include <mutex>
#include <unordered_map>

namespace {

// The replaced procedures by their windows.
class TReplacedProcedures {
public:
    void Set(HWND window, WNDPROC procedure) {
        const std::lock_guard<std::mutex> lock(mutex_);
        procedures_[window] = procedure;
    }
    void Remove(HWND window) {
        const std::lock_guard<std::mutex> lock(mutex_);
        procedures_.erase(window);
    }
    WNDPROC Find(HWND window) {
        const std::lock_guard<std::mutex> lock(mutex_);
        const auto found = procedures_.find(window);
        return found == procedures_.end() ? nullptr : found->second;
    }

private:
    std::mutex mutex_;
    std::unordered_map<HWND, WNDPROC> procedures_;
};

TReplacedProcedures& ReplacedProcedures() {
    static TReplacedProcedures procedures;
    return procedures;
}

}  // namespace

void SubclassWindow(HWND window, WNDPROC procedure) {
    if (!window || !procedure) return;
    if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC)) == procedure) return;
    const auto replaced = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
    if (replaced && replaced != procedure) ReplacedProcedures().Set(window, replaced);
}

LRESULT CallSubclassed(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const WNDPROC replaced = ReplacedProcedures().Find(window);
    const LRESULT result = replaced ? CallWindowProcW(replaced, window, message, wParam, lParam)
                                    : DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) ReplacedProcedures().Remove(window);
    return result;
}
