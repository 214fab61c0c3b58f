# The hot-key field on the button page as a user types into it. While the field has the
# focus the panel lets its hot keys go: the panel's own Ctrl+Alt+N lands in the field (the
# refusal names it and button 5 that holds it) and runs nothing; once the field has lost the
# focus the key runs button 5 again, and it is the panel's while another program is active.
# Alt alone counts as no modifier (the bare K is refused),
# a bare Down is refused, Ctrl+Alt+Scroll Lock is refused by its name, a combination another program holds (hotkey_holder.exe) is refused
# without the duplicate text, and Ctrl+Alt+Num 5 is stored as "Ctrl+Alt+Num 5" and after OK
# runs its button, while the main-row Ctrl+Alt+5 runs nothing. A key typed on button 4 and
# never offered to "НАЗНАЧИТЬ" is checked for button 4 when picking button 3 saves it: button 3
# holds it, so it is refused and button 4 is stored without it.
# timeout: 240
source "$(dirname "${BASH_SOURCE[0]}")/../dialog_lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../running_panel_lib.sh"

HOLDER_EXE=${HOLDER_EXE:-${DRIVER_EXE%/*}/hotkey_holder/hotkey_holder.exe}
[[ -f $HOLDER_EXE ]] || fail "$HOLDER_EXE is missing; build the Windows test programs first"

wdir=$(qim_winpath "$PROGRAM_DIR")
put_settings "[Qim:PA]
hide=0
[Qim:PA:3]
hk=Ctrl+Alt+J
[Qim:PA:5]
hk=Ctrl+Alt+N
action=1
shell=$(touch_command hk5.txt)
workdir=$wdir\\"
start_shown_panel
pid=$LAST_PID panel_job=$LAST_JOB
open_dialog
panel_holds() { ! driver hotkey-free "$1" >/dev/null; }
no_file() { [[ ! -e $PROGRAM_DIR/$1 ]]; }

open_button_page
# Clicks the field and waits until it has the focus: the panel has let its keys go then.
focus_field() {
    click_button_page 4 40 12 25  # e_hk in z_hk at 8,16
    wait_for 5 "the panel letting Ctrl+Alt+N go as the field takes the focus" not panel_holds ctrl+alt+n
}
# The whole text of a message box, its second line too (the driver prints a line break of a
# text as it is, so the lines after the first come without their class).
box_message() {
    driver texts "$1" | sed -n '2,$p' |
        awk -F'\t' 'NF > 1 { kind = $1; if (kind == "Static" && $2 != "") print $2; next } kind == "Static" { print }'
}
# "НАЗНАЧИТЬ", and the refusal it shows: its text, answered with OK.
refusal_of_assign() {
    click_button_page 4 40 170 25  # "НАЗНАЧИТЬ" at 115,13 of z_hk
    local box
    box=$(need_message_box "$pid")
    REFUSAL=$(box_message "$box")
    screenshot "${SCENARIO_NAME}_$1"
    driver answer "$box" IDOK >/dev/null
    driver wait-gone "$box" --timeout 5000 >/dev/null || fail "the refusal stays after OK"
}

choose_button 6
panel_holds ctrl+alt+n || fail "the panel does not hold Ctrl+Alt+N before the field has the focus"
focus_field
driver keys ctrl+alt+n >/dev/null
screenshot "${SCENARIO_NAME}_typed"
refusal_of_assign own_key
expect_eq "$REFUSAL" $'Использование комбинации «Ctrl+Alt+N» запрещено.\nОна уже используется кнопкой #5...' \
    "the panel's key typed into the field"
no_file hk5.txt || fail "Ctrl+Alt+N pressed in the field ran button 5"
# "НАЗНАЧИТЬ" took the focus from the field: the key is the panel's again and runs button 5.
wait_for 5 "the panel holding Ctrl+Alt+N again" panel_holds ctrl+alt+n
driver keys ctrl+alt+n >/dev/null
wait_for 10 "button 5 run by Ctrl+Alt+N" test -f "$PROGRAM_DIR/hk5.txt"

# Another program made active takes the keyboard from the field, which keeps the dialog's
# focus: the keys are the panel's while that program is active.
focus_field
start_program "$MINIMAL_EXE"
wait_for 10 "the panel holding Ctrl+Alt+N while another program is active" panel_holds ctrl+alt+n

focus_field
driver keys alt+k >/dev/null
refusal_of_assign alt_alone
expect_eq "$REFUSAL" "Использование комбинации «K» запрещено." "Alt+K typed: Alt alone is no modifier"

focus_field
driver keys down >/dev/null
refusal_of_assign bare_down
expect_eq "$REFUSAL" "Использование комбинации «Down» запрещено." "a bare Down"

focus_field
driver keys ctrl+alt+0x91 >/dev/null  # Scroll Lock: no one-character name
refusal_of_assign no_name
# Named as the system names it; Wine's name is the X key's.
expect_eq "$REFUSAL" "Использование комбинации «Ctrl+Alt+Scroll_Lock» запрещено." "a key without a shortcut text"

# Typed while free, then taken by another program before "НАЗНАЧИТЬ".
focus_field
driver keys ctrl+alt+p >/dev/null
status=$PROGRAM_DIR/../holder.status
start_program "$HOLDER_EXE" ctrl+alt+p "$(qim_winpath "$status")"
wait_for 10 "hotkey_holder.exe holding Ctrl+Alt+P" grep -qx held "$status"
refusal_of_assign held_elsewhere
expect_eq "$REFUSAL" "Использование комбинации «Ctrl+Alt+P» запрещено." "a key another program holds"
rm -f "$status"

# Button N's KEY in the settings file is VALUE: key_is N KEY VALUE
key_is() { [[ $(settings_key "$2" "Qim:PA:$1") == "$3" ]]; }

# "НАЗНАЧИТЬ" marks the button as edited: stored, so that no question comes.
click_button_page 119 14 55 12  # "СОХРАНИТЬ"
wait_for 5 "button 6 stored" grep -q '^\[Qim:PA:6\]' "$PROGRAM_DIR/QimPA.QiF"
expect_eq "$(settings_key hk Qim:PA:6)" "" "hk of button 6, where every offer was refused"
choose_button 4
focus_field
driver keys ctrl+alt+j >/dev/null
type_into 104 151 "four.exe"  # an edit: the page asks before another button is shown
click_button_page 12 17 50 9
driver keys up >/dev/null  # button 3
box=$(need_message_box "$pid")
expect_eq "$(box_message "$box")" $'Настройки для кнопки # 4 не были сохранены.\nСохранить их сейчас?' "the question"
driver answer "$box" IDYES >/dev/null
driver wait-gone "$box" --timeout 5000 >/dev/null || fail "the question stays after Yes"
box=$(need_message_box "$pid")
expect_eq "$(box_message "$box")" $'Использование комбинации «Ctrl+Alt+J» запрещено.\nОна уже используется кнопкой #3...' \
    "the key typed on button 4 checked as it is saved"
screenshot "${SCENARIO_NAME}_switch_refused"
driver answer "$box" IDOK >/dev/null
driver wait-gone "$box" --timeout 5000 >/dev/null || fail "the refusal stays after OK"
wait_for 5 "button 4 stored" key_is 4 shell four.exe
expect_eq "$(settings_key hk Qim:PA:4)" "" "hk of button 4"
driver keys enter >/dev/null  # closes the list on button 3
wait_for 5 "button 3 chosen" dialog_shows "КНОПКА  #  3"

choose_button 7
click_button_page 8 112 6 8  # o_cmd
type_into 104 151 "$(touch_command hk7.txt)"
type_into 104 171 "$wdir\\"
focus_field
driver keys ctrl+alt+0x65 >/dev/null  # the numeric pad's 5
click_button_page 4 40 170 25
expect_for 2 "Ctrl+Alt+Num 5 accepted" no_box
click_button_page 119 14 55 12  # "СОХРАНИТЬ"
wait_for 5 "button 7 stored" key_is 7 hk "Ctrl+Alt+Num 5"
click_dialog 57 304  # OK
wait_for 5 "the dialog hidden by OK" dialog_hidden
wait_for 5 "the panel holding Ctrl+Alt+Num 5" panel_holds ctrl+alt+0x65
driver keys ctrl+alt+5 >/dev/null
expect_for 2 "the main-row Ctrl+Alt+5 runs nothing" no_file hk7.txt
driver keys ctrl+alt+0x65 >/dev/null
wait_for 10 "button 7 run by Ctrl+Alt+Num 5" test -f "$PROGRAM_DIR/hk7.txt"
running "$panel_job" || fail "the panel ended"
