#!/usr/bin/env bash
# Start-up of bugnote against the floor of any Qt Widgets program (bench/empty_window.cpp, one
# empty window): whole process from start until its first window is on screen, and the peak
# memory (maximum resident set, /usr/bin/time %M) of each. ORB_EXIT_WHEN_SHOWN=1 makes both
# programs end right after the window's first frame. The two programs alternate on one virtual
# X server (xvfb-run; without it Qt's offscreen platform), after one warm-up run each; medians
# are reported. Builds bugnote in the default preset and the floor with that build's compiler
# and flags.
#   bash bench/bugnote_startup.sh [REPETITIONS]     (default 15 of each program)
set -euo pipefail
cd "$(dirname "$0")/.."

# One run of Program: "<microseconds> <peak KB>".
measure() {
    local mem start end
    mem="$(mktemp)"
    start=$(date +%s%N)
    ORB_EXIT_WHEN_SHOWN=1 timeout 30 /usr/bin/time -f %M -o "$mem" "$1" >/dev/null 2>&1
    end=$(date +%s%N)
    echo "$(((end - start) / 1000)) $(cat "$mem")"
    rm -f "$mem"
}

# Inside the display: REPETITIONS BUGNOTE FLOOR, lines "<name> <us> <KB>" on standard output.
if [ "${1:-}" = --runs ]; then
    reps=$2 bugnote=$3 floor=$4
    measure "$bugnote" >/dev/null
    measure "$floor" >/dev/null
    for i in $(seq 1 "$reps"); do
        # Alternate which one goes first, so neither always follows the other.
        if ((i % 2)); then order=("$bugnote" "$floor"); else order=("$floor" "$bugnote"); fi
        for program in "${order[@]}"; do
            name=bugnote; [ "$program" = "$floor" ] && name=floor
            echo "$name $(measure "$program")"
        done
    done
    exit 0
fi

reps="${1:-15}"
cmake --preset default >/dev/null
cmake --build --preset default --target bugnote >/dev/null
bugnote="$PWD/build/default/src/bugnote/bugnote"

cache=build/default/CMakeCache.txt
cached() { sed -n "s/^$1:[A-Z]*=//p" "$cache"; }
floor="$PWD/build/default/bench_empty_window"
if [ ! "$floor" -nt bench/empty_window.cpp ]; then
    build_type=$(cached CMAKE_BUILD_TYPE | tr '[:lower:]' '[:upper:]')
    # shellcheck disable=SC2046  # flag lists split into words on purpose
    "$(cached CMAKE_CXX_COMPILER)" $(cached CMAKE_CXX_FLAGS) $(cached "CMAKE_CXX_FLAGS_$build_type") \
        -std=c++20 -fPIC bench/empty_window.cpp -o "$floor" $(pkg-config --cflags --libs Qt6Widgets)
fi

results="$(mktemp)"
trap 'rm -f "$results"' EXIT
if command -v xvfb-run >/dev/null; then
    display="xvfb-run (1024x768x24)"
    xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" --runs "$reps" "$bugnote" "$floor" >"$results"
else
    display="offscreen platform"
    QT_QPA_PLATFORM=offscreen bash "$0" --runs "$reps" "$bugnote" "$floor" >"$results"
fi

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
stat() { awk -v n="$1" -v c="$2" '$1 == n { print $c }' "$results" | median; }
bug_us=$(stat bugnote 2) floor_us=$(stat floor 2) bug_kb=$(stat bugnote 3) floor_kb=$(stat floor 3)

echo "$reps runs each, alternating, on $display:"
awk -v bu="$bug_us" -v fu="$floor_us" -v bk="$bug_kb" -v fk="$floor_kb" 'BEGIN {
    printf "%-14s %12s %14s\n", "", "to window ms", "peak memory MB"
    printf "%-14s %12.1f %14.1f\n", "bugnote", bu / 1000, bk / 1024
    printf "%-14s %12.1f %14.1f\n", "empty window", fu / 1000, fk / 1024
    printf "ratio bugnote/empty window: start-up %.2f (target: at most 1.25), memory %.2f\n",
           bu / fu, bk / fk
}'
