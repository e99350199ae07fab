/*
 * Keeps one process-wide set of roots; references already handed out see later replacements.
 */
#include "HostRoots.h"

namespace hostinfo {

namespace {

THostRoots& Roots() {
    static THostRoots roots;
    return roots;
}

}  // namespace

const THostRoots& HostRoots() {
    return Roots();
}

void SetHostRoots(const THostRoots& roots) {
    Roots() = roots;
}

}  // namespace hostinfo
