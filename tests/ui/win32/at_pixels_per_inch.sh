#!/usr/bin/env bash
# Runs a Windows test program under Wine with the screen set to DPI logical pixels per inch, in a
# copy of the window tests' prefix (the setting holds for every program of a prefix), on a
# virtual desktop of its own. The program learns the setting from ORB_TEST_PIXELS_PER_INCH.
#   at_pixels_per_inch.sh DPI PROGRAM [ARGUMENTS]
set -euo pipefail
dpi=$1
shift
work=$(mktemp -d)
cleanup() {
    local status=$?
    WINEPREFIX="$work/prefix" wineserver --kill >/dev/null 2>&1 || true
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT
if [ -n "${ORB_WINE_GUI_PREFIX:-}" ]; then
    cp -a "$ORB_WINE_GUI_PREFIX" "$work/prefix"
else
    (unset DISPLAY; . "$(dirname "$0")/../../wine_desktop.sh" && wine_desktop_prepare "$work/prefix")
fi
# Wine takes the user's setting, else the machine's (which its configuration dialog writes).
(
    export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    unset DISPLAY
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
        /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    wineserver --wait
)
export ORB_WINE_GUI_PREFIX="$work/prefix" ORB_TEST_PIXELS_PER_INCH="$dpi"
bash "$(dirname "$0")/on_wine_desktop.sh" "$@"
