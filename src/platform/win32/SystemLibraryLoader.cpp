// The Windows loader: LoadLibraryA, released with FreeLibrary.

#include <windows.h>

#include <utility>

#include "DynamicLibrary.h"
#include "WinHandles.h"

namespace {

// Keeps the module loaded while it exists, so a pointer from Symbol must not be used after this
// object is gone.
class TWinLibrary final : public TDynamicLibrary {
public:
    explicit TWinLibrary(win32::TModuleHandle module) : module_(std::move(module)) {}

    void* Symbol(const std::string& name) const override {
        // Null when the library exports no such name.
        return reinterpret_cast<void*>(GetProcAddress(module_.get(), name.c_str()));
    }

private:
    win32::TModuleHandle module_;
};

class TWinLibraryLoader final : public TDynamicLibraryLoader {
public:
    std::unique_ptr<TDynamicLibrary> Load(const std::string& name) override {
        win32::TModuleHandle module(LoadLibraryA(name.c_str()));
        if (!module) return nullptr;
        return std::make_unique<TWinLibrary>(std::move(module));
    }
};

}  // namespace

TDynamicLibraryLoader& SystemLibraryLoader() {
    // Created on first use, and shared freely because the loader holds no state.
    static TWinLibraryLoader loader;
    return loader;
}
