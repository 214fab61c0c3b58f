# The options page's save replaces the settings file once, with all sixteen general keys in
# their order, and keeps what another program wrote into the file while the dialog was open.
source "$(dirname "${BASH_SOURCE[0]}")/../dialog_lib.sh"
start_shown_panel
open_dialog
right_rect="$((SCREEN_W - PANEL_W)) $PANEL_TOP $PANEL_W $PANEL_H"

click_dialog 275 62   # o_right: previewed at once, saved only by Ctrl+S
wait_for 5 "the panel at the right edge" rect_is "$PANEL" "$right_rect"

# Another program adds a button's hint while the dialog is open.
printf '[Qim:PA:3]\r\nhint=outside\r\n' >>"$PROGRAM_DIR/QimPA.QiF"

work=$(dirname "$PROGRAM_DIR")
events=$work/save-events.log
stop=$work/save-events.stop
/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/../file_events.py" "$PROGRAM_DIR" "$events" "$stop" &
watcher=$!
watcher_ready() { [[ -s $events ]]; }
wait_for 10 "the file watcher" watcher_ready

driver keys ctrl+s >/dev/null
saved_right() { [[ $(settings_key right) == 1 ]]; }
wait_for 10 "the side saved by Ctrl+S" saved_right
# The panel's rebuild after the save reads the file again; its place shows it is over.
wait_for 10 "the panel rebuilt at the saved side" rect_is "$PANEL" "$right_rect"
replacements() { grep -ci ' moved-to qimpa\.qif$' "$events" || true; }
# A second replacement by the same save would come within moments.
at_most_one_replacement() { (($(replacements) <= 1)); }
expect_for 1 "one replacement of the settings file" at_most_one_replacement
touch "$stop"
wait "$watcher"
expect_eq "$(replacements)" "1" "replacements of the settings file by one save"

text=$(iconv -f CP1251 -t UTF-8 "$PROGRAM_DIR/QimPA.QiF" | tr -d '\r')
keys=$(awk -F= '/^\[/ { s = ($0 == "[Qim:PA]") } s && /=/ { printf "%s ", $1 }' <<<"$text")
expect_eq "$keys" "hide reinit pause react_show react_hide show transparent opacity right offset wait hint color system skin_qif skin_ext " \
    "the general keys: the one there before, then the save's in its order"
grep -qx 'hint=outside' <<<"$text" || fail "the hint written by another program was lost: $text"
