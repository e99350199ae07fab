#include "SharedObject.h"

#include <dlfcn.h>

namespace hostinfo {

std::unique_ptr<TSharedObject> TSharedObject::Open(const std::string& name) {
    void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return nullptr;
    return std::unique_ptr<TSharedObject>(new TSharedObject(handle));
}

TSharedObject::~TSharedObject() {
    dlclose(handle_);
}

void* TSharedObject::Symbol(const std::string& name) const {
    return dlsym(handle_, name.c_str());
}

}  // namespace hostinfo
