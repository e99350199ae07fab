// The Windows loader: LoadLibraryA, released with FreeLibrary.

#include <windows.h>

#include "DynamicLibrary.h"

namespace {

class TWinLibrary final : public TDynamicLibrary {
public:
    explicit TWinLibrary(HMODULE module) : module_(module) {}
    ~TWinLibrary() override { FreeLibrary(module_); }
    TWinLibrary(const TWinLibrary&) = delete;
    TWinLibrary& operator=(const TWinLibrary&) = delete;

    void* Symbol(const std::string& name) const override {
        return reinterpret_cast<void*>(GetProcAddress(module_, name.c_str()));
    }

private:
    HMODULE module_;
};

class TWinLibraryLoader final : public TDynamicLibraryLoader {
public:
    std::unique_ptr<TDynamicLibrary> Load(const std::string& name) override {
        HMODULE module = LoadLibraryA(name.c_str());
        if (!module) return nullptr;
        return std::make_unique<TWinLibrary>(module);
    }
};

}  // namespace

TDynamicLibraryLoader& SystemLibraryLoader() {
    static TWinLibraryLoader loader;
    return loader;
}
