// The Linux loader: built-in stand-ins for the Windows network libraries, dlopen for the rest.

#include "DynamicLibrary.h"
#include "SharedObject.h"
#include "StandInLibraries.h"

namespace {

class TPosixLibraryLoader : public TDynamicLibraryLoader {
public:
    std::unique_ptr<TDynamicLibrary> Load(const std::string& name) override {
        return LoadFor(name, THostRoots::System());
    }
    std::unique_ptr<TDynamicLibrary> LoadFor(const std::string& name,
                                             const THostRoots& roots) override {
        if (auto standIn = hostinfo::LoadStandInLibrary(name, roots)) return standIn;
        return hostinfo::TSharedObject::Open(name);
    }
};

}  // namespace

TDynamicLibraryLoader& SystemLibraryLoader() {
    static TPosixLibraryLoader loader;
    return loader;
}
