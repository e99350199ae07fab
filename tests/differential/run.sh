#!/usr/bin/env bash
# Differential checks: the Linux back end's registry, version and process readers against the
# system's own calls under Wine, on the same prefix, the same files and the same processes; the
# Linux and Windows orbreport over one folder of reports with names in several languages and a
# branch longer than Windows' old limit of 260 characters; the window layer's Qt and Win32 back
# ends laying out the same windows.
#
#   run.sh prepare                      writes the registry values into $WINEPREFIX (run it before
#                                       the wine server that the checks use is started)
#   run.sh compare LINUX_BUILD WINDOWS_BUILD
#                                       prints every difference; fails when there is one
set -euo pipefail
: "${WINEPREFIX:?set WINEPREFIX to the Wine prefix of the checks}"

reg_key='Software\OrbanelDiff'
values=(Text Empty Expand Number Zero Bytes NoBytes RootDir NumberText Multi Quad Accented
        '(default)' Missing)

# Now and then Wine ends a program before its main function runs: a value not written is written
# once or twice more.
reg_add() {
    wine reg add "$@" || wine reg add "$@" || wine reg add "$@"
}

prepare() {
    local k="HKCU\\$reg_key"
    reg_add "$k" /v Text /t REG_SZ /d '3.1' /f
    reg_add "$k" /v Empty /t REG_SZ /d '' /f
    reg_add "$k" /v Expand /t REG_EXPAND_SZ /d '%SystemRoot%\x' /f
    reg_add "$k" /v Number /t REG_DWORD /d 4294967294 /f
    reg_add "$k" /v Zero /t REG_DWORD /d 0 /f
    reg_add "$k" /v Bytes /t REG_BINARY /d 0100ff7f /f
    reg_add "$k" /v NoBytes /t REG_BINARY /f
    reg_add "$k" /v RootDir /t REG_DWORD /d 7 /f
    reg_add "$k" /v NumberText /t REG_SZ /d 42 /f
    reg_add "$k" /v Multi /t REG_MULTI_SZ /d 'a\0b' /f
    reg_add "$k" /v Quad /t REG_QWORD /d 5 /f
    reg_add "$k" /v Accented /t REG_SZ /d "$(printf 'caf\303\251')" /f
    reg_add "$k" /ve /t REG_SZ /d 'default text' /f
    reg_add "HKLM\\Software\\OrbanelDiff32" /v Where /t REG_SZ /d '32-bit view' /reg:32 /f
    reg_add "HKLM\\Software\\OrbanelDiff64" /v Where /t REG_SZ /d '64-bit view' /reg:64 /f
    reg_add "HKLM\\Software\\OrbanelDiffBoth" /v Where /t REG_SZ /d 'both: 32' /reg:32 /f
    reg_add "HKLM\\Software\\OrbanelDiffBoth" /v Where /t REG_SZ /d 'both: 64' /reg:64 /f
}

failures=0

# Runs a Windows program under Wine. Now and then Wine ends a program before its main function
# runs; one that printed nothing at all is run once more.
win() {
    local output
    output=$(wine "$@" 2>/dev/null) || true
    [ -n "$output" ] || output=$(wine "$@" 2>/dev/null) || true
    printf '%s' "$output"
}

# Compares two outputs of one check; Windows programs end lines with CR LF.
same() {
    local name=$1 linux=$2 windows=$3
    windows=$(printf '%s' "$windows" | tr -d '\r')
    if [ "$linux" == "$windows" ]; then
        echo "same: $name"
    else
        echo "DIFFERENT: $name"
        diff <(printf '%s\n' "$linux") <(printf '%s\n' "$windows") | sed 's/^/    /' || true
        failures=$((failures + 1))
    fi
}

compare_registry() {
    local linux=$1/tests/differential/orb_regprobe windows=$2/tests/differential/orb_regprobe.exe
    local probe
    for probe in "HKCU|$reg_key|${values[*]}" \
                 "HKCU|\\$reg_key\\|Text" \
                 "HKCU|Software\\OrbanelNoSuchKey|Text" \
                 "HKLM|Software\\OrbanelDiff32|Where" \
                 "HKLM|Software\\OrbanelDiff64|Where" \
                 "HKLM|Software\\OrbanelDiffBoth|Where" \
                 "HKLM|Software\\Microsoft\\Windows NT\\CurrentVersion|CurrentVersion CurrentBuildNumber ProductName SystemRoot" \
                 "HKCU|Control Panel\\International|sDecimal sThousand LocaleName iCountry" \
                 "HKCU|Keyboard Layout\\Preload|1"; do
        IFS='|' read -r root key names <<<"$probe"
        local -a args
        read -r -a args <<<"$names"
        same "registry $root\\$key" "$("$linux" "$root" "$key" "${args[@]}")" \
             "$(win "$windows" "$root" "$key" "${args[@]}")"
    done
}

