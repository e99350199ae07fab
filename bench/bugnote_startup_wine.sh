#!/usr/bin/env bash
# Start-up of bugnote.exe under Wine against the floor of any Win32 program
# (bench/empty_window_win32.cpp, one empty window of the wizard's outer size): whole process,
# from `wine PROGRAM` until the program has ended after its first window's first frame
# (ORB_EXIT_WHEN_SHOWN=1). Both run under the same wine server, kept running for the whole
# measurement (`wineserver --persistent`), on Wine's virtual desktop on a virtual X server of
# their own (tests/wine_desktop.sh), alternating, after one warm-up run each; medians are
# reported. Uses the windows preset's bugnote.exe (built when missing) and builds the floor with
# that build's compiler and flags. The prefix is $ORB_WINE_GUI_PREFIX, else one made for the run.
#   bash bench/bugnote_startup_wine.sh [REPETITIONS]     (default 15 of each program)
set -euo pipefail
cd "$(dirname "$0")/.."
reps="${1:-15}"

[ -f build/default/src/kvlib/orb_encipher ] || {
    cmake --preset default >/dev/null && cmake --build --preset default --target orb_encipher >/dev/null
}
if [ ! -f build/windows/CMakeCache.txt ]; then
    cmake --preset windows -DORB_ENCIPHER_EXECUTABLE="$PWD/build/default/src/kvlib/orb_encipher" >/dev/null
fi
cmake --build --preset windows --target bugnote >/dev/null
bugnote="$PWD/build/windows/src/bugnote/bugnote.exe"

cache=build/windows/CMakeCache.txt
cached() { sed -n "s/^$1:[A-Z]*=//p" "$cache"; }
floor="$PWD/build/windows/bench_empty_window.exe"
if [ ! "$floor" -nt bench/empty_window_win32.cpp ]; then
    build_type=$(cached CMAKE_BUILD_TYPE | tr '[:lower:]' '[:upper:]')
    # The toolchain file names the compiler; the cache keeps only what it was given.
    compiler=$(cached CMAKE_CXX_COMPILER)
    # shellcheck disable=SC2046  # flag lists split into words on purpose
    "${compiler:-x86_64-w64-mingw32-g++-posix}" $(cached CMAKE_CXX_FLAGS) $(cached "CMAKE_CXX_FLAGS_$build_type") \
        -std=c++20 -municode -mwindows -static bench/empty_window_win32.cpp -o "$floor"
fi

work=$(mktemp -d)
# shellcheck source=../tests/wine_desktop.sh
. tests/wine_desktop.sh
trap 'wine_desktop_stop; rm -rf "$work"' EXIT
wine_desktop_start "$work"
wineserver --persistent
wine cmd /c exit >/dev/null 2>&1 </dev/null

# One run of Program: its microseconds.
measure() {
    local start end
    start=$(date +%s%N)
    ORB_EXIT_WHEN_SHOWN=1 timeout 30 wine "$1" >/dev/null 2>&1 </dev/null
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}

results="$work/results"
measure "$bugnote" >/dev/null
measure "$floor" >/dev/null
for i in $(seq 1 "$reps"); do
    # Alternate which one goes first, so neither always follows the other.
    if ((i % 2)); then order=("$bugnote" "$floor"); else order=("$floor" "$bugnote"); fi
    for program in "${order[@]}"; do
        name=bugnote; [ "$program" = "$floor" ] && name=floor
        echo "$name $(measure "$program")" >>"$results"
    done
done

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
stat() { awk -v n="$1" '$1 == n { print $2 }' "$results" | median; }
bug_us=$(stat bugnote) floor_us=$(stat floor)
echo "$reps runs each, alternating, under Wine $(wine --version 2>/dev/null) on its virtual desktop (Xvfb):"
awk -v bu="$bug_us" -v fu="$floor_us" 'BEGIN {
    printf "%-18s %12s\n", "", "to window ms"
    printf "%-18s %12.1f\n", "bugnote.exe", bu / 1000
    printf "%-18s %12.1f\n", "empty window", fu / 1000
    printf "ratio bugnote.exe/empty window: %.2f (target: at most 1.50)\n", bu / fu
}'
