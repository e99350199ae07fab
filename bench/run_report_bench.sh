#!/usr/bin/env bash
# Builds the bench preset, runs the report document benchmark and prints a summary: throughput
# of the Tag library and of pugixml for saving and loading, their ratios and how the time grows
# with ten times the item lines. Each figure is the fastest of REPETITIONS runs (default 5), the
# one least disturbed by other work on the machine. Extra arguments go to the benchmark program.
set -euo pipefail
cd "$(dirname "$0")/.."

repetitions="${REPETITIONS:-9}"
cmake --preset bench >/dev/null
cmake --build --preset bench --target report_bench >/dev/null

csv="$(mktemp)"
trap 'rm -f "$csv"' EXIT
./build/bench/bench/report_bench --benchmark_repetitions="$repetitions" \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
    --benchmark_format=csv "$@" >"$csv" 2>/dev/null

awk -F, '
    NR == 1 {
        for (i = 1; i <= NF; i++) {
            gsub(/"/, "", $i)
            column[$i] = i
        }
        next
    }
    {
        gsub(/"/, "")
        if ($1 !~ /_min$/) next
        split($1, part, "[/_]")
        # part: "BM", case, items, "min"
        name = part[2]; n = part[3] + 0
        time[name, n] = $column["cpu_time"]
        if ("allocs_per_element" in column) allocs[name, n] = $column["allocs_per_element"]
        mbps[name, n] = $column["doc_bytes"] / $column["cpu_time"]   # bytes per us = MB/s
        if (!(n in seen)) { seen[n] = 1; sizes[++count] = n }
    }
    END {
        for (i = 1; i <= count; i++)
            for (j = i + 1; j <= count; j++)
                if (sizes[j] < sizes[i]) { t = sizes[i]; sizes[i] = sizes[j]; sizes[j] = t }
        printf "%8s %12s %12s %6s %12s %12s %6s\n", "items", "Tag save", "pugi save", "ratio",
               "Tag load", "pugi load", "ratio"
        printf "%8s %12s %12s %6s %12s %12s %6s\n", "", "MB/s", "MB/s", "", "MB/s", "MB/s", ""
        saveOk = loadOk = 1
        for (i = 1; i <= count; i++) {
            n = sizes[i]
            rs = mbps["TagSave", n] / mbps["PugiSave", n]
            rl = mbps["TagLoad", n] / mbps["PugiLoad", n]
            if (rs < 1.3) saveOk = 0
            if (rl < 1.0) loadOk = 0
            printf "%8d %12.1f %12.1f %6.2f %12.1f %12.1f %6.2f\n", n, mbps["TagSave", n],
                   mbps["PugiSave", n], rs, mbps["TagLoad", n], mbps["PugiLoad", n], rl
        }
        print ""
        print "Time for ten times the item lines (at most 11.0 wanted):"
        printf "%-16s %10s %10s %10s %10s\n", "step", "Tag save", "pugi save", "Tag load", "pugi load"
        growthOk = 1
        for (i = 2; i <= count; i++) {
            a = sizes[i - 1]; b = sizes[i]
            if (b != 10 * a) continue
            printf "%-16s", a " -> " b
            split("TagSave PugiSave TagLoad PugiLoad", cases, " ")
            for (k = 1; k <= 4; k++) {
                g = time[cases[k], b] / time[cases[k], a]
                if (cases[k] ~ /^Tag/ && g > 11.0) growthOk = 0
                printf " %10.2f", g
            }
            printf "\n"
        }
        print ""
        print "Allocations per element (a load\x27s include the report\x27s own strings):"
        printf "%8s %10s %10s %10s %10s\n", "items", "Tag save", "pugi save", "Tag load", "pugi load"
        for (i = 1; i <= count; i++)
            printf "%8d %10.3f %10.3f %10.3f %10.3f\n", sizes[i], allocs["TagSave", sizes[i]],
                   allocs["PugiSave", sizes[i]], allocs["TagLoad", sizes[i]], allocs["PugiLoad", sizes[i]]
        print ""
        printf "Tag save >= 1.3 x pugixml: %s\n", saveOk ? "met" : "NOT met"
        printf "Tag load >= 1.0 x pugixml: %s\n", loadOk ? "met" : "NOT met"
        printf "Tag growth <= 11x per 10x items: %s\n", growthOk ? "met" : "NOT met"
    }
' "$csv"
