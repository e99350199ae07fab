/*
 * Holds the process-wide choice of library loader, falling back to the system's when none is set.
 */
#include "DynamicLibrary.h"

namespace {

// Not owned: the loader must outlive its use here.
TDynamicLibraryLoader* currentLoader = nullptr;

}  // namespace

TDynamicLibraryLoader& LibraryLoader() {
    return currentLoader ? *currentLoader : SystemLibraryLoader();
}

void SetLibraryLoader(TDynamicLibraryLoader* loader) {
    currentLoader = loader;
}

TLibraryLoaderOverride::TLibraryLoaderOverride(TDynamicLibraryLoader& loader)
    : previous_(currentLoader) {
    currentLoader = &loader;
}

// Nested overrides must end in reverse order.
TLibraryLoaderOverride::~TLibraryLoaderOverride() {
    currentLoader = previous_;
}
