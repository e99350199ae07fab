#!/usr/bin/env bash
# Drives a real window program with the keyboard only, from outside, on a virtual X server of
# its own, and checks what it delivered. Stand-ins for the desktop's opener and mail hand-off
# log every call. Usage: keyboard_runs.sh wizard BUGNOTE | keyboard_runs.sh setup SETUPCHOOSER
set -euo pipefail
mode=$1 program=$2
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
fail() { echo "$*" >&2; exit 1; }

# shellcheck source=tests/x_display.sh
source "$(dirname "$0")/x_display.sh"
x_display_start "$work" || exit 1
server=$x_display_server
x_display_no_bus "$work"

# shellcheck source=tests/desktop_stand_ins.sh
source "$(dirname "$0")/desktop_stand_ins.sh"
desktop_stand_ins "$work"

# Starts the program and gives its window the keyboard focus.
start() {
    local title=$1
    shift
    "$@" >"$work/program.log" 2>&1 &
    app=$!
    local window=""
    for _ in $(seq 1 200); do
        window=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -n 1) && [ -n "$window" ] && break
        kill -0 "$app" 2>/dev/null || { app=""; fail "the program ended before its window showed"; }
        sleep 0.1
    done
    [ -n "$window" ] || fail "no window \"$title\" within 20 s"
    xdotool windowfocus --sync "$window"
    # The first frame is drawn and the first control focused before the keys arrive.
    sleep 1
}

# shellcheck source=keyboard_steps.sh
. "$(dirname "$0")/keyboard_steps.sh"

case "$mode" in
    wizard)
        start "Orbanel - send bug report / suggestion" "$program"
        keys Tab Tab Return                    # page 1: from the first link past the second to Next
        keys shift+Tab shift+Tab Return        # page 2: from the first domain back to Next
        type_text "Crash on start"             # page 3: the title has the focus
        keys Tab Down Down                     # the report type: from "Small error ..." to "Critical error ..."
        keys Tab
        type_text "It crashes at once"         # the description; Tab leaves it
        keys Tab Tab space                     # past "Error is repeatable" (checked) to the second flag
        keys Tab Tab Tab Return                # the third flag, Prior, Next
        keys shift+Tab shift+Tab Return        # page 4: from the notes back to Send
        report="$work/home/data/Orbanel/Reports/rid_*.xml"
        wait_for_text "$report" "</FeedbackReport>" || fail "no report was kept"
        for expected in "<Subject>Crash on start</Subject>" "<Body>It crashes at once" \
                        "<FeedbackType>fdtCriticalError</FeedbackType>" \
                        "<BugFlagList><SLI>bfRepeatable</SLI><SLI>bfMultimachine</SLI></BugFlagList>"; do
            grep -qF -- "$expected" $report || fail "the report lacks $expected"
        done
        grep -qF "mailto:" "$work/opened.log" || fail "the mail program was not started"
        echo "the wizard was driven to Send by keyboard"
        ;;
    setup)
        mkdir -p "$work/media/Server" "$work/media/Client"
        cp "$program" "$work/media/setupchooser"
        touch "$work/media/Server/OrbServInstall_1_2_EN.exe"
        start "Orbanel Setup" "$work/media/setupchooser"
        keys Return                            # on the options, with none chosen: nothing
        keys Down                              # chooses the first option
        keys Tab Return                        # Run
        wait_for_text "$work/opened.log" "OrbServInstall_1_2_EN.exe" ||
            fail "the server installer was not started"
        [ "$(wc -l <"$work/opened.log")" -eq 1 ] || fail "more than the installer was opened: $(cat "$work/opened.log")"
        echo "the setup selector started the installer by keyboard"
        ;;
    *) fail "usage: $0 wizard|setup PROGRAM" ;;
esac
