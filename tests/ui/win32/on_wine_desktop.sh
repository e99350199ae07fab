#!/usr/bin/env bash
# Runs a Windows test program under Wine on a virtual desktop of its own (real windows need a
# display). Usage: on_wine_desktop.sh PROGRAM [ARGUMENTS]
set -euo pipefail
work=$(mktemp -d)
# shellcheck source=../../wine_desktop.sh
. "$(dirname "$0")/../../wine_desktop.sh"
cleanup() {
    local status=$?
    set +e
    wine_desktop_stop
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT
wine_desktop_start "$work"
wine "$@" </dev/null
