#!/usr/bin/env bash
# The Windows half of the test run: cross-builds the Windows programs and their tests with
# MinGW-w64 and runs them under Wine in a fresh prefix served by one wine server, then runs the
# differential checks against the Linux build. Called by dev.sh after the Linux build.
set -euo pipefail
cd "$(dirname "$0")/.."

export WINEPREFIX="$PWD/build/windows-prefix"
export WINEDEBUG=-all
# No .NET or HTML engine installers in the prefix, and no display: the window tests start virtual
# X servers of their own (tests/wine_desktop.sh) on a second prefix made from this one.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

rm -rf "$WINEPREFIX"
echo "Creating the Wine prefix $WINEPREFIX"
# Now and then Wine ends a program before its main function runs, the prefix's first too.
wineboot --init >/dev/null 2>&1 || { wineserver --wait; wineboot --init >/dev/null 2>&1; } ||
    { echo "cannot create the Wine prefix $WINEPREFIX" >&2; exit 1; }
bash tests/differential/run.sh prepare ||
    { echo "cannot write the differential checks' registry values into $WINEPREFIX" >&2; exit 1; }
# Let the server write the registry to the prefix's files and end, then start the one that
# serves the rest of the run.
wineserver --wait
gui_prefix="$PWD/build/windows-gui-prefix"
rm -rf "$gui_prefix"
cp -a "$WINEPREFIX" "$gui_prefix"
(. tests/wine_desktop.sh && wine_desktop_prepare "$gui_prefix")
export ORB_WINE_GUI_PREFIX="$gui_prefix"
wineserver --persistent
trap 'wineserver --kill >/dev/null 2>&1 || true' EXIT
# The prefix's background services start with the first program; started here, they hold no
# output pipe of the build or of ctest open.
wine cmd /c exit >/dev/null 2>&1 </dev/null

# The build-time tool runs natively: the Linux build's orb_encipher gives the same header.
cmake --preset windows -DORB_ENCIPHER_EXECUTABLE="$PWD/build/default/src/kvlib/orb_encipher" >/dev/null
cmake --build --preset windows
# Now and then Wine ends a program before its main function runs, so a test program that fails
# is run once more; a test that really fails fails both times.
ctest --preset windows --repeat until-pass:2
bash tests/differential/run.sh compare build/default build/windows
