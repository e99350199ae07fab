#pragma once
// Libraries bound at run time by name, through a loader that tests can replace.

#include <memory>
#include <string>

#include "HostRoots.h"

// A loaded library; released when the object is destroyed.
class TDynamicLibrary {
public:
    virtual ~TDynamicLibrary() = default;
    // The address of the entry point Name; nullptr when the library has none.
    virtual void* Symbol(const std::string& name) const = 0;
};

// The entry point Name of Library as a function pointer of type Proc; nullptr when missing.
template <typename Proc>
Proc SymbolAs(const TDynamicLibrary& library, const std::string& name) {
    return reinterpret_cast<Proc>(library.Symbol(name));
}

class TDynamicLibraryLoader {
public:
    virtual ~TDynamicLibraryLoader() = default;
    // Loads the library Name; none when it cannot be loaded, which is a normal outcome.
    virtual std::unique_ptr<TDynamicLibrary> Load(const std::string& name) = 0;
    // Load for a caller that describes the computer whose facts lie under Roots: the Linux back
    // end's stand-ins for the Windows network libraries answer from there. Other loaders ignore
    // the roots.
    virtual std::unique_ptr<TDynamicLibrary> LoadFor(const std::string& name,
                                                     const THostRoots& /*roots*/) {
        return Load(name);
    }
};

// The back end's own loader.
TDynamicLibraryLoader& SystemLibraryLoader();
// The loader in use: the one set by SetLibraryLoader, else the system's.
TDynamicLibraryLoader& LibraryLoader();
// Makes Loader the one in use; nullptr goes back to the system's. The caller keeps ownership.
void SetLibraryLoader(TDynamicLibraryLoader* loader);

// Puts a loader in use for the lifetime of this object, then restores the one before it.
class TLibraryLoaderOverride {
public:
    explicit TLibraryLoaderOverride(TDynamicLibraryLoader& loader);
    ~TLibraryLoaderOverride();
    TLibraryLoaderOverride(const TLibraryLoaderOverride&) = delete;
    TLibraryLoaderOverride& operator=(const TLibraryLoaderOverride&) = delete;

private:
    TDynamicLibraryLoader* previous_;
};
