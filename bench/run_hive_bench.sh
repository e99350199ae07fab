#!/usr/bin/env bash
# Builds the bench preset and runs hive_bench: the collectors' registry look-ups on hive files of
# 1, 10 and 30 MB against reading each file into memory once, in one process (the warm loop),
# then as one-shot processes: the median time of a fresh process making the look-ups against
# cat of the file, and the peak memory of one look-up run per size. Each time of the warm loop is
# the fastest of REPETITIONS runs (default 5); the one-shot medians take ONESHOTS runs (default 21).
# Last, the whole program: orbreport collect with the 30 MB hive as the prefix's system.reg against
# cat of that file plus collect with a prefix whose hive holds the collectors' keys only.
# ORB_BENCH_HIVE=<prefix>/system.reg builds the files from a real hive instead of the built-in
# template. Extra arguments go to the benchmark program.
set -euo pipefail
cd "$(dirname "$0")/.."

repetitions="${REPETITIONS:-5}"
cmake --preset bench >/dev/null
cmake --build --preset bench --target hive_bench orbreport >/dev/null
bench=./build/bench/bench/hive_bench
orbreport=./build/bench/src/orbreport/orbreport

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

# Median wall time in microseconds of N runs of a command, output discarded.
median_us() {
    local n="$1"; shift
    local times=()
    for ((i = 0; i < n; i++)); do
        local start end
        start=$(date +%s%N)
        "$@" >/dev/null
        end=$(date +%s%N)
        times+=($(( (end - start) / 1000 )))
    done
    printf "%s\n" "${times[@]}" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

oneshots="${ONESHOTS:-21}"
echo
echo "One-shot processes (median of $oneshots, process start included):"
printf "%5s %12s %16s %7s\n" "MB" "cat ms" "look-ups ms" "ratio"
for mb in 1 10 30; do
    "$bench" --write "$mb" "$dir/$mb"
    catUs=$(median_us "$oneshots" cat "$dir/$mb/system.reg")
    lookUs=$(median_us "$oneshots" "$bench" --peak lookups "$dir/$mb")
    awk -v mb="$mb" -v c="$catUs" -v l="$lookUs" \
        'BEGIN { printf "%5d %12.2f %16.2f %7.2f\n", mb, c / 1000, l / 1000, l / c }'
done

echo
printf "%5s %10s %14s %14s %s\n" "MB" "bytes" "read peak KB" "look-ups KB" "over the 1 MB look-ups"
base=""
for mb in 1 10 30; do
    read -r size readKb < <("$bench" --peak read "$dir/$mb")
    read -r size lookKb < <("$bench" --peak lookups "$dir/$mb")
    base="${base:-$lookKb}"
    printf "%5d %10d %14d %14d %10d KB (target: at most 10240)\n" "$mb" "$size" "$readKb" \
        "$lookKb" $(( lookKb - base ))
done

"$bench" --write 0 "$dir/small"
smallUs=$(median_us "$oneshots" env WINEPREFIX="$dir/small" "$orbreport" collect)
largeUs=$(median_us "$oneshots" env WINEPREFIX="$dir/30" "$orbreport" collect)
catUs=$(median_us "$oneshots" cat "$dir/30/system.reg")
smallKb=$(env WINEPREFIX="$dir/small" /usr/bin/time -f %M "$orbreport" collect 2>&1 >/dev/null | tail -1)
largeKb=$(env WINEPREFIX="$dir/30" /usr/bin/time -f %M "$orbreport" collect 2>&1 >/dev/null | tail -1)
echo
echo "orbreport collect, whole process (median of $oneshots):"
awk -v s="$smallUs" -v l="$largeUs" -v c="$catUs" -v sk="$smallKb" -v lk="$largeKb" 'BEGIN {
    r = l / (c + s)
    printf "small prefix %.2f ms, 30 MB hive %.2f ms, cat of the hive %.2f ms: ratio %.2f\n",
           s / 1000, l / 1000, c / 1000, r
    printf "peak memory: small prefix %d KB, 30 MB hive %d KB (%d KB more)\n", sk, lk, lk - sk
    printf "collect on 30 MB within 1.5 x (cat + small collect): %s\n", r <= 1.5 ? "met" : "NOT met"
    printf "peak memory within 10240 KB of the small prefix: %s\n", lk - sk <= 10240 ? "met" : "NOT met"
}'
