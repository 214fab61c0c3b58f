# While another program holds the settings file open for reading (sharing it for reading and
# writing, not for deleting, so the file cannot be replaced), the dialog's Apply and the
# panel's side switch from its menu still save, and no write-failure message shows.
source "$(dirname "${BASH_SOURCE[0]}")/../dialog_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../panel_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../files_lib.sh"
put_settings $'[Qim:PA]\nhide=0\n[Qim:PA:1]\nhint=Первая\n[Qim:PA:15]\nhint=Последняя'
start_shown_panel
pid=$LAST_PID
hold_file "$PROGRAM_DIR/QimPA.QiF" 90

open_dialog
click_dialog 275 62   # o_right: a preview at the right edge
right_rect="$((SCREEN_W - PANEL_W)) $PANEL_TOP $PANEL_W $PANEL_H"
wait_for 5 "the panel at the right edge" rect_is "$PANEL" "$right_rect"
driver keys ctrl+s >/dev/null   # Apply
saved_right() { [[ $(settings_key right) == 1 ]]; }
wait_for 20 "the side saved by Apply" saved_right
wait_for 10 "Apply done" savetest wait-enabled "ПРИМЕНИТЬ" 0 100 "$DIALOG"
expect_no_box "$pid"
expect_eq "$(settings_key reinit)" 1 "the options page saved whole"
expect_eq "$(settings_key skin_ext)" 0 "the last key of the options page"
driver keys esc >/dev/null
wait_for 5 "the dialog hidden" dialog_hidden

# The side switch from the panel's menu: the panel moves and "right" is stored.
open_panel_menu $((SCREEN_W - 12)) $((PANEL_TOP + 200))
choose_side_item 2
wait_for 10 "the panel on the left" rect_is "$PANEL" "0 $PANEL_TOP $PANEL_W $PANEL_H"
saved_left() { [[ $(settings_key right) == 0 ]]; }
wait_for 20 "the side stored by the menu" saved_left
expect_no_box "$pid"
running "$HOLDER_JOB" || fail "the other program let the file go before the saves were done"

# The file is still the one file, in one piece: the buttons' sections are there.
tr -d '\r' <"$PROGRAM_DIR/QimPA.QiF" | iconv -f CP1251 -t UTF-8 >"$SHOT_DIR/$SCENARIO_NAME.txt"
grep -qx 'hint=Первая' "$SHOT_DIR/$SCENARIO_NAME.txt" || fail "the first button's hint was lost"
grep -qx 'hint=Последняя' "$SHOT_DIR/$SCENARIO_NAME.txt" || fail "the last button's hint was lost"
expect_eq "$(grep -c '^\[Qim:PA\]$' "$SHOT_DIR/$SCENARIO_NAME.txt")" 1 "sections [Qim:PA]"
screenshot "$SCENARIO_NAME"
