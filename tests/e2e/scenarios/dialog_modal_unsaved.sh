# A question of the dialog holds the dialog: with a hint typed on button 1 and button 2 picked
# in the list, "Настройки для кнопки # 1 не были сохранены…" is up, the dialog is disabled, and
# a click on "СОХРАНИТЬ" under it does nothing. Answered No, button 2's section is as it was,
# the settings file byte for byte.
source "$(dirname "${BASH_SOURCE[0]}")/../dialog_lib.sh"

put_settings $'[Qim:PA]\nhide=0\n[Qim:PA:2]\naction=0\nshell=C:\\second.exe\nhint=second'
start_shown_panel
pid=$LAST_PID
open_dialog
before=$(md5sum <"$PROGRAM_DIR/QimPA.QiF")

dialog_disabled() { (($(driver style "$DIALOG") & 0x08000000)); }
dialog_enabled() { ! dialog_disabled; }

open_button_page
click_button_page 104 191 20 9  # the hint field
driver keys end >/dev/null
driver type "first hint" >/dev/null
wait_for 5 "the hint typed" dialog_shows "first hint"

# The list opened and closed again by two clicks keeps the focus; Down then picks button 2
# (Enter would also reach the question as a typed character and answer it).
click_button_page 12 17 50 9  # the button list
click_button_page 12 17 50 9
driver keys down >/dev/null
box=$(need_message_box "$pid")
[[ $(box_text "$box") == *"Настройки для кнопки # 1 не были сохранены."* ]] || fail "the question: $(box_text "$box")"
screenshot "${SCENARIO_NAME}_question"

click_button_page 119 14 55 12  # "СОХРАНИТЬ", beside the box
unchanged() { [[ $(md5sum <"$PROGRAM_DIR/QimPA.QiF") == "$before" ]]; }
expect_for 1.5 "the settings file untouched by the click under the question" unchanged
dialog_disabled || fail "the dialog is enabled under its question"

driver answer "$box" IDNO >/dev/null
wait_for 5 "the dialog enabled again" dialog_enabled
wait_for 5 "button 2 loaded" dialog_shows "second"
expect_for 1 "the settings file untouched after No" unchanged
running "$LAST_JOB" || fail "the panel ended"
