#!/usr/bin/env bash
# Times "orbreport index FOLDER --db FILE" into a new index and again with nothing changed, and
# "orbreport summary --db FILE --format csv" and "orbreport groups --db FILE" by two columns and by
# two items, against "orbreport summary --format csv FOLDER" over
# the same folder, whole process, in one hyperfine run per size, all on the cores CORES (default
# "0,1", through taskset), for folders made by bench/make_report_folder.py. Checks that the
# summary of the index is the summary of the files, then prints the medians against the targets.
#   bash bench/index_vs_summary.sh [RUNS]
# SIZES (default "100000") sets the folder sizes; ORBREPORT names an orbreport program to measure
# instead of building the default preset; BUSY=1 keeps every core of CORES busy (one "yes" on
# each) while measuring.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-5}"
sizes="${SIZES:-100000}"
cores="${CORES:-0,1}"
busy="${BUSY:-0}"

command -v hyperfine >/dev/null || {
    echo "Installing hyperfine"
    sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq hyperfine >/dev/null
}

if [ -z "${ORBREPORT:-}" ]; then
    cmake --preset default >/dev/null
    cmake --build --preset default --target orbreport >/dev/null
    ORBREPORT="$PWD/build/default/src/orbreport/orbreport"
fi

work="$(mktemp -d)"
loads=()
cleanup() {
    for pid in "${loads[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
pinned="taskset -c $cores"

for n in $sizes; do
    python3 bench/make_report_folder.py "$ORBREPORT" "$n" "$work/r$n"
    "$ORBREPORT" index "$work/r$n" --db "$work/i$n.sqlite" >/dev/null
    "$ORBREPORT" summary --format csv "$work/r$n" >"$work/files$n.csv"
    "$ORBREPORT" summary --db "$work/i$n.sqlite" --format csv >"$work/index$n.csv"
    cmp -s "$work/files$n.csv" "$work/index$n.csv" ||
        { echo "the summary of the index differs from the summary of the files ($n)"; exit 1; }
done

if [ "$busy" = 1 ]; then
    IFS=, read -ra busyCores <<<"$cores"
    for core in "${busyCores[@]}"; do
        taskset -c "$core" yes >/dev/null &
        loads+=("$!")
    done
fi

for n in $sizes; do
    r="$work/r$n"
    hyperfine --warmup 1 --runs "$runs" --export-json "$work/t$n.json" \
        -n summary "$pinned $ORBREPORT summary --format csv $r" \
        -n index-new --prepare "rm -f $work/new$n.sqlite $work/new$n.sqlite-wal $work/new$n.sqlite-shm" \
        "$pinned $ORBREPORT index $r --db $work/new$n.sqlite" \
        -n index-again "$pinned $ORBREPORT index $r --db $work/i$n.sqlite" \
        -n summary-db "$pinned $ORBREPORT summary --db $work/i$n.sqlite --format csv" \
        -n groups-db "$pinned $ORBREPORT groups --by build,dbms --db $work/i$n.sqlite" \
        -n groups-items-db \
        "$pinned $ORBREPORT groups --by AppVer.BuildVer,DBMS.DBMSVersion --db $work/i$n.sqlite" \
        >/dev/null
done

python3 - "$work" "$busy" "$cores" $sizes <<'PY'
import json, sys
work, busy, cores = sys.argv[1], sys.argv[2] == "1", sys.argv[3]
sizes = [int(n) for n in sys.argv[4:]]
print(f"{'busy (one yes on each core)' if busy else 'quiet'}, on cores {cores}")
print(f"{'reports':>8} {'summary ms':>11} {'index ms':>9} {'again ms':>9} {'summary --db ms':>16}"
      f" {'groups --db ms':>15} {'by items ms':>12}")
for n in sizes:
    m = {r["command"]: r["median"] * 1e3 for r in json.load(open(f"{work}/t{n}.json"))["results"]}
    s, new, again, db = m["summary"], m["index-new"], m["index-again"], m["summary-db"]
    groups, items = m["groups-db"], m["groups-items-db"]
    print(f"{n:>8} {s:>11.1f} {new:>9.1f} {again:>9.1f} {db:>16.1f} {groups:>15.1f} {items:>12.1f}")
    print(f"  index within 2 x summary ({2 * s:.1f} ms): {new / s:.2f} x, "
          f"{'met' if new <= 2 * s else 'NOT met'}")
    print(f"  again under a tenth of that ({0.2 * s:.1f} ms): {again / s:.2f} x summary, "
          f"{'met' if again <= 0.2 * s else 'NOT met'}")
    for name, ms in (("summary --db", db), ("groups --db", groups), ("groups --db by items", items)):
        print(f"  {name} under 100 ms: {'met' if ms < 100 else 'NOT met'}")
PY
