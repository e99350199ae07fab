#!/usr/bin/env bash
# Starts the real setupchooser on a virtual X server, waits until its window "Orbanel Setup" is
# mapped, then closes the program. Usage: window_starts.sh PROGRAM
set -euo pipefail
program=$1
export PROGRAM=$program
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    "$PROGRAM" & pid=$!
    for _ in $(seq 1 200); do
        if xwininfo -root -tree | grep -q "\"Orbanel Setup\""; then
            kill "$pid"; wait "$pid" 2>/dev/null || true
            echo "window shown"; exit 0
        fi
        kill -0 "$pid" 2>/dev/null || { echo "program ended before its window showed" >&2; exit 1; }
        sleep 0.1
    done
    kill "$pid"; echo "no window \"Orbanel Setup\" within 20 s" >&2; exit 1'
