#!/usr/bin/env bash
# Starts a real window program on a virtual X server of its own, waits until a window with the
# given title is mapped, then ends the program. Fails when the program ends first or no such
# window shows within 20 s. With DPI, the desktop's Xft.dpi is set to it first and the window's
# client area must be SIZE (WIDTHxHEIGHT).
# Usage: window_starts.sh PROGRAM TITLE [DPI SIZE]
set -euo pipefail
program=$1 title=$2 dpi=${3:-} size=${4:-}
work=$(mktemp -d)
server=""
app=""
cleanup() {
    local status=$?
    set +e
    [ -n "$app" ] && { kill "$app"; wait "$app"; } 2>/dev/null
    [ -n "$server" ] && { kill "$server"; wait "$server"; } 2>/dev/null
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT
# shellcheck source=tests/x_display.sh
source "$(dirname "$0")/x_display.sh"
x_display_start "$work" || exit 1
server=$x_display_server
x_display_no_bus "$work"
[ -z "$dpi" ] || echo "Xft.dpi: $dpi" | xrdb -nocpp -merge
# The window must reach the X server, whatever platform the calling tests chose for themselves.
QT_QPA_PLATFORM=xcb "$program" &
app=$!
for _ in $(seq 1 200); do
    if line=$(xwininfo -root -tree | grep -F "\"$title\""); then
        shown=$(grep -oE '[0-9]+x[0-9]+\+' <<<"$line" | head -n 1 | tr -d +)
        if [ -n "$size" ] && [ "$shown" != "$size" ]; then
            echo "window \"$title\" shown at $shown, not $size, at $dpi pixels per inch" >&2
            exit 1
        fi
        echo "window \"$title\" shown${size:+ at $size}"
        exit 0
    fi
    kill -0 "$app" 2>/dev/null || { app=""; echo "program ended before its window showed" >&2; exit 1; }
    sleep 0.1
done
echo "no window \"$title\" within 20 s" >&2
exit 1
