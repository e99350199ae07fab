#!/usr/bin/env bash
# Checks the packages scripts/package.sh makes: lintian on the Debian package (errors fail,
# warnings go into build/packages/lintian.log), the package's listing and fields, then as root
# installs it, checks what the desktop, man and bash find, starts the wizard from its menu entry
# on a virtual X display, removes it again and checks that nothing of it is left. Then the
# Windows zip's listing and, under Wine, orbreport.exe started from a folder holding only the
# unpacked zip. The package is removed again on every path, also when a check fails.
# Called by dev.sh after the Windows tests (whose Wine prefix it reuses when there is one).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

bash scripts/package.sh
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/default/CMakeCache.txt)
packages="$root/build/packages"
deb="$packages/orbanel-tools_${version}_$(dpkg --print-architecture).deb"
media="$packages/orbanel-setup-media-${version}-linux.tar.gz"
zip="$packages/orbanel-tools-${version}-win64.zip"
name=orbanel-tools

work=$(mktemp -d)
sudo=""
installed_here=""
failures=0
cleanup() {
    local status=$?
    set +e
    if [ -n "$installed_here" ]; then
        echo "Removing $name again"
        $sudo dpkg --purge "$name" >/dev/null
    fi
    [ -n "${WINEPREFIX:-}" ] && wineserver --kill >/dev/null 2>&1
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
pass() { echo "ok: $*"; }
# expect_equal WHAT EXPECTED ACTUAL
expect_equal() {
    if [ "$2" = "$3" ]; then pass "$1"; else fail "$1: expected \"$2\", got \"$3\""; fi
}

echo "== The Debian package"
# lintian's exit status tells errors (or its own failure); warnings and notes only go to the log.
if lintian --pedantic --display-info "$deb" >"$packages/lintian.log" 2>&1; then
    pass "lintian: no error"
else
    fail "lintian reports errors"
fi
cat "$packages/lintian.log"

dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|' >"$work/listing"
for path in /usr/bin/bugnote /usr/bin/orbreport /usr/share/applications/bugnote.desktop \
    /usr/share/icons/hicolor/scalable/apps/bugnote.svg \
    /usr/share/icons/hicolor/48x48/apps/bugnote.png \
    /usr/share/icons/hicolor/256x256/apps/bugnote.png \
    /usr/share/man/man1/orbreport.1.gz /usr/share/man/man1/bugnote.1.gz \
    /usr/share/bash-completion/completions/orbreport \
    /usr/share/doc/$name/copyright /usr/share/doc/$name/changelog.gz \
    /usr/share/doc/$name/README.md.gz; do
    grep -qxF "$path" "$work/listing" || fail "the package lacks $path"
done
grep -q setupchooser "$work/listing" && fail "the package holds setupchooser (setup media only)"
expect_equal "package version" "$version" "$(dpkg-deb -f "$deb" Version)"
expect_equal "recommends" "xdg-utils" "$(dpkg-deb -f "$deb" Recommends)"
depends=$(dpkg-deb -f "$deb" Depends)
case "$depends" in
    *libqt6widgets6*libstdc++6*) pass "run-time dependencies from the programs: $depends" ;;
    *) fail "dependencies not computed from the programs: $depends" ;;
esac
mkdir "$work/deb"
dpkg-deb -x "$deb" "$work/deb"
for size in 48 256; do
    png="$work/deb/usr/share/icons/hicolor/${size}x${size}/apps/bugnote.png"
    file "$png" | grep -q "PNG image data, $size x $size" ||
        fail "the ${size}x$size icon is not that size"
done

echo "== The setup media for Linux"
tar -tzf "$media" | sort >"$work/media"
top=orbanel-setup-media-${version}-linux
printf '%s\n' "$top/Client/" "$top/LICENSE" "$top/ReadMe.txt" "$top/Server/" "$top/setupchooser" \
    | sort | diff - "$work/media" && pass "setup media listing" ||
    fail "setup media listing differs"

echo "== Installing the package"
if [ "$(id -u)" -ne 0 ]; then
    if sudo -n true 2>/dev/null; then sudo="sudo -n"; else sudo="none"; fi
fi
if [ "$sudo" = none ]; then
    echo "skipped: installing the package needs root (or sudo without a password)"
elif dpkg-query -W -f='${db:Status-Status}' "$name" 2>/dev/null | grep -qv '^not-installed$'; then
    fail "$name is installed already; remove it (apt-get remove $name)" \
        "so that the test can install its own"