compare_versions() {
    local linux=$1/src/orbreport/orbreport windows=$2/src/orbreport/orbreport.exe
    local linux_probe=$1/tests/differential/orb_verprobe
    local windows_probe=$2/tests/differential/orb_verprobe.exe
    local system32="$WINEPREFIX/drive_c/windows/system32"
    # Fixture libraries made by the resource compiler, the programs of the build, and the
    # system's own libraries, each named relative to the current folder on both sides.
    local folder files
    for folder in "$2/tests/differential/versionfiles" "$2/src/orbreport" "$system32"; do
        files=$(cd "$folder" && ls | grep -i -E '\.(dll|exe)$' | sort | sed 's|^|./|')
        # shellcheck disable=SC2086
        same "orbreport version of $(wc -w <<<"$files") files in $(basename "$folder")" \
             "$(cd "$folder" && "$linux" version $files 2>&1)" \
             "$(cd "$folder" && win "$windows" version $files)"
        # shellcheck disable=SC2086
        same "version API answers for $(wc -w <<<"$files") files in $(basename "$folder")" \
             "$(cd "$folder" && "$linux_probe" $files 2>&1)" \
             "$(cd "$folder" && win "$windows_probe" $files)"
    done
    # Bare names are looked up along the system's library path on both sides.
    same "version blocks of bare library names" \
         "$("$linux" version version.dll kernel32.dll 2>&1)" \
         "$(win "$windows" version version.dll kernel32.dll)"
}

# Every line of the Windows output is also one of the Linux output's, and there is one at least.
contained() {
    local name=$1 linux=$2 windows=$3
    windows=$(printf '%s' "$windows" | tr -d '\r')
    local missing
    missing=$(comm -13 <(printf '%s\n' "$linux" | sort -u) <(printf '%s\n' "$windows" | sort -u))
    if [ -n "$windows" ] && [ -z "$missing" ]; then
        echo "same: $name"
    else
        echo "DIFFERENT: $name"
        printf '    only under Wine: %s\n' ${missing:-"(no line at all)"}
        failures=$((failures + 1))
    fi
}

compare_processes() {
    # The prefix's own service programs run on both sides' snapshot: the host's /proc and the
    # system's Toolhelp snapshot under Wine. Names, not counts, and the host's may hold more:
    # it also sees the programs of any other prefix running on this machine at the time.
    contained "Windows programs in the process snapshot" \
              "$("$1/tests/differential/orb_procprobe" | sort -u)" \
              "$(win "$2/tests/differential/orb_procprobe.exe" | tr -d '\r' | sort -u)"
}

# The same rows, apart from the path separator: JSON with "\" in each file name as "/".
json_files_slashed() {
    python3 -c 'import json, sys
rows = json.load(sys.stdin)
for row in rows:
    row["file"] = row["file"].replace("\\", "/")
print(json.dumps(rows, ensure_ascii=False, indent=2))'
}

compare_report_folder() {
    local linux=$1/src/orbreport/orbreport windows=$2/src/orbreport/orbreport.exe
    local work
    work=$(mktemp -d)
    local here=$PWD
    cd "$work"
    printf 'Wałbrzych\nbłąd zapisu\n' >body.txt
    LC_ALL=C.UTF-8 "$linux" collect --domains none --rid 3FA9C --subject 'Print preview' \
        --body-file body.txt >report.xml 2>/dev/null
    mkdir -p r/wyniki_łódź
    local name branch=r
    for name in raport_zażółć.xml Bericht_Grüße.xml отчёт.xml 報告書.xml wyniki_łódź/Wałbrzych.xml; do
        cp report.xml "r/$name"
    done
    printf 'not a report' >r/zły.xml
    for name in 0 1 2 3 4 5; do branch=$branch/gałąź_${name}_$(printf 'x%.0s' {1..42}); done
    mkdir -p "$branch"
    cp report.xml "$branch/głęboki.xml"
    local code_linux code_windows
    same "summary csv over names in four languages and a branch of ${#branch} characters" \
         "$("$linux" summary --format csv r | tr -d '\r')" \
         "$(win "$windows" summary --format csv r | tr '\\' '/')"
    same "summary json over the same folder" \
         "$("$linux" summary --format json r | json_files_slashed)" \
         "$(win "$windows" summary --format json r | json_files_slashed)"
    "$linux" summary --format csv r >/dev/null 2>&1 && code_linux=0 || code_linux=$?
    wine "$windows" summary --format csv r >/dev/null 2>&1 && code_windows=0 || code_windows=$?
    same "summary exit code with a refused file" "$code_linux" "$code_windows"
    # An absolute path: every row, the long branch's too.
    same "rows of summary over the folder's absolute path" \
         "$("$linux" summary --format csv "$work/r" | grep -c .)" \
         "$(win "$windows" summary --format csv "$(winepath -w "$work/r" 2>/dev/null)" | grep -c .)"
    local file
    for file in r/отчёт.xml "$branch/głęboki.xml"; do
        same "check of ${file:0:40}..." "$("$linux" check "$file" 2>&1)" \
             "$(win "$windows" check "$file")"
        # Standard output carries the document's own CR LF, byte for byte.
        wine "$windows" format "$file" >format.out 2>/dev/null || true
        same "format to standard output of ${file:0:40}..., byte for byte" \
             "$(cmp -s "$file" format.out && echo equal)" "equal"
    done
    win "$windows" html r/отчёт.xml -o r/strona_łódź.html >/dev/null
    same "html -o to a name beyond ASCII, no temporary file left" \
         "strona_łódź.html" "$(cd r && ls | grep -E '\.(html|tmp)$')"
    # The subject in Polish under a Polish locale (compiled here when the machine lacks it).
    local locales=$work/locales
    mkdir -p "$locales"
    if localedef -i pl_PL -f UTF-8 "$locales/pl_PL.UTF-8" >/dev/null 2>&1; then
        same "collect --subject and --body-file in Polish under pl_PL.UTF-8" \
             "$(LOCPATH=$locales LANG=pl_PL.UTF-8 "$linux" collect --domains none --rid ABCDE \
                    --subject 'Zażółć gęślą jaźń' --body-file body.txt 2>&1 | tr -d '\r')" \
             "$(LOCPATH=$locales LANG=pl_PL.UTF-8 win "$windows" collect --domains none \
                    --rid ABCDE --subject 'Zażółć gęślą jaźń' --body-file body.txt |
                sed 's/orbreport\.exe, /orbreport, /')"
    else
        echo "skipped: no Polish locale could be compiled for the collect check"
    fi
    # A read-only output (mode 444 is the R attribute under Wine) is refused, --force replaces it.
    printf 'kept' >readonly.xml
    chmod 444 readonly.xml
    wine "$windows" collect --domains none --output readonly.xml >/dev/null 2>&1 &&
        code_windows=0 || code_windows=$?
    same "collect --output onto a read-only file refused" "2 kept" \
         "$code_windows $(cat readonly.xml)"
    wine "$windows" collect --domains none --force --output readonly.xml >/dev/null 2>&1 &&
        code_windows=0 || code_windows=$?
    same "collect --force --output onto a read-only file, which stays read-only" "0 444 report" \
         "$code_windows $(stat -c %a readonly.xml) $(grep -q FeedbackReport readonly.xml && echo report)"
    cd "$here"
    rm -rf "$work"
}

