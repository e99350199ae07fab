#!/usr/bin/env bash
# Builds the libFuzzer targets (preset "fuzz", clang) and runs each for SECONDS (default 60) from
# a scratch copy of its seed corpus, so that the repository is never written. Any finding (a
# crash, a sanitizer report, a leak, an input that runs over 10 s or 2 GB) fails the script; the
# input that caused it is kept in build/fuzz/runs/NAME/findings/ for replaying:
#   build/fuzz/fuzz/NAME_fuzz build/fuzz/runs/NAME/findings/crash-...
# Usage: scripts/fuzz.sh [SECONDS] [NAME...]    (names: the fuzz/*_fuzz.cpp files less "_fuzz")
# FUZZ_KEEP_CORPUS=1 goes on from the corpus the last run of a target left instead of the seeds.
# ORB_WARNINGS_AS_ERRORS=ON builds with -Werror.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
shift || true
if (($# == 0)); then
    set -- $(for f in fuzz/*_fuzz.cpp; do basename "$f" _fuzz.cpp; done)
fi

cmake --preset fuzz -DORB_WARNINGS_AS_ERRORS="${ORB_WARNINGS_AS_ERRORS:-OFF}" >/dev/null
cmake --build --preset fuzz

export UBSAN_OPTIONS="print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
failed=()
for name in "$@"; do
    program="build/fuzz/fuzz/${name}_fuzz"
    work="build/fuzz/runs/$name"
    if [ "${FUZZ_KEEP_CORPUS:-}" != 1 ] || [ ! -d "$work/corpus" ]; then
        rm -rf "$work/corpus"
        mkdir -p "$work/corpus"
        cp fuzz/corpus/"$name"/* "$work/corpus/"
    fi
    rm -rf "$work/findings"
    mkdir -p "$work/findings"
    options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
             -artifact_prefix="$work/findings/")
    [ -f "fuzz/$name.dict" ] && options+=(-dict="fuzz/$name.dict")
    echo "Fuzzing $name for ${seconds} s"
    if "$program" "${options[@]}" "$work/corpus" >"$work/log" 2>&1; then
        grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$work/log" || true
    else
        tail -n 60 "$work/log"
        echo "FINDING in $name: $(ls "$work/findings")" >&2
        failed+=("$name")
    fi
done

if ((${#failed[@]})); then
    echo "Fuzzing found faults in: ${failed[*]} (logs and inputs in build/fuzz/runs/)" >&2
    exit 1
fi
