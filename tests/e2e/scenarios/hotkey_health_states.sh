# What became of each button's hot key, as the user can see it. Another program holds
# Ctrl+Alt+K before the panel starts: the start says nothing, the menu's "Горячие клавиши…"
# lists button 1 as refused, button 2's Ctrl+Alt+J as working and the others as not set, and
# the button page's lamp beside the hot-key field is red, green or blank with its hint. Then
# the panel lets Ctrl+Alt+J go (button 2 moved to Ctrl+Alt+L, taken up by a side switch), the
# other program takes it at once, and once button 2 carries it again the next assembly shows
# it refused, in the list and on the page.
# timeout: 240
source "$(dirname "${BASH_SOURCE[0]}")/../dialog_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../running_panel_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../panel_lib.sh"

HOLDER_EXE=${DRIVER_EXE%/*}/hotkey_holder/hotkey_holder.exe
[[ -f $HOLDER_EXE ]] || fail "hotkey_holder.exe is missing; build the Windows programs first"
# Another program that takes CHORD as soon as it is free (within WAIT_MS); STATUS gets "held".
take_key() {
    (cd "$PROGRAM_DIR" && exec wine "$HOLDER_EXE" "$1" "$(qim_winpath "$2")" "$3" >>"$SCENARIO_LOG" 2>&1) &
    QIM_JOBS+=("$!")
}
status_is() { [[ -f $1 && $(cat "$1") == "$2" ]]; }

K_STATUS=$PROGRAM_DIR/../taker_k.status
J_STATUS=$PROGRAM_DIR/../taker_j.status
take_key ctrl+alt+k "$K_STATUS" 0
wait_for 30 "Ctrl+Alt+K held by the other program" status_is "$K_STATUS" held

put_settings $'[Qim:PA]\nhide=0\n[Qim:PA:1]\nhk=Ctrl+Alt+K\n[Qim:PA:2]\nhk=Ctrl+Alt+J'
start_shown_panel
pid=$LAST_PID
expect_for 2 "a silent start with a refused hot key" no_box
if driver hotkey-free ctrl+alt+j >/dev/null; then fail "button 2's Ctrl+Alt+J is not held by the panel"; fi

# The list: sixth from the bottom of the menu (under Панель).
list_lines() {
    choose_from_bottom 12 $((PANEL_TOP + 100)) 6
    local box
    box=$(need_message_box "$pid")
    expect_eq "$(window_field "$box" title)" "Горячие клавиши" "caption of the list"
    driver texts "$box" | tr -d '\r' >"$SHOT_DIR/$SCENARIO_NAME-$1.txt"
    screenshot "$SCENARIO_NAME-list-$1"
    driver answer "$box" IDOK >/dev/null
    driver wait-gone "$box" --timeout 5000 >/dev/null || fail "the list stayed"
}
expect_line() { grep -qF -- "$2" "$SHOT_DIR/$SCENARIO_NAME-$1.txt" || fail "the list ($1) lacks '$2'"; }
list_lines start
expect_line start "# 1   Ctrl+Alt+K   не действует: её держит другая программа"
expect_line start "# 2   Ctrl+Alt+J   действует"
expect_line start "# 3   не назначена"
expect_line start "# 15   не назначена"

# The button page: the lamp of z_hk (group 4,40 in z_button) at 109,19, 5 x 13.
open_dialog
show_dialog_page buttons
lamp_x=$((8 + 4 + 109 + 2)) lamp_y=$((42 + 40 + 19 + 6))
read -r lamp_sx lamp_sy <<<"$(dialog_point "$lamp_x" "$lamp_y")"
hint_shown() { driver find --class QimHintWindow --pid "$pid" --visible >/dev/null; }
hint_is() {
    local h
    h=$(driver find --class QimHintWindow --pid "$pid" --visible) || return 1
    [[ $(driver texts "${h%% *}" | head -1) == "$1" ]]
}
# The lamp's colour on the screen and its hint under the pointer.
expect_lamp() {
    local shot=$1 colour=$2 hint=$3
    driver move 300 300 >/dev/null
    wait_for 10 "the hint gone" not hint_shown
    wait_for_pixel 10 "$SCENARIO_NAME-$shot" "$lamp_sx" "$lamp_sy" "$colour" "the lamp ($shot)"
    driver move "$lamp_sx" "$lamp_sy" >/dev/null
    wait_for 10 "the lamp's hint '$hint'" hint_is "$hint"
}
choose_button 1
expect_lamp refused "208,0,0" "Ctrl+Alt+K: не действует, её держит другая программа"
choose_button 2
expect_lamp held "0,160,0" "Ctrl+Alt+J: действует, её держит панель"
choose_button 3
# Not set: the lamp shows the page's face, as the group does between its edge and the field.
read -r face_sx face_sy <<<"$(dialog_point $((8 + 4 + 5)) "$lamp_y")"
face=$(shot_pixel "$SCENARIO_NAME-held" "$face_sx" "$face_sy")
expect_lamp not-set "$face" "«горячая клавиша» не назначена"
driver move 300 300 >/dev/null
driver keys esc >/dev/null
wait_for 5 "the dialog hidden" dialog_hidden

# The panel lets Ctrl+Alt+J go: button 2 moves to Ctrl+Alt+L and a side switch rebuilds the
# panel. The other program, waiting for the key, takes it.
take_key ctrl+alt+j "$J_STATUS" 60000
put_settings $'[Qim:PA]\nhide=0\n[Qim:PA:1]\nhk=Ctrl+Alt+K\n[Qim:PA:2]\nhk=Ctrl+Alt+L'
open_panel_menu 12 $((PANEL_TOP + 200))
choose_side_item 1
wait_for 10 "the panel on the right" rect_is "$PANEL" "$((SCREEN_W - PANEL_W)) $PANEL_TOP $PANEL_W $PANEL_H"
wait_for 30 "Ctrl+Alt+J taken by the other program once the panel let it go" status_is "$J_STATUS" held
if driver hotkey-free ctrl+alt+l >/dev/null; then fail "button 2's Ctrl+Alt+L is not held by the panel"; fi

# Button 2 carries Ctrl+Alt+J again; the next assembly finds it refused.
put_settings $'[Qim:PA]\nhide=0\nright=1\n[Qim:PA:1]\nhk=Ctrl+Alt+K\n[Qim:PA:2]\nhk=Ctrl+Alt+J'
open_panel_menu $((SCREEN_W - 12)) $((PANEL_TOP + 200))
choose_side_item 2
wait_for 10 "the panel on the left" rect_is "$PANEL" "0 $PANEL_TOP $PANEL_W $PANEL_H"
expect_for 2 "no message for the refused key" no_box
list_lines taken
expect_line taken "# 1   Ctrl+Alt+K   не действует: её держит другая программа"
expect_line taken "# 2   Ctrl+Alt+J   не действует: её держит другая программа"
open_dialog
show_dialog_page buttons
choose_button 1
choose_button 2
expect_lamp taken "208,0,0" "Ctrl+Alt+J: не действует, её держит другая программа"
