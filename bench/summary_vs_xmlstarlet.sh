#!/usr/bin/env bash
# Times "orbreport summary --format csv FOLDER" against extracting the same fields with
# "xmlstarlet sel" (Debian's package) over the same files, whole process, side by side in one
# hyperfine run, both on the cores CORES (default "0,1", through taskset), for folders of several
# sizes made by bench/make_report_folder.py. Prints the medians, the ratio at 10 000 reports, the
# time per report at each size and the peak memory of the CSV and the JSON summary, and checks
# that both tools extracted the same values.
#   bash bench/summary_vs_xmlstarlet.sh [RUNS]
# SIZES (default "1000 10000 100000") sets the folder sizes; ORBREPORT names an orbreport program
# to measure instead of building the default preset; BUSY=1 keeps every core of CORES busy (one
# "yes" on each) while measuring.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-10}"
sizes="${SIZES:-1000 10000 100000}"
cores="${CORES:-0,1}"
busy="${BUSY:-0}"

for tool in xmlstarlet hyperfine; do
    command -v "$tool" >/dev/null || {
        echo "Installing $tool"
        sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "$tool" >/dev/null
    }
done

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

# The same fields as a summary row: file, RID, type, flags, subject, build, version, operating
# system, database server, processor, memory, locale, locale identifier, domains; tab-separated.
cat >"$work/xmlstarlet_fields.sh" <<'SH'
item() { echo "substring-after(EnvirInfo[DomainName='$1']/Items/SLI[starts-with(.,'$2=')],'=')"; }
t=$'\t'
find "$1" -name '*.xml' -print0 | sort -z | xargs -0 xmlstarlet sel -T -t -m /FeedbackReport \
    -f -o "$t" -v RID -o "$t" -v FeedbackType -o "$t" -m BugFlagList/SLI -v . -o ' ' -b -o "$t" \
    -v Subject -o "$t" -v "$(item AppVer BuildVer)" -o "$t" -v "$(item AppVer RegClientVersion)" \
    -o "$t" -v "$(item SysVer OSVersion)" -o "$t" -v "$(item DBMS DBMSVersion)" -o "$t" \
    -v "$(item CPU CPUName)" -o "$t" -v "$(item CPU RAMTotal)" -o "$t" \
    -v "$(item Locale DefaultLocale)" -o "$t" -v "$(item Locale DefaultLocaleID)" -o "$t" \
    -m EnvirInfo -v DomainName -o ' ' -b -n
SH

for n in $sizes; do
    python3 bench/make_report_folder.py "$ORBREPORT" "$n" "$work/r$n"
    # Both tools must extract the same values (xmlstarlet leaves a blank after each list item).
    "$ORBREPORT" summary --format csv "$work/r$n" >"$work/orb$n.csv"
    bash "$work/xmlstarlet_fields.sh" "$work/r$n" >"$work/xs$n.csv"
    python3 - "$work/orb$n.csv" "$work/xs$n.csv" <<'PY'
import csv, sys
orb = [row[:14] for row in csv.reader(open(sys.argv[1], newline="", encoding="utf-8"))][1:]
xs = [[v.strip() for v in line.rstrip("\n").split("\t")]
      for line in open(sys.argv[2], encoding="utf-8")]
same = sum(a == b for a, b in zip(orb, xs))
if len(orb) != len(xs) or same != len(orb):
    sys.exit(f"the tools disagree: {same} of {len(orb)} rows equal ({len(xs)} from xmlstarlet)")
PY
done

if [ "$busy" = 1 ]; then
    IFS=, read -ra busyCores <<<"$cores"
    for core in "${busyCores[@]}"; do
        taskset -c "$core" yes >/dev/null &
        loads+=("$!")
    done
fi

for n in $sizes; do
    hyperfine --warmup 1 --runs "$runs" --export-json "$work/t$n.json" \
        -n orbreport "$pinned $ORBREPORT summary --format csv $work/r$n" \
        -n xmlstarlet "$pinned bash $work/xmlstarlet_fields.sh $work/r$n" >/dev/null
    for format in csv json; do
        /usr/bin/time -f %M -o "$work/m$n.$format" $pinned "$ORBREPORT" summary --format "$format" \
            "$work/r$n" >/dev/null
    done
done

python3 - "$work" "$busy" "$cores" $sizes <<'PY'
import json, sys
work, busy, cores = sys.argv[1], sys.argv[2] == "1", sys.argv[3]
sizes = [int(n) for n in sys.argv[4:]]
median = {}
for n in sizes:
    for r in json.load(open(f"{work}/t{n}.json"))["results"]:
        median[r["command"], n] = r["median"]
memory = {(n, f): int(open(f"{work}/m{n}.{f}").read().split()[-1]) / 1024
          for n in sizes for f in ("csv", "json")}
print(f"{'busy (one yes on each core)' if busy else 'quiet'}, on cores {cores}")
print(f"{'reports':>8} {'orbreport ms':>13} {'xmlstarlet ms':>14} {'ratio':>7} "
      f"{'orbreport us/report':>20} {'xmlstarlet us/report':>21} {'CSV MB':>7} {'JSON MB':>8}")
for n in sizes:
    o, x = median["orbreport", n], median["xmlstarlet", n]
    print(f"{n:>8} {o * 1e3:>13.1f} {x * 1e3:>14.1f} {x / o:>7.1f} {o / n * 1e6:>20.1f} "
          f"{x / n * 1e6:>21.1f} {memory[n, 'csv']:>7.1f} {memory[n, 'json']:>8.1f}")
if 10000 in sizes:
    ratio = median["xmlstarlet", 10000] / median["orbreport", 10000]
    target = 5 if busy else 8
    print(f"\nxmlstarlet / orbreport at 10 000 reports: {ratio:.1f} "
          f"(target {'busy' if busy else 'quiet'}: at least {target}): "
          f"{'met' if ratio >= target else 'NOT met'}")
    for n in sizes:
        if n > 10000:
            growth = (median["orbreport", n] / n) / (median["orbreport", 10000] / 10000)
            print(f"time per report at {n} against 10 000: {growth:.2f} (flat: at most 1.2): "
                  f"{'met' if growth <= 1.2 else 'NOT met'}")
            for f in ("csv", "json"):
                more = memory[n, f] - memory[10000, f]
                print(f"peak memory of {f.upper()} at {n} against 10 000: {more:+.1f} MB "
                      f"(flat: at most 5 MB more): {'met' if more <= 5 else 'NOT met'}")
PY
