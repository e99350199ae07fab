# shellcheck shell=bash
# Sourced by the scripts that run a window program: a home of its own inside the scratch folder
# WORK, and stand-ins for the desktop's opener and mail hand-off that log every call to
# WORK/opened.log.
desktop_stand_ins() {
    local work=$1 opener
    mkdir -p "$work/bin" "$work/home"
    for opener in xdg-open xdg-email; do
        printf '#!/bin/sh\nprintf "%%s\\n" "$*" >> "%s/opened.log"\n' "$work" >"$work/bin/$opener"
        chmod +x "$work/bin/$opener"
    done
    touch "$work/opened.log"
    export PATH="$work/bin:$PATH" HOME="$work/home" XDG_DATA_HOME="$work/home/data"
    export XDG_CONFIG_HOME="$work/home/config" QT_QPA_PLATFORM=xcb
}
