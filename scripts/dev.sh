#!/usr/bin/env bash
# One entry point for a fresh Debian 12 machine: installs what the build needs, builds, then
# starts the wizard ("run") or runs every test ("test": the optimised build's suite, the Windows
# build's under Wine, the packages built, checked, installed and removed again, the whole suite
# again under the sanitizers, and a minute of each fuzz target).
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          libmd-dev libpugixml-dev libicu-dev xvfb x11-utils x11-xserver-utils xdotool fonts-liberation qt6-base-dev xdg-utils
          g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 googletest wine wine64
          nlohmann-json3-dev chromium zlib1g-dev libsqlite3-dev
          clang libclang-rt-14-dev llvm
          dpkg-dev lintian desktop-file-utils bash-completion man-db file unzip
          at-spi2-core python3-pyatspi dbus-x11 dbus-daemon dbus-bin)

# In CI (CI=true) a compiler warning in the project's own code fails the build.
if [ "${CI:-}" = true ]; then
    export ORB_WARNINGS_AS_ERRORS=ON
else
    export ORB_WARNINGS_AS_ERRORS=OFF
fi

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if ((${#missing[@]})); then
        echo "Installing: ${missing[*]}"
        local sudo=""
        [ "$(id -u)" -ne 0 ] && sudo="sudo"
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
    fi
}

build() {
    cmake --preset default -DORB_WARNINGS_AS_ERRORS="$ORB_WARNINGS_AS_ERRORS" >/dev/null
    cmake --build --preset default
}

case "${1:-}" in
    run)
        install_missing
        build
        # The wizard needs a display; xdg-utils opens its links, mail and saved report.
        if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
            exec ./build/default/src/bugnote/bugnote
        fi
        echo "No display (DISPLAY, WAYLAND_DISPLAY unset): the report the wizard would collect:"
        ./build/default/src/orbreport/orbreport collect
        ;;
    test)
        install_missing
        build
        ctest --preset default
        bash scripts/wine-tests.sh
        bash scripts/package-tests.sh
        bash scripts/sanitizer-tests.sh
        bash scripts/fuzz.sh 60
        ;;
    *)
        echo "usage: $0 run|test" >&2
        exit 2
        ;;
esac
