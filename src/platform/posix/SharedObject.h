#pragma once
// A shared object opened with dlopen and closed when the object is destroyed.

#include <memory>
#include <string>
#include <utility>

#include "DynamicLibrary.h"
#include "UniqueHandle.h"

namespace hostinfo {

// A handle from dlopen.
struct TSharedObjectTraits {
    using THandle = void*;
    static void* Invalid() noexcept { return nullptr; }
    static void Close(void* handle) noexcept;
};

class TSharedObject : public TDynamicLibrary {
public:
    // Opens Name (a file name looked up the usual way, or a path); none when it cannot be loaded.
    static std::unique_ptr<TSharedObject> Open(const std::string& name);

    void* Symbol(const std::string& name) const override;

private:
    using THandle = TUniqueHandle<TSharedObjectTraits>;
    explicit TSharedObject(THandle handle) : handle_(std::move(handle)) {}
    THandle handle_;
};

}  // namespace hostinfo
