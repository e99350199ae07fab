#include "NativeApplication.h"

#include <utility>


namespace {

INativeApplication*& Current() {
    static INativeApplication* current = nullptr;
    return current;
}

// The back end started for the whole run; never destroyed, as toolkits' own statics may be gone
// by the time static destruction would reach it.
std::unique_ptr<INativeApplication>& Started() {
    static auto* started = new std::unique_ptr<INativeApplication>;
    return *started;
}

}  // namespace

INativeApplication& NativeApp() {
    if (!Current()) {
        static int argc = 1;
        static char name[] = "orbanel";
        static char* argv[] = {name, nullptr};
        StartNativeApplication(argc, argv);
    }
    return *Current();
}

INativeApplication& StartNativeApplication(int& argc, char** argv) {
    if (!Started()) {
        Started() = MakeNativeApplication(argc, argv);
        if (!Current()) Current() = Started().get();
    }
    return *Started();
}

TNativeApplicationScope::TNativeApplicationScope(std::unique_ptr<INativeApplication> application)
    : application_(std::move(application)), previous_(Current()) {
    Current() = application_.get();
}

TNativeApplicationScope::~TNativeApplicationScope() { Current() = previous_; }