else
    installed_here=yes
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "$deb" \
        >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get install"; exit 1; }
    pass "apt-get install ./$(basename "$deb")"

    expect_equal "bugnote on the PATH" /usr/bin/bugnote "$(command -v bugnote)"
    expect_equal "orbreport on the PATH" /usr/bin/orbreport "$(command -v orbreport)"
    expect_equal "man -w orbreport" /usr/share/man/man1/orbreport.1.gz "$(man -w orbreport)"
    expect_equal "man -w bugnote" /usr/share/man/man1/bugnote.1.gz "$(man -w bugnote)"
    grep -rqs '^path-exclude.*/usr/share/man' /etc/dpkg/dpkg.cfg.d &&
        echo "note: dpkg here leaves out manual pages (path-exclude in /etc/dpkg/dpkg.cfg.d)"
    expect_equal "orbreport --version" "orbreport $(dpkg-query -W -f='${Version}' "$name")" \
        "$(orbreport --version)"
    orbreport version /usr/bin/orbreport | grep -q "^ *FileVersion: $version$" &&
        pass "the installed program keeps its version block" ||
        fail "orbreport version /usr/bin/orbreport: $(orbreport version /usr/bin/orbreport)"
    orbreport summary --help | grep -q '^Usage: orbreport summary' &&
        pass "orbreport summary --help" || fail "orbreport summary --help"

    entry=/usr/share/applications/bugnote.desktop
    desktop-file-validate "$entry" && pass "desktop-file-validate $entry" ||
        fail "desktop-file-validate"
    expect_equal "menu name" "Name=Orbanel Feedback" "$(grep '^Name=' "$entry")"
    icon=$(sed -n 's/^Icon=//p' "$entry")
    [ -f "/usr/share/icons/hicolor/48x48/apps/$icon.png" ] && pass "icon $icon in the icon theme" ||
        fail "icon $icon not in the icon theme"
    # The Exec line without field codes, started as the desktop starts it.
    exec_line=$(sed -n 's/^Exec=//p' "$entry" | sed 's/ *%[fFuUick]//g')
    program=$(command -v "${exec_line%% *}")
    bash tests/window_starts.sh "$program" "Orbanel - send bug report / suggestion" &&
        pass "the menu entry starts the wizard" || fail "the menu entry does not start the wizard"

    completion=$(bash --norc --noprofile -c '
        source /usr/share/bash-completion/bash_completion
        __load_completion orbreport || exit 1
        function=$(complete -p orbreport | sed -n "s/.*-F \([^ ]*\).*/\1/p")
        COMP_WORDS=(orbreport su); COMP_CWORD=1; COMP_LINE="orbreport su"; COMP_POINT=${#COMP_LINE}
        "$function" orbreport su orbreport
        echo "${COMPREPLY[*]}"')
    expect_equal "bash completes \"orbreport su\"" summary "$completion"

    DEBIAN_FRONTEND=noninteractive $sudo apt-get remove -y -qq "$name" >"$work/apt.log" 2>&1 ||
        { cat "$work/apt.log"; fail "apt-get remove"; exit 1; }
    installed_here=""
    pass "apt-get remove $name"
    left=()
    while read -r path; do
        case "$path" in
            */) continue ;;
        esac
        [ -e "$path" ] && left+=("$path")
    done <"$work/listing"
    [ -e "/usr/share/doc/$name" ] && left+=("/usr/share/doc/$name")
    status=$(dpkg-query -W -f='${db:Status-Status}' "$name" 2>/dev/null || echo not-installed)
    [ "$status" = not-installed ] || left+=("dpkg status $status")
    if ((${#left[@]})); then
        fail "left behind after removal: ${left[*]}"
    else
        pass "nothing left after removal"
    fi
fi

echo "== The Windows zip"
unzip -Z1 "$zip" | sort >"$work/zip"
top=orbanel-tools-${version}-win64
{
    echo "$top/LICENSE.txt"
    echo "$top/orbreport.exe"
    # The window programs come with the Windows build's targets for them.
    [ -f build/windows/src/bugnote/bugnote.exe ] && echo "$top/bugnote.exe"
    if [ -f build/windows/src/setupchooser/setupchooser.exe ]; then
        printf '%s\n' "$top/Setup/" "$top/Setup/Client/" "$top/Setup/LICENSE" \
            "$top/Setup/ReadMe.txt" "$top/Setup/Server/" "$top/Setup/setupchooser.exe"
    fi
} | sort | diff - "$work/zip" && pass "zip listing" || fail "zip listing differs"
mkdir "$work/win"
unzip -q "$zip" -d "$work/win"
for exe in "$work/win/$top"/*.exe "$work/win/$top"/Setup/*.exe; do
    [ -f "$exe" ] || continue
    imports=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p')
    if echo "$imports" | grep -qiE '^(lib|qt)'; then
        fail "$(basename "$exe") needs DLLs a clean Windows lacks: $(echo $imports)"
    else
        pass "$(basename "$exe") imports only system DLLs"
    fi
done
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ -d build/windows-prefix ]; then
    export WINEPREFIX="$root/build/windows-prefix"
else
    export WINEPREFIX="$work/prefix"
    (unset DISPLAY WAYLAND_DISPLAY; wineboot --init >/dev/null 2>&1)
fi
winversion=$(cd "$work/win/$top" &&
    DISPLAY="" wine ./orbreport.exe --version </dev/null 2>/dev/null | tr -d '\r')
expect_equal "orbreport.exe --version under Wine, from the unpacked zip" "orbreport $version" \
    "$winversion"

if ((failures)); then
    echo "$failures package check(s) failed" >&2
    exit 1
fi
echo "All package checks passed"
