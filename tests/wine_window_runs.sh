#!/usr/bin/env bash
# Runs a Windows window program under Wine on a virtual desktop of its own, drives it from outside
# with the keyboard only, as tests/keyboard_runs.sh does on Linux, and checks what it delivered.
# Stand-ins for the desktop's opener and mail hand-off (which Wine hands links to) log every call.
#   wine_window_runs.sh starts PROGRAM TITLE     the window TITLE shows
#   wine_window_runs.sh wizard BUGNOTE NAMES     the wizard driven to Save and Send
#   wine_window_runs.sh mapi BUGNOTE ADDRESS     the wizard sending with "Use MAPI" to ADDRESS
#   wine_window_runs.sh setup SETUPCHOOSER INSTALLER NAMES
#                                                the setup selector starts the chosen installer
# On the way, NAMES (orb_window_names) reads what the system's accessibility names each control
# of every page from the z-order of the child windows (each label directly before its control,
# each group's items after its group box), compared with what a screen reader should say.
# SHOTS=FOLDER keeps a screenshot of each step there.
set -euo pipefail
mode=$1 program=$2
work=$(mktemp -d)
app=""
# shellcheck source=wine_desktop.sh
. "$(dirname "$0")/wine_desktop.sh"
cleanup() {
    local status=$?
    set +e
    [ -n "$app" ] && { kill "$app"; wait "$app"; } 2>/dev/null
    wine_desktop_stop
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT
fail() { shot failed || true; echo "$*" >&2; exit 1; }
# A Linux path as Wine's drive Z: names it.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

wine_desktop_start "$work"
mkdir -p "$work/bin" "$work/home" "$work/data" "$work/config"
for opener in xdg-open xdg-email; do
    printf '#!/bin/sh\nprintf "%%s\\n" "$*" >> "%s/opened.log"\n' "$work" >"$work/bin/$opener"
    chmod +x "$work/bin/$opener"
done
touch "$work/opened.log"
export PATH="$work/bin:$PATH"
ORB_STANDIN_LOG=$(windows_path "$work/opened.log")
export ORB_STANDIN_LOG
# Wine hands links and mail to the first programs of its own lists: the stand-ins.
wine reg add 'HKCU\Software\Wine\WineBrowser' /v Browsers /d "$work/bin/xdg-open" /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\WineBrowser' /v Mailers /d "$work/bin/xdg-email" /f >/dev/null 2>&1
# Wine sets the profile's folders itself: the kept reports are in the prefix, emptied first.
profiles="$WINEPREFIX/drive_c/users"
rm -rf "$profiles"/*/AppData/Local/Orbanel/Reports

# The id of the X window titled Title, polled every 0.1 s, 20 s at most.
window_titled() {
    local title=$1 line
    for _ in $(seq 1 200); do
        line=$(xwininfo -root -tree 2>/dev/null | grep -F "\"$title\"" | head -n 1 || true)
        if [ -n "$line" ]; then
            echo "$line" | awk '{print $1}'
            return 0
        fi
        [ -z "$app" ] || kill -0 "$app" 2>/dev/null || fail "the program ended before its window showed"
        sleep 0.1
    done
    return 1
}

step=0
shot() {
    [ -n "${SHOTS:-}" ] || return 0
    step=$((step + 1))
    sleep 0.5
    import -window root "$SHOTS/$(printf '%s-%02d' "$mode" "$step")-$1.png"
}

# Starts the program and gives its window the keyboard focus.
start() {
    local title=$1 window
    shift
    wine "$@" >"$work/program.log" 2>&1 </dev/null &
    app=$!
    window=$(window_titled "$title") || fail "no window \"$title\" within 20 s"
    # On the virtual desktop Wine gives the X focus to the active window itself (5 s at most).
    for _ in $(seq 1 50); do
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$((window))" ] && break
        sleep 0.1
    done
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$((window))" ] || fail "the window did not get the focus"
    # The first frame is drawn and the first control focused before the keys arrive.
    sleep 1
}

# shellcheck source=keyboard_steps.sh
. "$(dirname "$0")/keyboard_steps.sh"

# Checks that the focusable controls of the window Title are named as the lines after What say
# (in any order), by the z-order and by the system's accessibility alike, polled until the
# window shows them (20 s at most).
check_names() {
    local title=$1 what=$2 expected named=""
    shift 2
    expected=$(printf '%s\n' "$@" | sort)
    for _ in $(seq 1 40); do
        named=$(wine "$names" --system "$title" </dev/null 2>&1 | tr -d '\r' | sort || true)
        [ "$named" = "$expected" ] && return 0
        sleep 0.5
    done
    fail "$what: the controls are named
$named
not
$expected"
}

case "$mode" in
    starts)
        start "$3" "$program"
        echo "window \"$3\" shown"
        ;;
    wizard)
        names=$3
        title="Orbanel - send bug report / suggestion"
        buttons=('Button "Save"' 'Button "Prior"' 'Button "Next"' 'Button "Cancel"')
        start "$title" "$program"
        shot page1
        check_names "$title" "page 1" "${buttons[@]}" 'Link "orbanel.example"' 'Link "/support"' \
                    'Edit ""'
        keys space                             # page 1: Space opens the first link
        wait_for_text "$work/opened.log" "orbanel.example" || fail "Space on the link opened nothing"
        keys Tab Return                        # Enter opens the second link
        for _ in $(seq 1 200); do
            [ "$(wc -l <"$work/opened.log")" -ge 2 ] && break
            sleep 0.1
        done
        [ "$(wc -l <"$work/opened.log")" -eq 2 ] || fail "Enter on the link opened nothing"
        keys Tab Return                        # on to Next
        shot page2
        domains="Environment domains which will be reported"
        page2="If you want to send a bug report the description of your environment can be helpful."
        check_names "$title" "page 2" "${buttons[@]}" \
                    "CheckBox \"Orbanel version and configuration\" in \"$domains\"" \
                    "CheckBox \"Database version\" in \"$domains\"" \
                    "CheckBox \"System version and configuration\" in \"$domains\"" \
                    "CheckBox \"Processor and amount of memory\" in \"$domains\"" \
                    "CheckBox \"Internet connection type\" in \"$domains\"" \
                    "CheckBox \"Locale and keyboard settings\" in \"$domains\"" \
                    "CheckBox \"Hide personal details\" in \"$page2\""
        keys shift+Tab shift+Tab Return        # page 2: from the first domain back to Next
        check_names "$title" "page 3" "${buttons[@]}" 'Edit "Report identifier"' \
                    'Edit "Report title"' 'ComboBox "Report type"' 'Edit "Description"' \
                    'CheckBox "Error is repeatable" in "Report identifier"' \
                    'CheckBox "Error occurs on several computers" in "Report identifier"' \
                    "CheckBox \"Yes, I've included part of\\napplication's log\" in \"Report identifier\""
        type_text "Crash on start"             # page 3: the title has the focus
        keys Tab Down Down                     # the report type: to "Critical error ..."
        keys Tab
        type_text "It crashes at once"         # the description; Tab leaves it
        shot page3
        keys Tab Tab space                     # past "Error is repeatable" (checked) to the second flag
        keys Tab Tab Tab Return                # the third flag, Prior, Next
        shot page4
        page4=('Button "Save"' 'Button "Prior"' 'Button "Send"' 'Button "Cancel"' 'Edit ""'
               'Edit "Report"' 'CheckBox "Use MAPI" in "Report"')
        check_names "$title" "page 4" "${page4[@]}"
        # Save through the system's dialog: from the notes back past Cancel, Send and Prior.
        keys shift+Tab shift+Tab shift+Tab shift+Tab Return
        shot save-dialog
        type_text "$(windows_path "$work/saved")"
        keys Return                            # the default extension .xml is added
        wait_for_text "$work/saved.xml" "</FeedbackReport>" || fail "Save wrote no report"
        shot preview-question
        keys n                                 # no preview; Save has the focus again
        keys Tab Tab Return                    # past Prior to Send
        report="$profiles/*/AppData/Local/Orbanel/Reports/rid_*.xml"
        wait_for_text "$report" "</FeedbackReport>" || fail "no report was kept"
        shot sent
        for expected in "<Subject>Crash on start</Subject>" "<Body>It crashes at once" \
                        "<FeedbackType>fdtCriticalError</FeedbackType>" \
                        "<BugFlagList><SLI>bfRepeatable</SLI><SLI>bfMultimachine</SLI></BugFlagList>"; do
            grep -qF -- "$expected" $report || fail "the report lacks $expected"
        done
        wait_for_text "$work/opened.log" "mailto:" || fail "the mail program was not started"
        cmp -s "$work/saved.xml" $report || fail "the saved report differs from the kept one"
        # Cancel is now Close, and the kept copy's place shows.
        check_names "$title" "page 4 after Send" "${page4[@]/Cancel/Close}" 'Edit "Kept copy:"'
        echo "the wizard was driven to Save and Send by keyboard under Wine"
        ;;
    mapi)
        address=$3
        start "Orbanel - send bug report / suggestion" "$program"
        keys Tab Tab Return                    # page 1: Next
        keys shift+Tab shift+Tab Return        # page 2: Next
        type_text "Sent through MAPI"          # page 3: the title
        keys Tab Down Tab
        type_text "Handed to the mail program"
        keys Tab Tab Tab Tab Tab Return        # past the three flags and Prior to Next
        keys Tab Tab space                     # page 4: past the report to "Use MAPI", checked
        shot use-mapi
        keys Tab Tab Tab Return                # past Save and Prior to Send
        report="$profiles/*/AppData/Local/Orbanel/Reports/rid_*.xml"
        wait_for_text "$report" "</FeedbackReport>" || fail "no report was kept"
        rid=$(sed -n 's|.*<RID>\([0-9A-F]*\)</RID>.*|\1|p' $report | head -n 1)
        [ -n "$rid" ] || fail "the kept report has no identifier"
        # Wine's MAPI hands the message to the mail program as a mailto: link.
        wait_for_text "$work/opened.log" "mailto:" || fail "the mail program was not started"
        shot sent-by-mapi
        grep -qF "mailto:$address?" "$work/opened.log" ||
            fail "the mail program did not get the address $address: $(cat "$work/opened.log")"
        grep -qE "subject=Orbanel(,|%2C)RID(=|%3D)$rid(&|$)" "$work/opened.log" ||
            fail "the mail program did not get the subject Orbanel,RID=$rid: $(cat "$work/opened.log")"
        wait_for_text "$report.delivery" "handed to the mail program" ||
            fail "the kept copy does not say it was handed to the mail program"
        echo "the wizard sent with Use MAPI by keyboard under Wine, the mail program got $address"
        ;;
    setup)
        installer=$3 names=$4
        mkdir -p "$work/media/Server" "$work/media/Client"
        cp "$program" "$work/media/setupchooser.exe"
        cp "$installer" "$work/media/Server/OrbServInstall_1_2_EN.exe"
        start "Orbanel Setup" "$work/media/setupchooser.exe"
        shot chooser
        options="Please select install option"
        check_names "Orbanel Setup" "the setup selector" 'Button "Run"' 'Button "Cancel"' \
                    "RadioButton \"Install Orbanel Server\" in \"$options\"" \
                    "RadioButton \"Install Orbanel Client\" in \"$options\"" \
                    "RadioButton \"Browse setup files\" in \"$options\""
        keys Return                            # on the options, with none chosen: nothing
        keys Down                              # chooses the first option
        shot chosen
        keys Tab Return                        # Run
        wait_for_text "$work/opened.log" "OrbServInstall_1_2_EN.exe" ||
            fail "the server installer was not started"
        [ "$(wc -l <"$work/opened.log")" -eq 1 ] || fail "more than the installer was opened: $(cat "$work/opened.log")"
        echo "the setup selector started the installer by keyboard under Wine"
        ;;
    *) fail "usage: $0 starts|wizard|mapi|setup PROGRAM ..." ;;
esac
