#!/usr/bin/env bash
# Times "orbreport collect" (all six domains, whole process) against "neofetch --stdout", which
# gathers a similar set of facts, in one run with hyperfine. Builds the default preset first.
#   bash bench/collect_vs_neofetch.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-30}"

for tool in neofetch hyperfine; do
    command -v "$tool" >/dev/null || {
        echo "Installing $tool"
        sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
        $sudo apt-get install -y -qq "$tool" >/dev/null
    }
done

cmake --preset default >/dev/null
cmake --build --preset default --target orbreport >/dev/null
orbreport="$PWD/build/default/src/orbreport/orbreport"

json="$(mktemp)"
trap 'rm -f "$json"' EXIT
hyperfine --warmup 3 --runs "$runs" --export-json "$json" -N \
    "$orbreport collect --rid 00000" "neofetch --stdout" >/dev/null

python3 - "$json" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
median = {r["command"].split()[0].rsplit("/", 1)[-1]: r["median"] for r in results}
orb, neo = median["orbreport"], median["neofetch"]
print(f"orbreport collect  median {orb * 1000:8.2f} ms")
print(f"neofetch --stdout  median {neo * 1000:8.2f} ms")
print(f"ratio orbreport/neofetch: {orb / neo:.3f} (target: at most 0.100)")
PY
