#!/usr/bin/env bash
# Builds the bench preset and runs hive_bench: the collectors' registry look-ups on hive files of
# 1, 10 and 30 MB against reading each file into memory once, then the peak memory of one look-up
# run per size in a fresh process. Each time is the fastest of REPETITIONS runs (default 5).
# ORB_BENCH_HIVE=<prefix>/system.reg builds the files from a real hive instead of the built-in
# template. Extra arguments go to the benchmark program.
set -euo pipefail
cd "$(dirname "$0")/.."

repetitions="${REPETITIONS:-5}"
cmake --preset bench >/dev/null
cmake --build --preset bench --target hive_bench >/dev/null
bench=./build/bench/bench/hive_bench

csv="$(mktemp)"
dir="$(mktemp -d)"
trap 'rm -rf "$csv" "$dir"' EXIT
"$bench" --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
    --benchmark_format=csv "$@" >"$csv" 2>/dev/null

awk -F, '
    NR == 1 { for (i = 1; i <= NF; i++) { gsub(/"/, "", $i); column[$i] = i }; next }
    {
        gsub(/"/, "")
        if ($1 !~ /_min$/) next
        split($1, part, "[/_]")   # "BM", case, MB, "min"
        time[part[2], part[3]] = $column["real_time"]
        bytes[part[3]] = $column["file_bytes"]
    }
    END {
        printf "%5s %10s %12s %12s %7s %12s\n", "MB", "bytes", "read ms", "look-ups ms", "ratio",
               "whole tree ms"
        ok = 1
        split("1 10 30", sizes, " ")
        for (k = 1; k <= 3; k++) {
            n = sizes[k]
            r = time["Lookups", n] / time["ReadFloor", n]
            if (n == 30 && r > 3) ok = 0
            printf "%5d %10d %12.2f %12.2f %7.2f %12.2f\n", n, bytes[n], time["ReadFloor", n],
                   time["Lookups", n], r, time["WholeTree", n]
        }
        printf "look-ups per MB, 1 / 10 / 30 MB: %.2f / %.2f / %.2f ms\n",
               time["Lookups", 1] * 1048576 / bytes[1], time["Lookups", 10] * 1048576 / bytes[10],
               time["Lookups", 30] * 1048576 / bytes[30]
        printf "look-ups on 30 MB at most 3 x the read: %s\n", ok ? "met" : "NOT met"
    }
' "$csv"

echo
printf "%5s %10s %14s %14s %s\n" "MB" "bytes" "read peak KB" "look-ups KB" "look-ups - file"
for mb in 1 10 30; do
    "$bench" --write "$mb" "$dir/$mb"
    read -r size readKb < <("$bench" --peak read "$dir/$mb")
    read -r size lookKb < <("$bench" --peak lookups "$dir/$mb")
    over=$(( lookKb - size / 1024 ))
    printf "%5d %10d %14d %14d %10d KB (target: at most 20480)\n" "$mb" "$size" "$readKb" \
        "$lookKb" "$over"
done
