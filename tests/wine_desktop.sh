# Helpers for the window tests under Wine, sourced by their scripts: a Wine prefix with a virtual
# desktop and Wine's own fonts, and a virtual X server of the test's own to show it on.
#
#   wine_desktop_prepare PREFIX   makes PREFIX fit for window tests (from a fresh or copied prefix)
#   wine_desktop_start WORK       starts the X server and sets DISPLAY and WINEPREFIX; the prefix
#                                 is $ORB_WINE_GUI_PREFIX, else one made in WORK
#   wine_desktop_stop             ends the wine server of the prefix and the X server

# The virtual desktop makes the focus follow the active window and closes windows at once; without
# Wine's fonts the designed fonts fall back to wider ones.
wine_desktop_prepare() {
    local prefix=$1
    [ -f "$prefix/system.reg" ] || WINEPREFIX="$prefix" wineboot --init >/dev/null 2>&1
    wine_desktop_reg_add "$prefix" 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f || return 1
    wine_desktop_reg_add "$prefix" 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 800x600 /f || return 1
    WINEPREFIX="$prefix" wineserver --wait
    mkdir -p "$prefix/drive_c/windows/Fonts"
    cp /usr/share/wine/fonts/* "$prefix/drive_c/windows/Fonts/"
}

# Writes a registry value into PREFIX; now and then Wine ends a program before its main function
# runs, so a value not written is written once or twice more.
wine_desktop_reg_add() {
    local prefix=$1 try
    shift
    for try in 1 2 3; do
        WINEPREFIX="$prefix" wine reg add "$@" >/dev/null 2>&1 && return 0
    done
    echo "cannot write $1 into the Wine prefix $prefix" >&2
    return 1
}

wine_desktop_server=""
wine_desktop_start() {
    local work=$1 number
    export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    if [ -n "${ORB_WINE_GUI_PREFIX:-}" ]; then
        export WINEPREFIX="$ORB_WINE_GUI_PREFIX"
    else
        export WINEPREFIX="$work/prefix"
        (unset DISPLAY; wine_desktop_prepare "$WINEPREFIX")
    fi
    mkfifo "$work/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
    wine_desktop_server=$!
    read -r -t 30 number <"$work/display" || { echo "the virtual X server did not start" >&2; return 1; }
    export DISPLAY=":$number"
}

wine_desktop_stop() {
    wineserver --kill >/dev/null 2>&1 || true
    wineserver --wait >/dev/null 2>&1 || true
    if [ -n "$wine_desktop_server" ]; then
        kill "$wine_desktop_server" 2>/dev/null
        wait "$wine_desktop_server" 2>/dev/null
        wine_desktop_server=""
    fi
    return 0
}
