# Two panels (the second started with "/safemode") save their settings dialogs at the same
# moment, fifteen times: savetest.exe toggles "system colour" in both dialogs, then clicks both
# Apply buttons one right after the other. Each save reads and replaces the file while the
# other panel reads and replaces it too. No write-failure message may show, no key may be
# lost, and the file stays one whole file.
# timeout: 240
source "$(dirname "${BASH_SOURCE[0]}")/../dialog_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../files_lib.sh"
put_settings $'[Qim:PA]\nhide=0\n[Qim:PA:1]\naction=1\nshell=first.exe\nhint=Первая\n[Qim:PA:15]\nhint=Последняя\nhk=Ctrl+Alt+Q'
general_keys=(reinit pause react_show react_hide show hide transparent opacity right offset wait hint color system
    skin_qif skin_ext)

start_shown_panel
first=$LAST_PID
open_dialog
first_dialog=$DIALOG
# The second panel stands over the first, so the same double click opens its dialog.
start_panel /safemode
second=$LAST_PID
PANEL=$(panel_window "$second")
wait_until 10 rect_is "$PANEL" "0 $PANEL_TOP $PANEL_W $PANEL_H" || true
open_dialog
second_dialog=$DIALOG
expect_ne "$second_dialog" "$first_dialog" "the second panel's dialog"

# The file as it is now, in one piece: every general key once in one [Qim:PA], and the
# buttons' sections untouched.
check_file() {
    local text
    text=$(iconv -f CP1251 -t UTF-8 "$PROGRAM_DIR/QimPA.QiF" | tr -d '\r')
    expect_eq "$(grep -c '^\[Qim:PA\]$' <<<"$text")" 1 "round $1: sections [Qim:PA]"
    expect_eq "$(grep -c '^\[' <<<"$text")" 3 "round $1: sections in all"
    local key
    for key in "${general_keys[@]}"; do
        expect_eq "$(grep -c "^$key=" <<<"$text")" $([[ $key == hint ]] && echo 3 || echo 1) "round $1: lines of $key"
    done
    for line in 'action=1' 'shell=first.exe' 'hint=Первая' 'hint=Последняя' 'hk=Ctrl+Alt+Q'; do
        grep -qx "$line" <<<"$text" || fail "round $1: the line $line was lost"
    done
}

for round in $(seq 1 15); do
    savetest click "СИСТЕМНЬIЙ  ЦВЕТ  ФОНА" "$first_dialog" "$second_dialog" || fail "round $round: no system colour box"
    savetest wait-enabled "ПРИМЕНИТЬ" 1 10000 "$first_dialog" "$second_dialog" || fail "round $round: Apply not offered"
    before=$(md5sum <"$PROGRAM_DIR/QimPA.QiF")
    savetest click "ПРИМЕНИТЬ" "$first_dialog" "$second_dialog"
    if ! savetest wait-enabled "ПРИМЕНИТЬ" 0 20000 "$first_dialog" "$second_dialog"; then
        expect_no_box "$first" "$second"
        fail "round $round: the saves did not end"
    fi
    expect_no_box "$first" "$second"
    expect_ne "$(md5sum <"$PROGRAM_DIR/QimPA.QiF")" "$before" "round $round: the file after the saves"
    check_file "$round"
done
running "${QIM_JOBS[0]}" || fail "the first panel ended"
running "${QIM_JOBS[1]}" || fail "the second panel ended"
ls "$PROGRAM_DIR" >"$SHOT_DIR/$SCENARIO_NAME.txt"
leftovers=$(find "$PROGRAM_DIR" -name 'qim*.tmp' | wc -l)
expect_eq "$leftovers" 0 "temporary files left"
screenshot "$SCENARIO_NAME"
