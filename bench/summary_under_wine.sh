#!/usr/bin/env bash
# Times "orbreport summary --format csv FOLDER" on Linux and "orbreport.exe summary --format csv
# FOLDER" under Wine over the same folder (made by bench/make_report_folder.py), whole process,
# side by side in one hyperfine run, both on the cores CORES (default "0,1", through taskset),
# with each program's "--version" in the same run as its start. Prints the medians and the time
# per report of each after its start is subtracted, and their ratio (target: at most 3).
#   bash bench/summary_under_wine.sh [COUNT] [RUNS]
# COUNT (default 5000) reports, RUNS (default 10) runs each. LINUX_BUILD and WINDOWS_BUILD name
# the build folders (default build/default and build/windows, built by the test command); the
# Wine prefix is a fresh one in a temporary folder served by one persistent wine server.
set -euo pipefail
cd "$(dirname "$0")/.."
count="${1:-5000}"
runs="${2:-10}"
cores="${CORES:-0,1}"
linux="${LINUX_BUILD:-build/default}/src/orbreport/orbreport"
windows="${WINDOWS_BUILD:-build/windows}/src/orbreport/orbreport.exe"
for program in "$linux" "$windows"; do
    [ -x "$program" ] || [ -f "$program" ] || { echo "missing $program: build it first" >&2; exit 2; }
done
linux=$(realpath "$linux")
windows=$(realpath "$windows")

work="$(mktemp -d)"
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
cleanup() {
    wineserver --kill >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT
wineboot --init >/dev/null 2>&1
wineserver --wait
wineserver --persistent
wine cmd /c exit >/dev/null 2>&1 </dev/null

python3 bench/make_report_folder.py "$linux" "$count" "$work/r"
cd "$work"
# The same rows on both sides, apart from the separator.
cmp <("$linux" summary --format csv r) <(wine "$windows" summary --format csv r | tr '\\' '/')

pinned="taskset -c $cores"
hyperfine --runs "$runs" --warmup 1 -N --export-json "$work/times.json" \
    -n linux-version "$pinned $linux --version" \
    -n linux-summary "$pinned $linux summary --format csv r" \
    -n wine-version "$pinned wine $windows --version" \
    -n wine-summary "$pinned wine $windows summary --format csv r" >/dev/null
python3 - "$work/times.json" "$count" <<'PY'
import json, sys
times = {r["command"]: r["median"] for r in json.load(open(sys.argv[1]))["results"]}
n = int(sys.argv[2])
per = {}
for side in ("linux", "wine"):
    start, total = times[side + "-version"], times[side + "-summary"]
    per[side] = (total - start) / n * 1e6
    print(f"{side:5}: summary {total * 1e3:8.1f} ms, start {start * 1e3:6.1f} ms, "
          f"{per[side]:6.1f} us per report")
print(f"ratio (Wine / Linux per report): {per['wine'] / per['linux']:.2f}")
PY
