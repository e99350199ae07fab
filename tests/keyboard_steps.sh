# The keys and checks of the keyboard-only runs of the window programs, sourced by
# tests/keyboard_runs.sh (Linux) and tests/wine_window_runs.sh (under Wine).

keys() { xdotool key --delay 150 "$@"; }
type_text() { xdotool type --delay 40 "$1"; }

# Waits until FILE-PATTERN names a file holding TEXT (20 s at most).
wait_for_text() {
    local pattern=$1 text=$2
    for _ in $(seq 1 200); do
        # shellcheck disable=SC2086
        grep -qF -- "$text" $pattern 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}
