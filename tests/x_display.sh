# Helpers for the window tests on Linux, sourced by their scripts: a virtual X server of the
# test's own.
#
#   x_display_start WORK    starts the X server, sets DISPLAY and x_display_server (its id);
#                           fails with no server left when it does not start
#   x_display_no_bus WORK   gives the programs started after it no session bus

# The server picks a free display itself and names it once it accepts connections, so tests that
# start servers at the same time never race for one number.
x_display_server=""
x_display_start() {
    local work=$1 number
    mkfifo "$work/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
    x_display_server=$!
    if ! read -r -t 30 number <"$work/display"; then
        kill "$x_display_server" 2>/dev/null
        x_display_server=""
        echo "the virtual X server did not start" >&2
        return 1
    fi
    export DISPLAY=":$number"
}

# No session bus: a program must not start one of its own through the X server (a daemon that
# outlives the test); the screen-reader runs give it theirs.
x_display_no_bus() {
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$1/no-session-bus"
}
