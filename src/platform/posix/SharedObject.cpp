/*
 * Wraps a dlopen handle whose ownership passes to the returned object; Symbol looks names up
 * through it.
 */
#include "SharedObject.h"

#include <dlfcn.h>

namespace hostinfo {

void TSharedObjectTraits::Close(void* handle) noexcept {
    dlclose(handle);
}

std::unique_ptr<TSharedObject> TSharedObject::Open(const std::string& name) {
    // RTLD_NOW makes an unresolved function fail here, not at its first call.
    THandle handle(dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL));
    if (!handle) return nullptr;
    return std::unique_ptr<TSharedObject>(new TSharedObject(std::move(handle)));
}

void* TSharedObject::Symbol(const std::string& name) const {
    return dlsym(handle_.get(), name.c_str());
}

}  // namespace hostinfo