# Both programs' windows laid out by the Qt back end (off screen) and by the Win32 back end (under
# Wine on a virtual desktop): every control's place the same within a pixel or two, and within
# the difference of the toolkits' text extents where a control's size follows its text.
layout_fixed_tolerance=2 layout_text_tolerance=24
compare_layout() {
    local here linux_dump windows_dump
    here=$(dirname "$0")/layout
    linux_dump=$(mktemp) windows_dump=$(mktemp)
    QT_QPA_PLATFORM=offscreen "$1/tests/differential/orb_layoutdump" >"$linux_dump" 2>/dev/null
    for _ in 1 2; do
        bash "$here/../../ui/win32/on_wine_desktop.sh" "$2/tests/differential/orb_layoutdump.exe" \
            >"$windows_dump" 2>/dev/null || true
        [ -s "$windows_dump" ] && break
    done
    if bash "$here/compare_layout.sh" "$linux_dump" "$windows_dump" "$layout_fixed_tolerance" \
            "$layout_text_tolerance" \
            >"$linux_dump.result"; then
        echo "same: control places of both programs' windows, designed and resized"
    else
        echo "DIFFERENT: control places of both programs' windows"
        failures=$((failures + 1))
    fi
    sed 's/^/    /' "$linux_dump.result"
    rm -f "$linux_dump" "$windows_dump" "$linux_dump.result"
}

check_collect() {
    local windows=$1/src/orbreport/orbreport.exe
    local report
    report=$(win "$windows" collect --rid DIFF0001 | tr -d '\r')
    local record
    record=$(wine reg query 'HKLM\Software\Microsoft\Windows NT\CurrentVersion' /v CurrentBuildNumber 2>/dev/null |
             tr -d '\r' | awk '/CurrentBuildNumber/ {print $3}')
    if grep -q 'Error=' <<<"$report" || ! grep -q 'Windows' <<<"$report" ||
       ! grep -q "$record" <<<"$report"; then
        echo "DIFFERENT: orbreport.exe collect (build $record expected in the system text)"
        printf '%s\n' "$report" | sed 's/^/    /'
        failures=$((failures + 1))
    else
        echo "same: orbreport.exe collect names Windows build $record and has no error line"
    fi
}

case "${1:-}" in
    prepare)
        prepare >/dev/null 2>&1
        ;;
    compare)
        linux_build=$(realpath "$2")
        windows_build=$(realpath "$3")
        compare_registry "$linux_build" "$windows_build"
        compare_versions "$linux_build" "$windows_build"
        compare_processes "$linux_build" "$windows_build"
        compare_report_folder "$linux_build" "$windows_build"
        check_collect "$windows_build"
        compare_layout "$linux_build" "$windows_build"
        if ((failures)); then
            echo "$failures differential check(s) differ"
            exit 1
        fi
        ;;
    *)
        echo "usage: $0 prepare | compare LINUX_BUILD WINDOWS_BUILD" >&2
        exit 2
        ;;
esac
