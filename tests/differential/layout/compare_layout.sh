#!/usr/bin/env bash
# Compares two layout dumps of orb_layoutdump (Linux first, then Windows) control by control:
# the same windows, states and controls; every edge of a fixed control within FIXED pixels, of a
# control sized by its text (whose extent differs between the toolkits' fonts) within TEXT.
# Prints the largest difference of each window, state and kind with the control it is on, and
# every control beyond its tolerance.
#   compare_layout.sh LINUX_DUMP WINDOWS_DUMP FIXED TEXT
set -euo pipefail
linux=$1 windows=$2 fixed=$3 text=$4
tr -d '\r' <"$windows" | awk -v fixed="$fixed" -v text="$text" '
    function abs(v) { return v < 0 ? -v : v }
    NR == FNR { place[$1 " " $2 " " $3] = $4 " " $5 " " $6 " " $7 " " $8; next }
    {
        key = $1 " " $2 " " $3
        if (!(key in place)) { print "only under Windows: " key; bad++; next }
        split(place[key], q, " ")
        if (q[1] != $4) { print "sized otherwise: " key; bad++ }
        # Edges: left, top, right, bottom.
        d = abs($5 - q[2]); t = abs($6 - q[3]); if (t > d) d = t
        t = abs($5 + $7 - q[2] - q[4]); if (t > d) d = t
        t = abs($6 + $8 - q[3] - q[5]); if (t > d) d = t
        group = $1 " " $2 " " $4
        if (!(group in largest) || d > largest[group]) { largest[group] = d; where[group] = $3 }
        tolerance = $4 == "text" ? text : fixed
        if (d > tolerance) {
            printf "beyond %d px: %s: Linux %s %s %s %s, Windows %d %d %d %d\n", tolerance, key,
                   q[2], q[3], q[4], q[5], $5, $6, $7, $8
            bad++
        }
        seen[key] = 1; count++
    }
    END {
        for (key in place) if (!(key in seen)) { print "only on Linux: " key; bad++ }
        for (group in largest)
            printf "%s: largest difference %d px (%s)\n", group, largest[group], where[group]
        printf "%d control places compared, %d beyond tolerance (%d px fixed, %d px sized by text)\n",
               count, bad, fixed, text
        exit bad > 0 || count == 0
    }' "$linux" -
