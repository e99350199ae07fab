#!/usr/bin/env bash
# Starts a window program with accessibility on, on a virtual X server and a private session bus
# with its own accessibility bus, and has accessibility_walk.py check through that bus what a
# screen reader gets: the tree of named controls and what the keyboard's focus moves announce.
# Usage: accessibility_runs.sh wizard BUGNOTE | accessibility_runs.sh setup SETUPCHOOSER
set -euo pipefail
mode=$1 program=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pids=()
cleanup() {
    local status=$?
    set +e
    # Last started first; each process and what it started (the accessibility bus's daemon and
    # the registry it activates) by their ids.
    local i pid children
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        pid=${pids[i]}
        children=$(pgrep -P "$pid" 2>/dev/null)
        for child in $children; do pkill -TERM -P "$child" 2>/dev/null; kill "$child" 2>/dev/null; done
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT
fail() { echo "$*" >&2; exit 1; }

# Reads one line from the fifo Name within 30 s.
read_fifo() { local line; read -r -t 30 line <"$work/$1" || return 1; printf '%s' "$line"; }

# The buses' sockets, the program's files and the stand-ins all stay in the scratch folder.
# shellcheck source=tests/desktop_stand_ins.sh
source "$here/desktop_stand_ins.sh"
desktop_stand_ins "$work"
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# shellcheck source=tests/x_display.sh
source "$here/x_display.sh"
x_display_start "$work" || exit 1
pids+=("$x_display_server")
mkfifo "$work/bus"

dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" >/dev/null 2>&1 &
pids+=($!)
DBUS_SESSION_BUS_ADDRESS=$(read_fifo bus) || fail "the session bus did not start"
export DBUS_SESSION_BUS_ADDRESS
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
pids+=($!)
# The program finds the accessibility bus through the launcher, once the launcher is there.
owned=""
for _ in $(seq 1 300); do
    owned=$(dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus / \
            org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null) || true
    [[ $owned == *true* ]] && break
    sleep 0.1
done
[[ $owned == *true* ]] || fail "the accessibility bus did not start within 30 s"

case "$mode" in
    wizard) target=$program ;;
    setup)
        mkdir -p "$work/media/Server" "$work/media/Client"
        cp "$program" "$work/media/setupchooser"
        touch "$work/media/Server/OrbServInstall_1_2_EN.exe"
        target="$work/media/setupchooser"
        ;;
    *) fail "usage: $0 wizard|setup PROGRAM" ;;
esac
"$target" >"$work/program.log" 2>&1 &
pids+=($!)
OPENED_LOG="$work/opened.log" /usr/bin/python3 "$here/accessibility_walk.py" "$mode" ||
    { cat "$work/program.log" >&2; fail "the $mode's accessibility walk failed"; }
