#pragma once
// A shared object opened with dlopen and closed when the object is destroyed.

#include <memory>
#include <string>

#include "DynamicLibrary.h"

namespace hostinfo {

class TSharedObject : public TDynamicLibrary {
public:
    // Opens Name (a file name looked up the usual way, or a path); none when it cannot be loaded.
    static std::unique_ptr<TSharedObject> Open(const std::string& name);
    ~TSharedObject() override;
    TSharedObject(const TSharedObject&) = delete;
    TSharedObject& operator=(const TSharedObject&) = delete;

    void* Symbol(const std::string& name) const override;

private:
    explicit TSharedObject(void* handle) : handle_(handle) {}
    void* handle_;
};

}  // namespace hostinfo
